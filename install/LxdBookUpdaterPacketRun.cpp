// The journal of a run around its packets: taken before the run first changes the book (it keeps
// the book's status from before), rewritten for each packet, and gone when the run ends. A run
// that finds one a killed run left rolls it back ("applying") or finishes it ("committed").
// Also the staging of the run's packet archive and the tables the run holds open.
#include "LxdBookUpdater.h"

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "UpdateJournal.h"
#include "UpdatePacketStaging.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

using lxd::update::UpdateJournal;

bool Has(WORD options, WORD option) { return (options & option) != 0; }

} // namespace

bool LxdBookUpdater::BeginRunJournal() {
    if (m_journal) return true;
    if (m_bookPath.empty() || m_bookFolder.empty()) return false;
    UpdateJournal run;
    if (LxdBookDO* record = BookRecord()) run.previousStatus = record->GetActiveStatus();
    // A status of an update under way without a journal names no run to finish: the book is
    // taken as on the desk.
    if (run.previousStatus == LXD_BOOK_STATUS_UPDATING || run.previousStatus == LXD_BOOK_STATUS_COPYING_UPDATE)
        run.previousStatus = LXD_BOOK_STATUS_OK;
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!folder.empty() && !DirectoryExists(folder, false)) CreateDir(folder);
    if (!lxd::update::WriteJournal(m_bookPath, run)) return false;
    m_journal = std::make_unique<UpdateJournal>(run);
    return true;
}

void LxdBookUpdater::EndRunJournal() {
    if (!m_journal) return;
    if (LxdBookDO* record = BookRecord()) record->PostUpdate(static_cast<eBookStatus>(m_journal->previousStatus));
    lxd::update::DeleteJournal(m_bookPath);
    m_journal.reset();
}

void LxdBookUpdater::RecoverJournal(bool committed) {
    UpdateJournal left;
    if (m_journal || m_bookFolder.empty() || !lxd::update::ReadJournal(m_bookPath, left) ||
        (left.state == UpdateJournal::State::Committed) != committed)
        return;
    m_journal = std::make_unique<UpdateJournal>(left);
    if (committed)
        FinishPacket(left);
    else
        RollBackPacket(left);
    EndRunJournal();
}

// The archive goes into a staging folder of the book's "Update" folder; only the entries of one
// packet number above the book's version enter the book folder. A staging cut short is taken
// back by the rollback of the run's journal, which is written before.
bool LxdBookUpdater::StagePacket() {
    if (!BeginRunJournal()) return false;
    if (LxdBookDO* record = BookRecord()) record->PreUpdateFiles();
    std::wstring update;
    m_library->GetPath(update, LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (update.empty()) return false;
    std::wstring staging, number;
    if (!lxd::update::ExtractToStaging(m_archivePath, update, staging) ||
        !lxd::update::StagedPacketNumber(staging, number)) {
        lxd::update::DiscardStaging(m_bookPath);
        return false;
    }
    // A packet the book already has (a run killed after its commit, run again with the same
    // archive) brings nothing: its entries never enter the book folder.
    if (WstrToWORD(number) <= GetCurrentUpdateVersion()) {
        lxd::update::DiscardStaging(m_bookPath);
        return true;
    }
    std::wstring stagedEntry = staging;
    AddDirSeparator(stagedEntry);
    // The book folder has no packet entry yet: the staged one names the template.
    TemplateNameFromEntry(stagedEntry + L"libentry" + number);
    std::vector<std::wstring> moved;
    const bool staged = lxd::update::MoveStagedEntries(staging, m_bookPath, number, m_templateName, moved);
    lxd::update::DiscardStaging(m_bookPath);
    return staged;
}

void LxdBookUpdater::CloseRunTables() {
    m_queryTypes.Flush();
    if (m_compiler && !m_queryTables.empty()) m_compiler->CloseQryTables(m_queryTables);
    m_queryTables.clear();
    m_treeSupplier.reset();
    m_updateViewdata.reset();
    CloseTreeTables();
}

void LxdBookUpdater::OpenRunTables() {
    if (Has(m_options, UPD_UPDATE_VIEWDATA) && !m_updateViewdata) OpenViewDataOfUpdates();
    if (Has(m_options, UPD_QUERY_TABLES) && m_compiler && m_queryTables.empty()) {
        m_compiler->GetQryTypes(m_queryTypes);
        m_compiler->BuildQryTableVector(m_queryTypes, false, m_queryTables);
    }
}
