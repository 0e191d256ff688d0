// The native article object: its state, construction, copies, record loading and small accessors.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdMediaDB.h"
#include "LxdMediaDBDO.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "MediaInfoValue.h"
#include "storage/LxdFieldNames.h"
#include "lxu/clean.h"
#include "lxu/paths.h"
#include "lxu/process.h"

namespace {

// The supplier kind of a native book's articles.
constexpr eDSType kArticleSupplier = static_cast<eDSType>(5);
// The book's tree supplier, which lists an article's notes among its children.
constexpr eDSType kBookTreeSupplier = static_cast<eDSType>(19);
constexpr wchar_t kBriefcase[] = L"briefcase";

// The raw pointer from clone() goes straight into the unique_ptr, so the copy owns its own object
// and shares nothing with the source; null stays null.
template <class T> std::unique_ptr<T> CloneOf(const std::unique_ptr<T>& from) {
    return from ? std::unique_ptr<T>(from->clone()) : nullptr;
}

// A null pointer stays null and an empty string stays an empty string, so a copy keeps the two
// apart.
std::unique_ptr<std::wstring> CopyOf(const std::unique_ptr<std::wstring>& from) {
    return from ? std::make_unique<std::wstring>(*from) : nullptr;
}

std::wstring FileNameOf(LxdTable& table) {
    std::wstring name;
    table.GetFileName(name);
    return name;
}

} // namespace

LxdLQMediaState::LxdLQMediaState() = default;
LxdLQMediaState::~LxdLQMediaState() = default;

LxdLQMediaDO::LxdLQMediaDO() {
    m_doType = LXD_DO_LQMEDIA;
    m_dsType = kArticleSupplier;
}

// Loads the article at once from the book's tree. Find positions the table on the record, and
// LoadData then reads the fields from that position.
LxdLQMediaDO::LxdLQMediaDO(LxdBook& book, const LxdLocalMOID& id) : LxdMediaDO(book, id) {
    m_doType = LXD_DO_LQMEDIA;
    m_dsType = kArticleSupplier;
    // The id is the record's, once one is found; an id the tree lacks leaves the object without.
    m_id.reset();
    std::unique_ptr<LxdTable> tree(book.GetTreeTable(true));
    if (tree && tree->Find(static_cast<std::uint32_t>(id.GetID()), lxd::tag::ID, true) == 0)
        LoadData(tree.get());
}

LxdLQMediaDO::LxdLQMediaDO(const std::wstring& link) : LxdMediaDO(link) {
    m_doType = LXD_DO_LQMEDIA;
    m_dsType = kArticleSupplier;
}

LxdLQMediaDO::LxdLQMediaDO(const LxdLQMediaDO& other) : LxdMediaDO(other) { CopyStateFrom(other); }

LxdLQMediaDO& LxdLQMediaDO::operator=(const LxdLQMediaDO& other) {
    // CopyStateFrom closes tables and clears the output folder, caption and script in the target,
    // so assigning an object to itself would wipe its own working state.
    if (this == &other) return *this;
    LxdMediaDO::operator=(other);
    CopyStateFrom(other);
    return *this;
}

LxdLQMediaDO::~LxdLQMediaDO() = default;

LxdLQMediaDO* LxdLQMediaDO::clone() const { return new LxdLQMediaDO(*this); }

// What a copy takes over; every member not named here starts as at construction.
void LxdLQMediaDO::CopyStateFrom(const LxdLQMediaDO& other) {
    const LxdLQMediaState& from = other.m_lq;
    LxdLQMediaState& to = m_lq;
    to.updateVersion = from.updateVersion;
    to.htmlLevel = from.htmlLevel;
    to.bookID = CloneOf(from.bookID);
    to.mediaType = from.mediaType;
    to.localMediaType = from.localMediaType;
    to.mediaFormat = from.mediaFormat;
    to.secondMediaFormat = from.secondMediaFormat;
    to.currentID = from.currentID;
    to.moType = from.moType;
    // This id belongs to one location search, and LoadMediaFormat sets it again. The id read from
    // the record is mediaDBID, which is copied.
    to.lookedUpMediaDBID = 0;
    to.mediaDBID = from.mediaDBID;
    to.author = CopyOf(from.author);
    to.copyrightDate = CopyOf(from.copyrightDate);
    to.copyrightOwner = CopyOf(from.copyrightOwner);
    to.language = from.language;
    to.highlight = from.highlight;
    to.fullScreen = false;
    to.fullScreenToolbar = true;
    to.firstMediaOnInternet = from.firstMediaOnInternet;
    to.secondMediaOnInternet = from.secondMediaOnInternet;
    // An open table is tied to the position of its last search, so it is not shared. The copy
    // opens its own tables on first need; on assignment, those the target held are closed.
    for (auto& table : to.tables) table.reset();
    // The pointer is borrowed, not cloned. A source that has not fetched its preferences yet
    // leaves the target's pointer as it is.
    if (from.templatePrefs) to.templatePrefs = from.templatePrefs;
    to.userPrefs = nullptr;
    to.outputFolder.clear();
    to.mediaDBObject = CloneOf(from.mediaDBObject);
    to.secondMediaDBObject = CloneOf(from.secondMediaDBObject);
    to.fileCount.clear();
    to.updateVersionText.clear();
    to.updateVersionSet = from.updateVersionSet;
    to.onLoadScript.clear();
    to.level = from.level;
    to.embeddedMediaCounter = from.embeddedMediaCounter;
    to.fromMediaDB = false;
    to.secondFromMediaDB = false;
    to.internetAvailable = true;
    to.secondaryName = CopyOf(from.secondaryName);
    to.secondaryHtmlName = CopyOf(from.secondaryHtmlName);
    // Prompt and fallback flags go back to their starting values, so a search on the copy may ask
    // for the disk again whatever the source's last search met.
    to.diskPromptShown = false;
    to.hyperData.clear();
    to.diskPromptAllowed = true;
    to.caption.clear();
    to.embedding = false;
    to.internetFallback = true;
    // The flag travels with the copy because LoadData uses it to decide how to read a row.
    to.fromLibrary = from.fromLibrary;
}

// Reads either a briefcase row or a record of the book's tree. fromLibrary decides where the ids
// come from, while the table's file name decides whether the row's own position and name are
// applied at the end.
bool LxdLQMediaDO::LoadData(LxdTable* table) {
    if (!table) return false;
    const std::wstring fileName = FileNameOf(*table);
    DWORD articleID = 0;
    LxdTable* record = nullptr;
    std::unique_ptr<LxdTable> bookTree;
    if (m_lq.fromLibrary) {
        // A briefcase row: it names the book and the article; the tree record is the book's.
        DWORD number = 0;
        table->GetField(lxd::fld::BOOKID, number);
        m_lq.bookID = std::make_unique<LxdBookID>(number);
        // Zeroed again so that the book id cannot pass for the row's id if the second read stores
        // nothing.
        number = 0;
        table->GetField(lxd::fld::ID, number);
        m_binderID = std::make_unique<LxdBinderID>(number);
        table->GetField(lxd::fld::MOID, articleID);
        m_book = m_library->GetBook(m_lq.bookID.get());
        // By now bookID and m_binderID are already those of the new row, while m_id still holds
        // its earlier value.
        if (!m_book) return false;
        // An unavailable book is no failure: record stays null, the tree fields are skipped, and
        // the name comes from the row below.
        if (m_book->GetIsAvailable()) {
            bookTree.reset(m_book->GetTreeTable(true));
            // record only borrows from bookTree, which is declared at function level so that it
            // outlives the field reads below.
            if (bookTree && bookTree->Find(static_cast<std::uint32_t>(articleID), lxd::tag::ID, true) == 0)
                record = bookTree.get();
        }
    } else {
        LxdBookID* own = m_book ? m_book->GetID() : nullptr;
        m_lq.bookID = own ? std::unique_ptr<LxdBookID>(own->clone()) : nullptr;
        table->GetField(lxd::fld::ID, articleID);
        record = table;
    }
    // Set even when no tree record was found, so an article of an unavailable book still has its
    // id.
    m_id = std::make_unique<LxdLocalMOID>(articleID);
    if (record) {
        // Each local starts from the member's present value and is stored back only when the read
        // returns 0, so a missing field leaves the member unchanged.
        BYTE byte = static_cast<BYTE>(m_lq.mediaType);
        if (record->GetField(lxd::fld::MEDIATYP, byte) == 0) m_lq.mediaType = byte;
        byte = static_cast<BYTE>(m_lq.moType);
        if (record->GetField(lxd::fld::MOTYPE, byte) == 0) m_lq.moType = static_cast<eMOType>(byte);
        byte = static_cast<BYTE>(m_lq.language);
        if (record->GetField(lxd::fld::LANG, byte) == 0) m_lq.language = byte;
        record->GetField(lxd::fld::VERSION, m_lq.updateVersion);
        std::uint32_t mediaDB = m_lq.mediaDBID;
        if (record->GetField(lxd::fld::MEDIADBID, mediaDB) == 0) m_lq.mediaDBID = mediaDB;
        record->GetField(lxd::fld::HTMLLEVEL, m_lq.htmlLevel);
        // The base class gets the tree record, not the briefcase row, so its fields describe the
        // article in the book.
        LxdHierarchicalDO::LoadData(record);
    }
    // Comes after the base load because the article's place in the briefcase must win over its
    // place in the book's tree.
    if (fileName == kBriefcase) {
        DWORD childNum = 0;
        if (table->GetField(lxd::fld::CHILDNUM, childNum) == 0) m_childNum = childNum;
        if (!record) {
            std::wstring name;
            table->GetField(lxd::fld::NAME, name);
            SetName(name);
        }
    }
    return true;
}

// The kind of factory settles how LoadData will read: a library means briefcase rows, a book means
// tree records. Null or another kind of factory changes nothing.
void LxdLQMediaDO::Init(LxdDSFactory* factory) {
    if (auto* library = dynamic_cast<LxdLibrary*>(factory)) {
        m_library = library;
        m_lq.fromLibrary = true;
    } else if (auto* book = dynamic_cast<LxdBook*>(factory)) {
        m_book = book;
    }
}

// The table's file name picks the layout: a briefcase row gets just the two ids that lead back to
// the article, with 0 for a missing one, and other tables get the article's own fields. True means
// a table was given; the results of the writes are not checked.
bool LxdLQMediaDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (FileNameOf(*table) == kBriefcase) {
        table->SetField(lxd::fld::BOOKID, static_cast<std::uint32_t>(m_lq.bookID ? m_lq.bookID->GetID() : 0));
        table->SetField(lxd::fld::MOID, static_cast<std::uint32_t>(m_id ? m_id->GetID() : 0));
    } else {
        // These three are stored as single bytes, matching the BYTE reads in LoadData; a value of
        // 256 would be stored as 0.
        table->SetField(lxd::fld::MEDIATYP, static_cast<unsigned char>(m_lq.mediaType));
        table->SetField(lxd::fld::MOTYPE, static_cast<unsigned char>(m_lq.moType));
        table->SetField(lxd::fld::LANG, static_cast<unsigned char>(m_lq.language));
        table->SetField(lxd::fld::VERSION, static_cast<unsigned short>(m_lq.updateVersion));
        table->SetField(lxd::fld::MEDIADBID, static_cast<std::uint32_t>(m_lq.mediaDBID));
    }
    LxdDO::SaveData(table);
    return true;
}

// Returns the tree table positioned on the record, owned by the caller, or null when the book, the
// table or the record is lacking. Fields must be read before another Find moves the position.
std::unique_ptr<LxdTable> LxdLQMediaDO::TreeRecord(unsigned long id) {
    if (!m_book) return nullptr;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return nullptr;
    return tree;
}

std::wstring LxdLQMediaDO::GetEmbeddedCaption(unsigned long id) {
    std::wstring name;
    if (auto tree = TreeRecord(id)) tree->GetField(lxd::fld::NAME, name);
    return name;
}

// The caption with HTML entities, tags and non-standard characters handled by CleanString; an id
// the tree lacks gives an empty caption to clean.
std::wstring LxdLQMediaDO::GetMediaName(unsigned long id) {
    std::wstring name = GetEmbeddedCaption(id);
    CleanString(name, static_cast<unsigned short>(
                               Get_const_CS_HTML_CHARACTER_ENTITIES() | Get_const_CS_HTML_DECIMAL_ENTITIES() |
                               Get_const_CS_HTML_TAGS() | Get_const_CS_NON_STANDARD_ASCII()));
    return name;
}

// An id that is not found gives 0, which a caller cannot tell from a stored 0.
eMOType LxdLQMediaDO::GetMOType(unsigned long id) {
    BYTE type = 0;
    if (auto tree = TreeRecord(id)) tree->GetField(lxd::fld::MOTYPE, type);
    return static_cast<eMOType>(type);
}

// Reads the article again from its briefcase row, found by m_binderID. An object that was never
// loaded from such a row has no binder id and returns false.
bool LxdLQMediaDO::ReloadDO() {
    if (!m_binderID || !m_book) return false;
    LxdLibrary* library = GetLibrary();
    if (!library) return false;
    std::wstring path;
    if (!library->GetPath(path, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return false;
    LxdTableCodebase briefcase;
    if (briefcase.InitFile(path, false, false, false, true) != 0) return false;
    if (briefcase.Find(static_cast<std::uint32_t>(m_binderID->GetID()), lxd::tag::ID, true) != 0) return false;
    // Must be set before LoadData: otherwise the row's ID, which is the binder id, would be taken
    // for the article's id.
    m_lq.fromLibrary = true;
    return LoadData(&briefcase);
}

// Ends a search: closes the object's cached tables, then the book's media database table, then
// those opened from the library's media path on the disk. Table pointers handed out by the Find
// and Load methods are invalid afterwards, which is why LoadMediaFormat finds the book's record
// again after calling this.
void LxdLQMediaDO::CloseAllTables() {
    for (auto& table : m_lq.tables) table.reset();
    if (m_book) {
        if (LxdMediaDB* mediaDB = m_book->GetMediaDB()) mediaDB->CloseMediaDBTable();
    }
    if (m_library) {
        std::wstring path;
        if (m_library->GetPath(path, LXD_FT_MEDIA, LXD_DRIVE_DVD, true)) CloseAllTablesFromPath(path);
    }
}

void LxdLQMediaDO::ReOpenTablesOnDVD() {
    // Slot 4 is kMediaDBDisk in the location search, and the two numbers must stay in step. A
    // pointer to that table must not be used after this call.
    m_lq.tables[4].reset();
    if (m_library) m_library->OnCDSwap();
}

// Fetched from the book on first use and kept. The full-screen page builders read the stored
// pointer directly, so OpenPreferences or this method has to run before them.
LxdTemplatePrefs* LxdLQMediaDO::TemplatePrefs() {
    if (!m_lq.templatePrefs && m_book) m_lq.templatePrefs = m_book->GetTemplatePrefs();
    return m_lq.templatePrefs;
}

// The output folder must be set before this call. With the separator added, "C:\out" becomes
// "C:\out\", so GetRelativePath turns "C:\out\a.gif" into "..\a.gif" without a doubled separator.
void LxdLQMediaDO::OpenPreferences() {
    TemplatePrefs();
    // No folder stays no folder: a lone separator would put the page's files at the root.
    if (!m_lq.outputFolder.empty()) AddDirSeparator(m_lq.outputFolder);
    OpenUserPrefs();
}

void LxdLQMediaDO::OpenUserPrefs() {
    if (LxdLibrary* library = GetLibrary()) m_lq.userPrefs = library->GetUserPrefs();
}

// Notes count as children just under the book's tree supplier: 3 children and 2 notes give 5 there
// and 3 under the article supplier that the constructors set.
DWORD LxdLQMediaDO::GetNumberOfChildren() const {
    DWORD count = LxdHierarchicalDO::GetNumberOfChildren();
    if (m_dsType == kBookTreeSupplier) count += GetNumberOfAnnotations();
    return count;
}

// Looks the record up anew on each call, so the count follows the note text stored in the tree
// rather than a cached value.
DWORD LxdLQMediaDO::GetNumberOfAnnotations() const {
    if (!m_book || !m_id) return 0;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree || tree->Find(static_cast<std::uint32_t>(m_id->GetID()), lxd::tag::ID, true) != 0) return 0;
    std::wstring text;
    tree->GetField(lxd::fld::USERNOTE, text);
    return MediaInfoValue(text).m_numberOfAnnotations;
}

WORD LxdLQMediaDO::GetUpdateVersion() const { return m_lq.updateVersion; }
void LxdLQMediaDO::SetUpdateVersion(WORD version) { m_lq.updateVersion = version; }

// OpenViewdataTable appends this text to the viewdata path, so it has to be set before the first
// search; tables already cached stay open under the old path.
void LxdLQMediaDO::SetUpdateVersionNumber(std::wstring& text) {
    m_lq.updateVersionText = text;
    m_lq.updateVersionSet = true;
}

void LxdLQMediaDO::SetHyperData(std::wstring& name) { m_lq.hyperData = name; }
// With false, the location searches return null where they would otherwise ask for the disk;
// GetMediaFormat switches the same flag off for its own lookup and then restores it.
void LxdLQMediaDO::SetSwapDisplay(bool allowed) { m_lq.diskPromptAllowed = allowed; }

const LxdLQMediaState& LxdLQMediaDO::GetState() const { return m_lq; }
