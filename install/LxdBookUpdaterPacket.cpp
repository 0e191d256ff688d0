// One update packet applied whole: the book's tables are saved and a journal says "applying n";
// the packet's tree, attributes, library-entry check, fonts and version are applied while every
// change to a store the whole library shares is only collected; the commit closes and flushes the
// book's tables and rewrites the journal "committed n" with the collected work; the finish makes
// those changes, each step safe to repeat. A packet that fails before its commit is rolled back.
#include "LxdBookUpdater.h"

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdBriefCase.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "UpdateBookEntries.h"
#include "UpdateBookSave.h"
#include "storage/LxdAppendFlushDeferral.h"
#include "UpdateIdLists.h"
#include "UpdateJournal.h"
#include "UpdatePacketStaging.h"
#include "UpdatePacketWork.h"
#include "UpdateStepHook.h"
#include "lxu/files.h"
#include "lxu/numbers.h"

#include <exception>

namespace {

using lxd::update::ReachedUpdateStep;
using lxd::update::UpdateJournal;
using lxd::update::UpdateStep;

// Tables a packet may create in the book folder: when absent before, a rollback deletes them.
const std::vector<std::wstring> kTablesAPacketMayCreate = {L"tree", L"attributes", L"Update/viewdata"};

// The book folder's places of a packet's parts, each to be followed by the packet number.
struct PartPaths {
    std::wstring tree, attributes, entry, fonts;
    PartPaths(LxdLibrary& library, const std::wstring& folder) {
        library.GetPath(tree, LXD_FT_BOOK_TREE, folder, LXD_DRIVE_HARD_DISK, true);
        library.GetPath(attributes, LXD_FT_BOOK_ATTRIBUTES, folder, LXD_DRIVE_HARD_DISK, true);
        library.GetPath(entry, LXD_FT_LIBENTRY, folder, LXD_DRIVE_HARD_DISK, true);
        library.GetPath(fonts, LXD_FT_BOOK_FONTS, folder, LXD_DRIVE_HARD_DISK, true);
    }
};


} // namespace

bool LxdBookUpdater::ProcessUpdatePacket(std::wstring number, bool& found) {
    found = false;
    if (!m_library || m_bookFolder.empty()) return false;
    const PartPaths paths(*m_library, m_bookFolder);
    found = FileExists(paths.tree + number, false) || FileExists(paths.attributes + number, false) ||
            FileExists(paths.entry + number, false) || DirectoryExists(paths.fonts + number, false);
    // "viewdata" + n alone is no packet: its records are only read through a packet tree.
    if (!found) return true;
    return ApplyPacketWhole(number);
}

bool LxdBookUpdater::ApplyPacketWhole(const std::wstring& number) {
    if (!BeginRunJournal()) return false;
    if (LxdBookDO* record = BookRecord()) record->PreUpdate();
    CloseRunTables();
    std::wstring packet = number;
    LoadTemplateName(&packet);
    UpdateJournal journal;
    journal.state = UpdateJournal::State::Applying;
    journal.packet = number;
    journal.previousStatus = m_journal->previousStatus;
    const std::wstring save = lxd::update::SaveFolderPath(m_bookPath);
    if (!lxd::update::SaveBookTables(m_bookPath, number, m_templateName, save, kTablesAPacketMayCreate,
                                     journal.savedTables, journal.absentTables)) {
        lxd::update::DeleteSaveFolder(save);
        return false;
    }
    ReachedUpdateStep(UpdateStep::AfterSave);
    if (!lxd::update::WriteJournal(m_bookPath, journal)) {
        lxd::update::WriteJournal(m_bookPath, *m_journal);
        lxd::update::DeleteSaveFolder(save);
        return false;
    }
    ReachedUpdateStep(UpdateStep::AfterJournal);
    OpenRunTables();
    m_work = std::make_unique<lxd::update::PacketWork>();
    bool applied = false;
    try {
        {
            // The packet's tables reach the disk at the commit; until then the save stands for them.
            lxd_table::AppendFlushDeferral deferral;
            applied = ApplyPacketParts(number);
        }
        applied = applied && CommitPacket(journal);
    } catch (...) {
        // The table layer's exceptions go on to the host, with the book put back first.
        RollBackPacket(journal);
        throw;
    }
    if (!applied) {
        RollBackPacket(journal);
        return false;
    }
    FinishPacket(journal);
    m_work.reset();
    OpenRunTables();
    return true;
}

// The library-entry part comes first: it only checks the packet's ISBN and collects the row's
// new name and template, so a packet of another book fails before anything is applied.
bool LxdBookUpdater::ApplyPacketParts(const std::wstring& number) {
    PartPaths paths(*m_library, m_bookFolder);
    std::wstring library;
    m_library->GetPath(library, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true);
    std::wstring packetEntry = paths.entry + number;
    if (FileExists(packetEntry, false) && !UpdateLibrary(packetEntry, library)) return false;
    std::wstring packetTree = paths.tree + number;
    if (FileExists(packetTree, false) && !UpdateTree(packetTree, paths.tree)) return false;
    std::wstring packetAttributes = paths.attributes + number;
    if (FileExists(packetAttributes, false)) {
        if (!UpdateAttributes(packetAttributes, paths.attributes)) return false;
        ReachedUpdateStep(UpdateStep::AfterAttributes);
    }
    std::wstring packetFonts = paths.fonts + number;
    if (DirectoryExists(packetFonts, false) && !InstallFonts(&packetFonts)) return false;
    std::wstring suffix = number;
    LoadTemplateName(&suffix);
    m_work->templateName = m_templateName;
    if (!SetCurrentUpdateVersion(WstrToWORD(number))) return false;
    ReachedUpdateStep(UpdateStep::AfterVersion);
    return true;
}

bool LxdBookUpdater::CommitPacket(UpdateJournal& journal) {
    m_work->deletedIds = lxd::update::IdsOf(m_deletedIds.get());
    m_work->addedIds = lxd::update::IdsOf(m_addedIds.get());
    m_work->updatedIds = lxd::update::IdsOf(m_updatedIds.get());
    CloseRunTables();
    if (!lxd::update::SyncBookTables(m_bookPath)) return false;
    // Set before the journal says "committed": from then on the book's search data must follow.
    if (!lxd::update::SetIndexMarker(m_bookPath)) return false;
    UpdateJournal committed = journal;
    committed.state = UpdateJournal::State::Committed;
    committed.work = *m_work;
    if (!lxd::update::WriteJournal(m_bookPath, committed)) return false;
    journal = committed;
    ReachedUpdateStep(UpdateStep::AfterCommit);
    return true;
}

void LxdBookUpdater::FinishPacket(UpdateJournal& journal) {
    const lxd::update::PacketWork& work = journal.work;
    std::wstring number = journal.packet;

    ReachedUpdateStep(UpdateStep::InFinishStep, 1);
    {
        std::wstring library;
        m_library->GetPath(library, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true);
        // The row of the ISBN the packet's entry was checked against.
        lxd::update::WriteBookRow(library, UpdatedBookIsbn(), work);
    }

    ReachedUpdateStep(UpdateStep::InFinishStep, 2);
    if (!work.templateName.empty()) {
        m_templateName = work.templateName;
        InstallTemplate(&number);
    }

    ReachedUpdateStep(UpdateStep::InFinishStep, 3);
    if (LxdBriefCase* briefcase = m_library->GetBriefCase()) {
        LxdBookDO* record = BookRecord();
        const LxdBookID* id = record ? record->GetBookID() : nullptr;
        const DWORD bookID = id ? id->GetID() : m_bookID;
        for (DWORD object : work.briefcaseIds) briefcase->DeleteReferencesToDO(object, bookID);
    }

    ReachedUpdateStep(UpdateStep::InFinishStep, 4);
    for (const std::wstring& file : work.externalFiles)
        if (FileExists(file, false)) DeleteOneFile(file);

    ReachedUpdateStep(UpdateStep::InFinishStep, 5);
    m_deletedIds = lxd::update::NewIdList(work.deletedIds);
    m_addedIds = lxd::update::NewIdList(work.addedIds);
    m_updatedIds = lxd::update::NewIdList(work.updatedIds);
    SubmitIDLists();
    m_deletedIds.reset();
    m_addedIds.reset();
    m_updatedIds.reset();

    ReachedUpdateStep(UpdateStep::InFinishStep, 6);
    CleanUpdatedDirectory(number);

    ReachedUpdateStep(UpdateStep::InFinishStep, 7);
    lxd::update::DeleteSaveFolder(lxd::update::SaveFolderPath(m_bookPath));

    ReachedUpdateStep(UpdateStep::InFinishStep, 8);
    UpdateJournal run;
    run.previousStatus = journal.previousStatus;
    lxd::update::WriteJournal(m_bookPath, run);
    if (m_journal) *m_journal = run;
}

void LxdBookUpdater::RollBackPacket(UpdateJournal& journal) {
    ReachedUpdateStep(UpdateStep::InRollback, 1);
    CloseRunTables();
    m_work.reset();
    m_deletedIds.reset();
    m_addedIds.reset();
    m_updatedIds.reset();
    m_firstLevelAdditions.reset();
    m_deletions.reset();

    ReachedUpdateStep(UpdateStep::InRollback, 2);
    const std::wstring save = lxd::update::SaveFolderPath(m_bookPath);
    lxd::update::RestoreBookTables(m_bookPath, save, journal.savedTables, journal.absentTables);

    ReachedUpdateStep(UpdateStep::InRollback, 3);
    lxd::update::DiscardStaging(m_bookPath);
    if (!journal.packet.empty()) {
        std::wstring number = journal.packet;
        LoadTemplateName(&number);
        lxd::update::RemovePacketEntries(m_bookPath, journal.packet, m_templateName);
    }

    ReachedUpdateStep(UpdateStep::InRollback, 4);
    lxd::update::DeleteSaveFolder(save);

    ReachedUpdateStep(UpdateStep::InRollback, 5);
    UpdateJournal run;
    run.previousStatus = journal.previousStatus;
    lxd::update::WriteJournal(m_bookPath, run);
    if (m_journal) *m_journal = run;

    ReachedUpdateStep(UpdateStep::InRollback, 6);
    ReloadBooks();
}

void LxdBookUpdater::ReloadBooks() {
    if (m_book) m_book->ProcessUpdatedBook();
    UpdateBookAttribs();
}
