// The run of the book updater: what StartUpdate opens under the options, what FinishUpdate
// releases, and the book's update viewdata table ("Update/viewdata"), which holds the contents
// written by updates so that they are read before the book's own viewdata.
#include "LxdBookUpdater.h"

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "LxdQryHandler.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "UpdatePacketWork.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"

namespace {

// An id list starts with room for 1000 ids and grows by 1000.
constexpr DWORD kIdListBytes = 4000;

bool Has(WORD options, WORD option) { return (options & option) != 0; }

} // namespace

LxdBookUpdater::LxdBookUpdater(LxdLibrary* library) : LxdBookOperator(library) {}

LxdBookUpdater::~LxdBookUpdater() = default;

bool LxdBookUpdater::StartUpdate(LxdBookCompiler* compiler) {
    if (!m_library) return false;
    m_library->GetPath(m_bookPath, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!m_book) {
        InitBookCompiler(compiler);
        // The compiler's road: the book is the one the compiler opened, its template taken from
        // the book's own tables. Without a compiler the run has no book, and the steps that need
        // one are left out.
        if (m_compiler) {
            m_book = m_compiler->GetBook();
            if (m_book) m_compiler->SetTemplateFromTable(nullptr);
        }
    }
    if (Has(m_options, UPD_UPDATE_VIEWDATA)) OpenViewDataOfUpdates();
    if (Has(m_options, UPD_SEARCH_HANDLER)) {
        m_searchHandler.reset();
        if (m_book)
            m_searchHandler.reset(LxdFactory().CreateQryHandler(m_book->GetQueryEngineType(), m_book, nullptr));
    }
    if (Has(m_options, UPD_SINGLE_ID_LIST)) {
        m_updatedIds = std::make_unique<LxdIdList>();
        m_updatedIds->SetBuffer(nullptr, 0, kIdListBytes, kIdListBytes);
    }
    return true;
}

// Releases what the options made for the run. On this road nothing is indexed or reloaded at
// the end: the one changed article was re-indexed when it was written.
bool LxdBookUpdater::FinishUpdate(bool) {
    if (Has(m_options, UPD_SINGLE_ID_LIST)) m_updatedIds.reset();
    if (Has(m_options, UPD_SEARCH_HANDLER)) m_searchHandler.reset();
    m_compiler = nullptr;
    m_book = nullptr;
    if (Has(m_options, UPD_UPDATE_VIEWDATA)) m_updateViewdata.reset();
    return true;
}

// The run uses the caller's compiler, which stays the caller's.
bool LxdBookUpdater::InitBookCompiler(LxdBookCompiler* compiler) {
    m_compiler = compiler;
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
