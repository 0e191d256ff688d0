// The opened book's life: construction, opening from a book record, destruction, its state and
// the tables it opens on its tree.
#include "LxdBook.h"

#include "LibraryOpen.h"
#include "LxdBookAttribs.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdHierarchicalListDS.h"
#include "LxdTable.h"
#include "lxu/semaphore.h"

namespace {

constexpr eDSType kTreeSupplier = static_cast<eDSType>(5);

// Opens `table` on `path` in the way the book's tables are opened; false (and no exception) when
// the file is missing or cannot be read.
bool OpenBookTable(LxdTable& table, const std::wstring& path, bool unused) {
    // InitFile reports success as 0, so the comparison turns it into the bool that OpenOrFail
    // tests.
    return lxd::OpenOrFail([&] { return table.InitFile(path, false, unused, false, true) == 0; });
}

} // namespace

// The engine types 1 and 2 and the language 2 equal the defaults of the attribute key table, so a
// book whose record cannot be opened has the same values as one whose record lacks these keys.
LxdBook::LxdBook()
    : m_mediaQueryEngineType(static_cast<eQueryEngineType>(2)), m_searchLanguage(static_cast<eSearchLanguage>(2)),
      m_attribLock(std::make_unique<LxuSemaphore>(L"BookAttributes")),
      m_queryEngineType(static_cast<eQueryEngineType>(1)) {}

// The order matters: the highlight count is written while m_record still exists, because
// OpenAttributes may take the folder from it, and m_attribLock goes last because CloseAttributes
// unlocks it.
LxdBook::~LxdBook() {
    ResetAttribs();
    m_treeDS.reset();
    m_notesTreeDS.reset();
    if (m_record) {
        // The count goes back to the record unless the record already holds it: a count this book
        // has not changed since it read or wrote it is not written again (nor is the record
        // opened for it), and neither is one the record holds already.
        if (!m_storedHilights || *m_storedHilights != m_numOfHilights) {
            // With 3 read at opening and 3 now, this block is skipped. With 5 now, the record is
            // opened and 5 is written, unless the record already reads 5.
            WORD stored = 0;
            // A getter that fails means no count is stored, so the current one is written, even
            // when it is 0.
            if (OpenAttributes() && !(m_attribs->GetNumOfHilights(stored) && stored == m_numOfHilights))
                m_attribs->SetNumOfHilights(m_numOfHilights);
            // Needed also when the open failed, since OpenAttributes may have taken the lock
            // before Init gave false.
            CloseAttributes();
        }
        m_record.reset();
    }
    m_treeTable.reset();
    m_attribLock.reset();
}

// Keeps a clone of the record, so the caller's object stays its own, and the library only as a
// plain pointer. A null record is accepted: the names read from it are then empty and no template
// preferences are looked up. The attributes are loaded before the two dumps, and all of this
// happens within one opening of the record.
bool LxdBook::Init(LxdBookDO* record, LxdLibrary* library) {
    m_library = library;
    m_record.reset(record ? record->clone() : nullptr);
    const std::wstring templateName = RecordTemplateName();
    if (!templateName.empty() && m_library) m_templatePrefs = m_library->GetTemplatePrefs(templateName);
    OpenAttributes();
    LoadAttributes();
    DumpBackground();
    DumpGif();
    CloseAttributes();
    return true;
}

LxdBookID* LxdBook::GetID() const { return m_record ? m_record->GetBookID() : nullptr; }

// The caller owns the table returned; on each failure the unique_ptr deletes it and null is
// returned.
LxdTable* LxdBook::GetTreeTable(bool) {
    if (!m_isAvailable) return nullptr;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_dbType));
    if (!table) return nullptr;
    std::wstring path;
    // An updated tree is looked for on the hard disk only, and the version number is appended to
    // the complete path: number "7" turns path X into X7. Without a number the tree may also come
    // from the DVD.
    if (m_hasUpdateVersionNumber) {
        if (!GetPath(path, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK, true)) return nullptr;
        path += m_updateVersionNumber;
    } else if (!GetPath(path, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK_OR_DVD, false)) {
        return nullptr;
    }
    return OpenBookTable(*table, path, false) ? table.release() : nullptr;
}

// Unlike the tree table, this one does not depend on m_isAvailable or on the update version
// number. The caller owns the result.
LxdTable* LxdBook::GetViewDataTable() {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_dbType));
    std::wstring path;
    if (!table || !GetPath(path, LXD_FT_BOOK_VIEWDATA_2, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return nullptr;
    return OpenBookTable(*table, path, true) ? table.release() : nullptr;
}

// The object is fetched before the supplier is released, and the key lives only for this call.
// Null means that there is no tree supplier, or is whatever GetDO gave.
LxdDO* LxdBook::CreateDObyID(DWORD id) {
    LxdDS* tree = GetDS(kTreeSupplier, nullptr);
    if (!tree) return nullptr;
    LxdDOID key(id);
    LxdDO* object = tree->GetDO(key);
    ReleaseDS(tree);
    return object;
}

LxdBookDO* LxdBook::GetBookDO() { return m_record.get(); }
LxdLibrary* LxdBook::GetLibrary() { return m_library; }
LxdTemplatePrefs* LxdBook::GetTemplatePrefs() { return m_templatePrefs; }
void LxdBook::SetTemplatePrefs(LxdTemplatePrefs* prefs) { m_templatePrefs = prefs; }
std::wstring LxdBook::GetBookName() { return m_record ? m_record->GetName(0) : std::wstring(); }
// A book without a record counts as off the desk, so IsActive gives false for it.
eBookStatus LxdBook::GetStatus() { return m_record ? m_record->GetActiveStatus() : LXD_BOOK_STATUS_OFF_DESK; }
bool LxdBook::IsActive() { return GetStatus() == LXD_BOOK_STATUS_OK; }
WORD LxdBook::GetBookMergingLevel() { return m_record ? m_record->GetMergingLevel() : 0; }
bool LxdBook::GetIsAvailable() const { return m_isAvailable; }
void LxdBook::SetIsAvailable(bool available) { m_isAvailable = available; }
eBookStatus LxdBook::GetHyperQueryStatus() const { return m_hyperQueryStatus; }
void LxdBook::SetHyperQueryStatus(const eBookStatus& status) { m_hyperQueryStatus = status; }
bool LxdBook::GetSwapCDDisableCancel() const { return m_swapCDDisableCancel; }
void LxdBook::SetSwapCDDisableCancel(bool disable) { m_swapCDDisableCancel = disable; }
void LxdBook::NewCdInDrive() { m_diskVersionChecked = false; }
LxdQryControl* LxdBook::GetQryControl() { return m_library ? m_library->GetQryControl() : nullptr; }
LxdMediaDB* LxdBook::GetMediaDB() { return m_library ? m_library->GetMediaDB() : nullptr; }

// From here on GetTreeTable opens the numbered tree. The flag is separate from the text, so even
// an empty number switches to the hard disk path.
void LxdBook::SetUpdateVersionNumber(std::wstring& number) {
    m_updateVersionNumber = number;
    m_hasUpdateVersionNumber = true;
}

eQueryEngineType LxdBook::GetQueryEngineType() const { return m_queryEngineType; }
eQueryEngineType LxdBook::GetMediaQueryEngineType() const { return m_mediaQueryEngineType; }
eDBType LxdBook::GetDBType() const { return m_dbType; }
eSearchLanguage LxdBook::GetSearchLanguage() const { return m_searchLanguage; }
WORD LxdBook::GetOpenLevel() const { return m_openLevel; }
WORD LxdBook::GetNumOfHilights() const { return m_numOfHilights; }
std::wstring LxdBook::GetAuthor() const { return m_author; }
bool LxdBook::GetIsWebSiteAttached() const { return m_isWebSiteAttached; }
std::wstring LxdBook::GetWebSiteName() const { return m_webSiteName; }

std::wstring LxdBook::RecordDirName() const { return m_record ? m_record->GetDirName() : std::wstring(); }
std::wstring LxdBook::RecordTemplateName() const { return m_record ? m_record->GetTemplateName() : std::wstring(); }
std::wstring LxdBook::RecordISBN() const { return m_record ? m_record->GetISBN() : std::wstring(); }

LxdLQBook::LxdLQBook() = default;
LxdLQBook::~LxdLQBook() = default;
eBookType LxdLQBook::GetBookType() { return LXD_BOOK_TYPE_NATIVE; }
