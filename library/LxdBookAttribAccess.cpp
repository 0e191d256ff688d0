// The opened book's access to its attribute record: the lock, the opening and closing of the
// record, the values of the opening, and every accessor family generated from its list.
//
// Locking: the lock is named "BookAttributes", shared by every book of every process, and
// re-entrant on one thread. OpenAttributes takes it once per call, also when it finds the record
// open already; CloseAttributes gives back every take of this book, so that a nested open never
// leaves the lock held (another process waits on it without a time limit).
#include "LxdBook.h"

#include "LibraryOpen.h"
#include "LxdBookAttribs.h"
#include "LxdBookDO.h"
#include "lxu/semaphore.h"

// Each successful lock is counted before anything else can fail, so CloseAttributes gives back
// exactly what was taken. When the lock itself fails, nothing is counted and m_attribs is left as
// it was.
bool LxdBook::OpenAttributes() {
    if (!m_attribLock->Lock(LxuSemaphore::kInfinite)) return false;
    ++m_attribTakes;
    if (m_attribs) return true;
    // The object is set before Init and stays set when Init fails. A null test on m_attribs
    // therefore shows only that the lock was not obtained; whether the record opened is told by
    // the result.
    m_attribs = std::make_unique<LxdBookAttribs>();
    std::wstring folder = m_attribDir.empty() ? RecordDirName() : m_attribDir;
    return lxd::OpenOrFail([&] { return m_attribs->Init(m_library, folder, LXD_DRIVE_HARD_DISK); });
}

// Ends every open of this book at once: after two nested opens the count is 2 and the lock is
// released twice. An accessor called between an outer open and its close therefore leaves
// m_attribs null for the outer code. The record is destroyed first, while the lock is still held.
void LxdBook::CloseAttributes() {
    m_attribs.reset();
    for (; m_attribTakes > 0; --m_attribTakes)
        m_attribLock->Unlock();
}

void LxdBook::LoadAttributes() {
    if (!m_attribs) return;
    m_attribs->GetSearchEngineType(m_queryEngineType);
    m_attribs->GetMediaSearchEngineType(m_mediaQueryEngineType);
    m_attribs->GetSearchLanguage(m_searchLanguage);
    // Remembered only when the record gave a count; the destructor compares against it to decide
    // whether to write.
    if (m_attribs->GetNumOfHilights(m_numOfHilights)) m_storedHilights = m_numOfHilights;
    m_attribs->GetTableType(m_dbType);
    m_attribs->GetAuthor(m_author);
    m_attribs->GetOpenLevel(m_openLevel);
    m_attribs->GetIsWebSiteAttached(m_isWebSiteAttached);
    m_attribs->GetWebSiteName(m_webSiteName);
}

void LxdBook::LoadOnlineBookAttributes() {
    if (!m_attribs) return;
#define LXD_BOOK_LOAD_ONLINE(name, op) m_attribs->op(m_##name);
    LXD_BOOK_ONLINE_TEXTS(LXD_BOOK_LOAD_ONLINE)
#undef LXD_BOOK_LOAD_ONLINE
}

void LxdBook::LoadMinimalAttributes() {
    OpenAttributes();
    LoadAttributes();
    DumpGif();
    DumpBackground();
    CloseAttributes();
}

bool LxdBook::LoadAttributesFromDir(std::wstring folder) {
    // An open record would be reused by OpenAttributes, which would then read the old folder.
    if (m_attribs) CloseAttributes();
    // The folder stays set, so later opens use it too, in place of the record's own directory.
    m_attribDir = std::move(folder);
    OpenAttributes();
    LoadAttributes();
    LoadOnlineBookAttributes();
    CloseAttributes();
    return true;
}

// Empties the caches only; the next accessor call reads the record again.
void LxdBook::ResetAttribs() {
    for (auto& text : m_cachedTexts)
        text.reset();
#define LXD_BOOK_RESET_NUMBER(name, op, Type) m_##name.reset();
    LXD_BOOK_CACHED_NUMBERS(LXD_BOOK_RESET_NUMBER)
#undef LXD_BOOK_RESET_NUMBER
}

void LxdBook::ResetAreAttributesLoaded() {}
void LxdBook::ReloadAttributesOfDO() {}

// Reads the status afresh and overwrites one set by SetHyperQueryStatus; OK stands in when the
// lock was not obtained.
eBookStatus LxdBook::GetInitialHyperQueryStatus() {
    OpenAttributes();
    m_hyperQueryStatus = m_attribs ? m_attribs->GetHyperQueryStatus() : LXD_BOOK_STATUS_OK;
    CloseAttributes();
    return m_hyperQueryStatus;
}

bool LxdBook::GetTableAttibutesByType(std::wstring& type, std::wstring& attributes) {
    // An empty list means not read yet, so a record without such pairs is opened again on each
    // call.
    if (m_tableAttribTypes.empty()) {
        OpenAttributes();
        if (m_attribs) m_attribs->GetTableAttibuteTypes(m_tableAttribTypes, m_tableAttribTexts);
        CloseAttributes();
    }
    // The shorter list bounds the search and the first match wins; without a match, `attributes`
    // is left unchanged.
    for (std::size_t i = 0; i < m_tableAttribTypes.size() && i < m_tableAttribTexts.size(); ++i)
        if (m_tableAttribTypes[i] == type) {
            attributes = m_tableAttribTexts[i];
            return true;
        }
    return false;
}

// Fills the cache named m_ plus the accessor's name, so the level holds in memory without being
// written to the record.
void LxdBook::SetMergingLevel(WORD level) { m_GetMergingLevel = std::make_unique<WORD>(level); }

// ---- The families ----

std::wstring LxdBook::ReadText(bool (LxdBookAttribs::*op)(std::wstring&)) {
    std::wstring value;
    OpenAttributes();
    if (m_attribs) (m_attribs.get()->*op)(value);
    CloseAttributes();
    return value;
}

// Null marks a slot not read yet, so an empty text is cached as well and later calls take no lock.
std::wstring LxdBook::CachedText(std::size_t slot, bool (LxdBookAttribs::*op)(std::wstring&)) {
    auto& cache = m_cachedTexts[slot];
    if (!cache) {
        cache = std::make_unique<std::wstring>(ReadText(op));
        // The minimum engine version is never empty.
        if (slot == kSlot_GetMinPCEngineVersion && cache->empty()) *cache = L"1.0.0.0";
    }
    return *cache;
}

// `none` is the result when the lock is not obtained, since the getter then never runs.
template <class T> T LxdBook::ReadNumber(bool (LxdBookAttribs::*op)(T&), T none) {
    T value = none;
    OpenAttributes();
    if (m_attribs) (m_attribs.get()->*op)(value);
    CloseAttributes();
    return value;
}

// type_identity_t keeps `value` out of deduction, so T comes from the setter's own parameter type.
// The result is saved before the close destroys the record.
template <class T> bool LxdBook::Forward(bool (LxdBookAttribs::*op)(T), std::type_identity_t<T> value) {
    OpenAttributes();
    const bool done = m_attribs && (m_attribs.get()->*op)(value);
    CloseAttributes();
    return done;
}

#define LXD_BOOK_DEFINE_CACHED(name, op)                                                               \
    std::wstring LxdBook::name() { return CachedText(kSlot_##name, &LxdBookAttribs::op); }
#define LXD_BOOK_DEFINE_EACH_TIME(name, op)                                                            \
    std::wstring LxdBook::name() { return ReadText(&LxdBookAttribs::op); }
#define LXD_BOOK_DEFINE_FORWARD(name, op, Arg)                                                         \
    bool LxdBook::name(Arg value) { return Forward(&LxdBookAttribs::op, value); }
#define LXD_BOOK_DEFINE_NUMBER(name, op, Type, none)                                                   \
    Type LxdBook::name() { return ReadNumber<Type>(&LxdBookAttribs::op, none); }
// A pointer is cached so that a stored 0 differs from a value not read yet.
#define LXD_BOOK_DEFINE_CACHED_NUMBER(name, op, Type)                                                  \
    Type LxdBook::name() {                                                                             \
        if (!m_##name) m_##name = std::make_unique<Type>(ReadNumber<Type>(&LxdBookAttribs::op, Type{}));   \
        return *m_##name;                                                                              \
    }
// Returns the member filled by LoadOnlineBookAttributes and never opens the record.
#define LXD_BOOK_DEFINE_ONLINE(name, op)                                                               \
    std::wstring LxdBook::name() const { return m_##name; }

// The lists are expanded after the templates and macros they use; a name added to a list gets its
// definition here.
LXD_BOOK_CACHED_TEXTS(LXD_BOOK_DEFINE_CACHED)
LXD_BOOK_CACHED_NUMBERS(LXD_BOOK_DEFINE_CACHED_NUMBER)
LXD_BOOK_TEXTS_EACH_TIME(LXD_BOOK_DEFINE_EACH_TIME)
LXD_BOOK_FORWARDED(LXD_BOOK_DEFINE_FORWARD)
LXD_BOOK_NUMBERS_EACH_TIME(LXD_BOOK_DEFINE_NUMBER)
LXD_BOOK_ONLINE_TEXTS(LXD_BOOK_DEFINE_ONLINE)
