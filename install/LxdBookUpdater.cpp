// The run of the book updater: what StartUpdate opens under the options (after dealing with a
// journal a killed run left), what FinishUpdate releases, and the book's update viewdata table
// ("Update/viewdata"), which holds the contents written by updates so that they are read before
// the book's own viewdata.
#include "LxdBookUpdater.h"
#include "UpdateIdLists.h"

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "LxdQryHandler.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "UpdateJournal.h"
#include "UpdatePacketWork.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/process.h"

namespace {


bool Has(WORD options, WORD option) { return (options & option) != 0; }

} // namespace

LxdBookUpdater::LxdBookUpdater(LxdLibrary* library) : LxdBookOperator(library) {}

LxdBookUpdater::~LxdBookUpdater() {
    m_searchHandler.reset();
    if (m_compiler) {
        m_queryTypes.Flush();
        m_compiler->CloseQryTables(m_queryTables);
        m_queryTables.clear();
        m_ownCompiler.reset();
        m_compiler = nullptr;
    }
    m_updateViewdata.reset();
    m_treeSupplier.reset();
    CloseTreeTables();
}

LxdBookDO* LxdBookUpdater::BookRecord() { return m_book ? m_book->GetBookDO() : nullptr; }

bool LxdBookUpdater::StartUpdate(LxdBookCompiler* compiler) {
    if (!m_library) return false;
    m_library->GetPath(m_bookPath, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!m_book) {
        InitBookCompiler(compiler);
        if (m_compiler && Has(m_options, UPD_OPEN_BOOK)) {
            std::wstring root;
            m_library->GetPath(root, LXD_FT_DATA_ROOT, LXD_DRIVE_HARD_DISK_OR_DVD, false);
            m_compiler->CreateBook(root, m_library, m_bookID, true, false);
            m_book = m_compiler->GetBook();
            if (LxdBookDO* record = BookRecord()) {
                const std::wstring folder = record->GetDirName();
                if (!folder.empty() && folder != m_bookFolder) {
                    m_bookFolder = folder;
                    m_library->GetPath(m_bookPath, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
                }
            }
        } else if (m_compiler) {
            m_book = m_compiler->GetBook();
            if (m_book) m_compiler->SetTemplateFromTable(nullptr);
        }
    }
    // A run without a book has nothing to update; only the single-article road may go on (its
    // caller gave the book with the record, or the run writes nothing).
    if (!m_book && !Has(m_options, UPD_SINGLE_ID_LIST)) return false;
    // Without a folder name the book's paths would name the books' folder itself.
    if (m_bookFolder.empty() && !Has(m_options, UPD_SINGLE_ID_LIST)) return false;
    if (m_book) RecoverJournal(false);
    if (m_book && Has(m_options, UPD_NO_DISK_CANCEL)) m_book->SetSwapCDDisableCancel(true);
    if (Has(m_options, UPD_UPDATE_VIEWDATA)) OpenViewDataOfUpdates();
    if (Has(m_options, UPD_SEARCH_HANDLER)) {
        m_searchHandler.reset();
        if (m_book)
            m_searchHandler.reset(LxdFactory().CreateQryHandler(m_book->GetQueryEngineType(), m_book, nullptr));
    }
    if (m_book) RecoverJournal(true);
    if (Has(m_options, UPD_SINGLE_ID_LIST)) {
        m_updatedIds = lxd::update::NewIdList();
    }
    if (Has(m_options, UPD_QUERY_TABLES) && m_compiler && m_queryTables.empty()) {
        m_compiler->GetQryTypes(m_queryTypes);
        m_compiler->BuildQryTableVector(m_queryTypes, false, m_queryTables);
    }
    if (Has(m_options, UPD_UNPACK_PACKET) && !StagePacket()) return false;
    return true;
}

bool LxdBookUpdater::FinishUpdate(bool changed) {
    bool result = true;
    if (Has(m_options, UPD_QUERY_TABLES)) {
        m_queryTypes.Flush();
        if (m_compiler) m_compiler->CloseQryTables(m_queryTables);
        m_queryTables.clear();
    }
    // A run that committed a packet and was killed before indexing left the marker: this run
    // indexes and reloads in its place.
    if (!m_bookPath.empty() && lxd::update::HasIndexMarker(m_bookPath)) changed = true;
    if (changed) {
        IndexUpdatedData();
        lxd::update::ClearIndexMarker(m_bookPath);
    }
    if (Has(m_options, UPD_SINGLE_ID_LIST)) {
        m_updatedIds.reset();
    } else {
        m_treeSupplier.reset();
        CloseTreeTables();
    }
    if (Has(m_options, UPD_SEARCH_HANDLER)) m_searchHandler.reset();
    EndRunJournal();
    if (changed) result = UpdateBookAttribs();
    if (m_book && Has(m_options, UPD_NO_DISK_CANCEL)) m_book->SetSwapCDDisableCancel(false);
    if (Has(m_options, UPD_OWN_COMPILER)) m_ownCompiler.reset();
    m_compiler = nullptr;
    m_book = nullptr;
    if (Has(m_options, UPD_UPDATE_VIEWDATA)) m_updateViewdata.reset();
    if (Has(m_options, UPD_UNPACK_PACKET)) {
        // The book's own "libentry" stays: the packet's unnumbered one never left staging.
        m_entryTable.reset();
    }
    return result;
}

bool LxdBookUpdater::InitBookCompiler(LxdBookCompiler* compiler) {
    m_ownCompiler.reset();
    if (Has(m_options, UPD_OWN_COMPILER)) {
        m_ownCompiler = std::make_unique<LxdBookCompiler>();
        m_ownCompiler->Init(std::wstring(), m_bookPath, m_bookPath, LXD_DB_CODEBASE);
        m_compiler = m_ownCompiler.get();
    } else {
        m_compiler = compiler;
    }
    if (m_compiler && Has(m_options, UPD_COMPILER_PROGRESS)) m_compiler->SetProgressCallback(m_progress);
    return true;
}

bool LxdBookUpdater::OpenViewDataOfUpdates() {
    CreateViewDataOfUpdates();
    m_updateViewdata.reset();
    if (m_bookFolder.empty()) return true;
    std::wstring path;
    m_library->GetPath(path, LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, LXD_DRIVE_HARD_DISK, false);
    m_updateViewdata.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (m_updateViewdata && !path.empty())
        lxd::OpenOrFail([&] { return m_updateViewdata->InitFile(path, false, false, false, true) == 0; });
    return true;
}

bool LxdBookUpdater::CreateViewDataOfUpdates() {
    // Without a book folder name the paths would name the books' folder itself.
    if (!m_library || m_bookFolder.empty()) return true;
    std::wstring path;
    if (m_library->GetPath(path, LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, LXD_DRIVE_HARD_DISK, false)) return true;
    m_library->GetPath(path, LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (folder.empty() || path.empty()) return true;
    // The library's answer may be one it remembered from before the table was made: creating the
    // table again would empty it, so the disk has the last word.
    if (!TableExists(path)) {
        CreateDir(folder);
        LxdViewdataTable table;
        table.Init(path, m_tableEngine, nullptr);
        lxd::OpenOrFail([&] { return table.CreateTable(); });
    }
    m_library->UpdateLocationsArray(LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, true);
    m_library->UpdateLocationsArray(LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, true);
    return true;
}

bool LxdBookUpdater::CloseTreeTables() {
    if (m_bookPath.empty()) return false;
    CloseAllTablesFromPath(m_bookPath);
    return true;
}

void LxdBookUpdater::CleanUpAfterFailedUpdate() {
    if (!m_library) return;
    std::wstring folder, table;
    m_library->GetPath(folder, LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    m_library->GetPath(table, LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!DirectoryExists(folder, false)) m_library->UpdateLocationsArray(LXD_FT_BOOK_UPDATE_DIR, m_bookFolder, false);
    if (!FileExists(table, false)) m_library->UpdateLocationsArray(LXD_FT_BOOK_UPDATE_VIEWDATA, m_bookFolder, false);
}
