// The media object base: id, book, display mode, search score and sorting order, the
// media-aware comparison and the base answers of the media operations.
#include "LxdMediaDO.h"

#include "LxdBook.h"
#include "LxdHierarchicalListDS.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "media/LxdPrintableFormats.h"

namespace {

// Holds the identity, score and display settings that media objects share, and uses them to
// compare, name and judge the objects for printing. Many operations give just an empty, false or
// zero answer, which a subclass replaces where it knows better. Compare draws on the score, the
// sorting order and the media type, while IsPrintable draws on the format, the display mode and
// the preferences reached through GetLibrary. The object owns its id and binder id; the library,
// book and query handler are merely pointed to and are shared by its copies.
constexpr DWORD kNoRecord = 0xFFFFFFFF;
// The book's supplier of its tree as a hierarchical list.
constexpr eDSType kTreeListSupplier = static_cast<eDSType>(19);

eCompareResult Order(int a, int b) { return a < b ? LXD_CMP_LESS : (a > b ? LXD_CMP_GREATER : LXD_CMP_EQUAL); }

// Makes a separate object for the new owner, so two media objects do not share an id; a missing id
// stays missing.
template <class T> std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& from) {
    return from ? std::make_unique<T>(*from) : nullptr;
}

} // namespace

LxdMediaDO::LxdMediaDO() = default;

// The ids are duplicated, while the library, book and query handler pointers are taken over. The
// copy starts with m_mediaTab false, whereas assignment carries that flag across.
LxdMediaDO::LxdMediaDO(const LxdMediaDO& other)
    : LxdHierarchicalDO(other), m_library(other.m_library), m_book(other.m_book), m_id(CopyOf(other.m_id)),
      m_binderID(CopyOf(other.m_binderID)), m_qryHandler(other.m_qryHandler), m_score(other.m_score),
      m_useLongName(other.m_useLongName), m_sortingOrder(other.m_sortingOrder), m_displayMode(other.m_displayMode),
      m_prevFileName(other.m_prevFileName), m_readModeNavigation(other.m_readModeNavigation), m_mediaTab(false),
      m_appendCopyright(other.m_appendCopyright), m_useRelatedArticlesHyperlink(other.m_useRelatedArticlesHyperlink) {}

LxdMediaDO::LxdMediaDO(const std::wstring& link) {
    std::wstring digits = link;
    // The prefix is cut out at its first occurrence, so "lq:123" leaves "123" for the conversion;
    // a link of bare digits is used as it stands.
    if (const size_t at = digits.find(L"lq:"); at != std::wstring::npos) digits.erase(at, 3);
    m_id = std::make_unique<LxdLocalMOID>(WstrToDWORD(digits));
}

LxdMediaDO::LxdMediaDO(LxdBook& book, const LxdLocalMOID& id) : m_book(&book), m_id(std::make_unique<LxdLocalMOID>(id)) {}

LxdMediaDO& LxdMediaDO::operator=(const LxdMediaDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_library = other.m_library;
    m_book = other.m_book;
    // Replacing the id frees the former one, so a pointer obtained earlier from GetID must not be
    // used after an assignment.
    m_id = CopyOf(other.m_id);
    m_binderID = CopyOf(other.m_binderID);
    m_qryHandler = other.m_qryHandler;
    m_score = other.m_score;
    m_useLongName = other.m_useLongName;
    m_sortingOrder = other.m_sortingOrder;
    m_displayMode = other.m_displayMode;
    m_prevFileName = other.m_prevFileName;
    m_readModeNavigation = other.m_readModeNavigation;
    m_mediaTab = other.m_mediaTab;
    m_appendCopyright = other.m_appendCopyright;
    m_useRelatedArticlesHyperlink = other.m_useRelatedArticlesHyperlink;
    return *this;
}

LxdMediaDO::~LxdMediaDO() = default;

// ---- Overrides of the record's operations ----

eCompareResult LxdMediaDO::Compare(LxdDO& other, bool full) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media) return LXD_CMP_NOT_COMPARABLE;
    // Sorting by media type decides first. When the types tie, the object's own sorting order and
    // then the base comparison still get their turn.
    if (GetSortType() == LXD_SORT_BY_MEDIA_TYPE)
        if (eCompareResult byType = CompareByMediaType(other); byType != LXD_CMP_EQUAL) return byType;
    // A score of 0 counts as no score: unless both objects have one and the scores differ, the
    // base comparison decides. With 80 against 60 the result is LXD_CMP_LESS, which puts the 80 in
    // front.
    if (m_sortingOrder == LXD_SORTING_BY_SCORE) {
        const unsigned char mine = GetScore(), theirs = media->GetScore();
        // The higher score comes first.
        if (mine && theirs && mine != theirs) return mine < theirs ? LXD_CMP_GREATER : LXD_CMP_LESS;
    } else if (m_sortingOrder == LXD_SORTING_BY_MEDIA_TYPE) {
        // Both types pass through the same translation. A translated value of 0 on either side, or
        // equal values, leave the decision to the base comparison.
        const unsigned char mine = TranslateMediaTypeToSortOrder(static_cast<unsigned char>(GetMediaType()));
        const unsigned char theirs = TranslateMediaTypeToSortOrder(static_cast<unsigned char>(media->GetMediaType()));
        if (mine && theirs && mine != theirs) return mine < theirs ? LXD_CMP_LESS : LXD_CMP_GREATER;
    }
    return LxdDO::Compare(other, full);
}

LxdDO* LxdMediaDO::clone() const { return nullptr; }

// Compares the id numbers alone; the book plays no part. An object without an id equals nothing,
// not even itself.
bool LxdMediaDO::IsSameDO(LxdDO& other) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media || !m_id) return false;
    // Asked with create false, so that a mere comparison does not give the other object a
    // placeholder id.
    LxdDOID* theirs = media->GetID(nullptr, false);
    return theirs && theirs->GetID() == m_id->GetID();
}

// The object keeps ownership of the returned id. With create set, a missing id becomes a
// placeholder of 0xFFFFFFFF, and from then on GetIDasDWORD returns that number instead of 0.
LxdDOID* LxdMediaDO::GetID(std::wstring*, bool create) {
    if (!m_id && create) m_id = std::make_unique<LxdLocalMOID>(kNoRecord);
    return m_id.get();
}

// ---- The media object's own operations: the base answers ----

bool LxdMediaDO::PrepareData(std::wstring&, std::wstring&, std::wstring&, bool, bool*) { return false; }
void LxdMediaDO::AddCopyright(std::wstring&, bool) {}
bool LxdMediaDO::PrepareFullScreenData(const std::wstring&, std::wstring&, bool, bool*) { return false; }
std::wstring LxdMediaDO::PrepareMediaTabData(std::wstring&, std::wstring&, std::wstring&, bool&, bool) { return {}; }
bool LxdMediaDO::LoadToWstring(std::wstring&, std::wstring&, std::int32_t*) { return false; }
std::int32_t LxdMediaDO::GetOffsetInPlainBuffer(std::int32_t*) { return 0; }
bool LxdMediaDO::DumpMediaToGivenDirectory(std::wstring&, std::wstring&, WORD*) { return false; }
bool LxdMediaDO::DumpMediaToGivenDirectory(std::wstring&, std::wstring*) { return false; }
bool LxdMediaDO::IsFullScreenCapable() { return false; }
WORD LxdMediaDO::GetField(const char*, std::vector<std::wstring>&) { return 0; }
int LxdMediaDO::GetMediaType() const { return 0; }
WORD LxdMediaDO::GetMediaFormat() { return 0; }
bool LxdMediaDO::IsMergedWithOtherArticles() { return false; }
bool LxdMediaDO::AppearsInMediaGallery() const { return false; }
void LxdMediaDO::SetMediaType(int) {}
void LxdMediaDO::SetMediaFormat(WORD) {}
eMOType LxdMediaDO::GetMOType() { return static_cast<eMOType>(0); }
std::wstring LxdMediaDO::GetAuthor() { return {}; }
std::wstring LxdMediaDO::GetCopyrightDate() { return {}; }
std::wstring LxdMediaDO::GetCopyrightOwner() { return {}; }
LxdBookDO* LxdMediaDO::GetBookDO() { return nullptr; }

LxuDOList* LxdMediaDO::GetAncestors() {
    if (!m_book) return nullptr;
    LxdDS* supplier = m_book->GetDS(kTreeListSupplier, nullptr);
    auto* list = dynamic_cast<LxdHierarchicalListDS*>(supplier);
    if (!list) return nullptr;
    LxuDOList* ancestors = list->GetAncestors(*this);
    // The supplier goes back to the book only after the ancestors are fetched, because list points
    // to the same object and must not be used once it is released.
    m_book->ReleaseDS(supplier);
    return ancestors;
}

LxdDO* LxdMediaDO::GetParent() { return nullptr; }

// Flag 1 appends a nonzero score, 2 capitalizes the words and 4 asks for the long name, which also
// needs UseLongName to have been set. With flags 5, a score of 80 and long names on, the result is
// the display name followed by " (80%)".
std::wstring LxdMediaDO::GetName(WORD flags, bool) {
    constexpr WORD kScore = 1, kCapitalize = 2, kLongName = 4;
    if (flags == 0) return LxdDO::GetName(0);
    std::wstring name = (m_useLongName && (flags & kLongName)) ? GetDisplayName(false) : LxdDO::GetName(0);
    if (m_score && (flags & kScore)) name += L" (" + std::to_wstring(m_score) + L"%)";
    if (flags & kCapitalize) CapitalizeWords(name);
    return name;
}

void LxdMediaDO::UseLongName(bool use) { m_useLongName = use; }
bool LxdMediaDO::IsChildOf(LxdMediaDO*) { return false; }
bool LxdMediaDO::ShowInMediaTab() { return false; }
void LxdMediaDO::AppendCopyright(bool append) { m_appendCopyright = append; }
bool LxdMediaDO::SetSecondaryName(std::wstring&) { return false; }
eDataAccessibility LxdMediaDO::IsDataAccessible() { return LXD_DATA_ACCESSIBLE; }
bool LxdMediaDO::DoesFileExist(std::wstring&, std::wstring&, std::wstring*) { return false; }

// Checks in order the format itself, the publishing tool's list, the user's printing application,
// the template's own rules and at last the built-in lists; the first step that applies settles the
// answer.
ePrintableEnum LxdMediaDO::IsPrintable(WORD format, bool ownFormat) {
    if (!m_book) return LXD_NOT_PRINTABLE;
    const bool text = GetMediaType() == lxd::print::kTextMediaType;
    // The caller's format is ignored here. The object's own format may be 0 even for a non-text
    // object, while a passed 0 is turned down for such an object just below.
    if (ownFormat)
        format = GetMediaFormat();
    else if (format == 0 && !text)
        return LXD_NOT_PRINTABLE;
    // This mode is settled before the preferences are read, so the user's printing application has
    // no influence on it.
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) {
        if (format == 0) return text ? LXD_PRINTABLE : LXD_NOT_PRINTABLE;
        return lxd::print::InList(lxd::print::PublishingToolFormats(), format) ? LXD_PRINTABLE : LXD_NOT_PRINTABLE;
    }
    LxdLibrary* library = GetLibrary();
    LxdUserPreferences* user = library ? library->GetUserPrefs() : nullptr;
    const WORD application = user ? user->GetPrintingApplication() : WORD(0xFFFF);
    if (application != lxd::print::kWordProcessor && application != lxd::print::kBrowser) return LXD_NOT_PRINTABLE;
    // A template with flexible formats replaces the built-in lists entirely, and it is asked about
    // format 0 as well.
    if (LxdTemplatePrefs* tmpl = m_book->GetTemplatePrefs(); tmpl && tmpl->GetSupportsFlexibleFormats()) {
        const bool yes = application == lxd::print::kWordProcessor ? tmpl->GetFormatIsWORDPrintable(format)
                                                                   : tmpl->GetFormatIsIEPrintable(format);
        return yes ? LXD_PRINTABLE : LXD_NOT_PRINTABLE;
    }
    // A non-text object gets here with format 0 only through ownFormat, so LXD_PRINTABLE_DEPENDS
    // is the answer for an object whose own format is 0.
    if (format == 0) return text ? LXD_PRINTABLE : LXD_PRINTABLE_DEPENDS;
    const std::span<const WORD> formats = application == lxd::print::kWordProcessor ? lxd::print::WordProcessorFormats()
                                                                    : lxd::print::BrowserFormats();
    return lxd::print::InList(formats, format) ? LXD_PRINTABLE : LXD_NOT_PRINTABLE;
}

bool LxdMediaDO::SetOverrideIsPlayable(WORD, bool) { return false; }
std::wstring LxdMediaDO::GetDiskName() { return {}; }
void LxdMediaDO::SetScore(unsigned char score) { m_score = score; }
unsigned char LxdMediaDO::GetScore() const { return m_score; }
void LxdMediaDO::SetSortingOrder(eSortingOrder order) { m_sortingOrder = order; }
void LxdMediaDO::SetQryHandler(LxdQryHandler* handler) { m_qryHandler = handler; }
LxdQryHandler* LxdMediaDO::GetQryHandler() { return m_qryHandler; }
// Passes flags 0, for which GetName returns before it looks at the long name. With other flags
// GetName may call this method, so a nonzero value here could make the two call each other without
// end.
std::wstring LxdMediaDO::GetDisplayName(bool) { return GetName(0, false); }
std::wstring LxdMediaDO::GetDisplayHTMLName(bool) { return GetHtmlName(0); }
DWORD LxdMediaDO::GetMediaDBID() { return 0; }
bool LxdMediaDO::DeleteExternalFiles() { return false; }
// Hands on what clone returns, which is null for a class that does not override it.
LxdDO* LxdMediaDO::ConvertForBinder() { return clone(); }
DWORD LxdMediaDO::GetNumberOfAnnotations() const { return 0; }
std::wstring LxdMediaDO::GetFileName() { return {}; }
LxdMediaDO* LxdMediaDO::GetMergeRootLevelDO(bool, bool) { return nullptr; }

// ---- For the host and the subclasses ----

void LxdMediaDO::SetDisplayMode(DWORD mode) { m_displayMode = mode; }
DWORD LxdMediaDO::GetDisplayMode() const { return m_displayMode; }
eSortingOrder LxdMediaDO::GetSortingOrder() const { return m_sortingOrder; }
void LxdMediaDO::SetReadModeNavigation(eReadModeNavigationEnum navigation) { m_readModeNavigation = navigation; }
void LxdMediaDO::SetUseRelatedArticlesHyperlink(bool use) { m_useRelatedArticlesHyperlink = use; }
void LxdMediaDO::SetPrevFileName(std::wstring& name) { m_prevFileName = name; }
LxdBinderID* LxdMediaDO::GetBinderID() { return m_binderID.get(); }
// Stores a copy, so the caller keeps its own object; null removes the binder id. Either way a
// pointer taken earlier from GetBinderID is no longer valid.
void LxdMediaDO::SetBinderID(LxdBinderID* id) { m_binderID = id ? std::make_unique<LxdBinderID>(*id) : nullptr; }
// A result of 0 can mean that there is no id at all.
DWORD LxdMediaDO::GetIDasDWORD() { return m_id ? m_id->GetID() : 0; }

// The book is asked on the first call and the answer is kept; as long as that answer is null, the
// next call asks again.
LxdLibrary* LxdMediaDO::GetLibrary() {
    if (!m_library && m_book) m_library = m_book->GetLibrary();
    return m_library;
}

// Moves type 4 behind 5 and 6: the three become 6, 4 and 5, so they sort as 5, 6, 4. Other types
// keep their number.
unsigned char LxdMediaDO::TranslateMediaTypeToSortOrder(unsigned char type) {
    switch (type) {
    case 4: return 6;
    case 5: return 4;
    case 6: return 5;
    default: return type;
    }
}

// Types 9, 14, 16 and 12 take places 0 to 3 in that order. The added 4 keeps the others behind
// them, so type 0 gets 4 and type 1 gets 5.
int LxdMediaDO::GetOrderBasedOnMediaType(int type) {
    switch (type) {
    case 9: return 0;
    case 14: return 1;
    case 16: return 2;
    case 12: return 3;
    default: return type + 4;
    }
}

eCompareResult LxdMediaDO::CompareByMediaType(LxdDO& other) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media) return LXD_CMP_NOT_COMPARABLE;
    return Order(GetOrderBasedOnMediaType(GetMediaType()), GetOrderBasedOnMediaType(media->GetMediaType()));
}

// ---- Files ----

bool LxdMediaDO::WriteToFile(const std::wstring& path, const std::wstring& text) { return WriteWstringToFile(path, text); }
bool LxdMediaDO::WriteToFile(const std::wstring& path, const char* data, DWORD length) {
    return WritePCharToFile(path, data, length);
}
bool LxdMediaDO::ReadFromFile(const std::wstring& path, std::wstring& text) { return ReadFileToWstring(path, text); }
