// The full-text search control: engine home, sessions per language, collections, the style file,
// document keys, installed languages, the missing-language report and the progress relay.
#include "LxdQryControlVerity.h"

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdBriefCase.h"
#include "LxdCollectionList.h"
#include "LxdFullTextStubs.h"
#include "LxdSearchGateway.h"
#include "LxdSearchLanguages.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"

#include <cstdio>
#include <cstring>
#include <cwctype>

namespace {

// Serves searches with engine sessions, one current session per language slot, and hands
// collection opening to a list that holds a pointer back to this control. Init must come first,
// because it builds the engine home path that the language checks and session options read, and
// creates the collection list. GetSession and CountOpening share the opening counters that decide
// when a slot gets a new session. Messages from the engine come back through a static callback and
// reach the compiler only when they report an indexed document.
constexpr const wchar_t* kEngineHomeName = L"Verity";
// Every this many successful collection openings of a language a fresh session takes over.
constexpr std::int16_t kOpeningsPerSession = 128;
constexpr const wchar_t* kHighlightLine = L"\r\n\telement: high";
constexpr const wchar_t* kHighlightAnchor = L"allmedia";
constexpr const char* kBriefcaseKeySuffix = "BinderImports";
// Ten digits hold every 32-bit number, the largest being 4294967295, so the id part of a key has a
// fixed width.
constexpr std::size_t kKeyDigits = 10;

eSearchLanguage Language(int slot) { return static_cast<eSearchLanguage>(slot); }

bool AllDigits(const std::wstring& text) {
    // Empty text counts as no number, since the loop alone would let it pass.
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    return true;
}

// "Document <digits> (<digits>...": the engine's report of one indexed document.
bool IsDocumentProgressMessage(const std::wstring& text) {
    static const std::wstring kStart = L"Document ";
    if (text.compare(0, kStart.size(), kStart) != 0) return false;
    const std::size_t number = FindNextWord(text, 0, false);
    if (number == std::wstring::npos) return false;
    const std::size_t after = FindNextWord(text, number, false);
    std::size_t numberEnd = text.find_first_of(L" \t\r\n", number);
    if (numberEnd == std::wstring::npos) numberEnd = text.size();
    if (!AllDigits(text.substr(number, numberEnd - number))) return false;
    if (after == std::wstring::npos || text[after] != L'(') return false;
    // Blanks behind the parenthesis are skipped, so "(12" and "( 12" both pass; one digit there is
    // enough.
    std::size_t pos = after + 1;
    while (pos < text.size() && std::iswspace(static_cast<wint_t>(text[pos]))) ++pos;
    return pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9';
}

} // namespace

LxdQryControlVerity::LxdQryControlVerity() = default;

LxdQryControlVerity::~LxdQryControlVerity() {
    // The collection list goes while every session is still open. Current sessions follow, then
    // the retired ones, newest first.
    m_collections.reset();
    for (std::uint32_t& session : m_sessions) {
        if (session) lxd::search::VdkCloseSession(session);
        session = 0;
    }
    for (auto it = m_retired.rbegin(); it != m_retired.rend(); ++it) lxd::search::VdkCloseSession(*it);
    m_retired.clear();
}

bool LxdQryControlVerity::Init(std::wstring engineFolder, std::wstring, LxdBookCompiler* compiler) {
    m_compiler = compiler;
    m_engineHome = engineFolder;
    AddDirSeparator(m_engineHome);
    m_engineHome += kEngineHomeName;
    m_narrowHome = WstringToPChar(m_engineHome);
    m_collections = std::make_unique<LxdCollectionList>(this);
    IsLanguageAvailable(Language(0));
    return true;
}

void LxdQryControlVerity::SetCompiler(LxdBookCompiler* compiler) { m_compiler = compiler; }

bool LxdQryControlVerity::OpenCollection(LxdBook* book) {
    // The handle is dropped here and the outcome is not reported; callers that need either use the
    // overload with three arguments.
    std::uint32_t scratch = 0;
    OpenCollection(book, false, scratch);
    return true;
}

bool LxdQryControlVerity::OpenCollection(LxdBook* book, bool create, std::uint32_t& collection) {
    collection = 0;
    return m_collections && book && m_collections->Open(book, create, collection);
}

bool LxdQryControlVerity::CloseCollection(LxdBook* book) {
    if (m_collections && book) m_collections->Close(book, book->GetSearchLanguage());
    return true;
}

// Adds the highlight line directly behind the first "allmedia" in the zone style file. Text that
// already has the line is left alone with true, so repeated calls insert it once. A missing
// folder, file or anchor gives false and writes nothing.
bool LxdQryControlVerity::FixStyleFile(LxdBook* book) {
    if (!book) return true; // no book, nothing to change
    eDriveType drive{};
    std::wstring path = LxdCollectionList::ExistingQryFolder(book, drive);
    if (path.empty()) return false;
    AddDirSeparator(path);
    path += L"Style";
    AddDirSeparator(path);
    path += L"Style.zon";
    std::wstring text;
    if (!FileExists(path) || !ReadFileToWstring(path, text)) return false;
    if (text.find(kHighlightLine) != std::wstring::npos) return true;
    const std::size_t anchor = text.find(kHighlightAnchor);
    if (anchor == std::wstring::npos) return false;
    text.insert(anchor + std::wcslen(kHighlightAnchor), kHighlightLine);
    MakeTableWritable(path);
    return WriteWstringToFile(path, text);
}

bool LxdQryControlVerity::IsLanguageAvailable(eSearchLanguage language) {
    return lxd::search::IsLocaleInstalled(language, m_engineHome);
}

bool LxdQryControlVerity::CheckSearchLanguage(eSearchLanguage language, std::wstring bookName) {
    if (IsLanguageAvailable(language)) return true;
    lxd::search::AddMissingLanguage(language, bookName);
    return false;
}

// Works in two ways: with `collect` it returns the gathered report and ignores `language`;
// otherwise `text` is the book name to note for that language, and the result is empty.
std::wstring LxdQryControlVerity::GetMissingLanguage(eSearchLanguage language, std::wstring& text, bool collect) {
    if (collect) return lxd::search::CollectMissingLanguages(text);
    lxd::search::AddMissingLanguage(language, text);
    return {};
}

// Id 1234 becomes "0000001234" followed by the briefcase suffix or the book's ISBN; without a book
// or its record the digits stand alone. The caller owns the array and must release it with
// delete[].
char* LxdQryControlVerity::MakeDocumentKey(LxdBook* book, std::uint32_t id) {
    char digits[kKeyDigits + 1];
    std::snprintf(digits, sizeof digits, "%010lu", static_cast<unsigned long>(id));
    std::string key = digits;
    if (dynamic_cast<LxdBriefCase*>(book))
        key += kBriefcaseKeySuffix;
    else if (LxdBookDO* record = book ? book->GetBookDO() : nullptr)
        key += WstringToPChar(record->GetISBN());
    char* out = new char[key.size() + 1];
    std::memcpy(out, key.c_str(), key.size() + 1);
    return out;
}

std::uint32_t LxdQryControlVerity::DocumentKeyToID(const char* key) {
    if (!key) return 0;
    std::uint32_t id = 0;
    // Stopping after ten digits keeps an ISBN that follows directly out of the number:
    // "0000001234978" still gives 1234. The terminator is no digit, so a shorter key ends the loop
    // too.
    for (std::size_t i = 0; i < kKeyDigits && key[i] >= '0' && key[i] <= '9'; ++i)
        id = id * 10u + static_cast<std::uint32_t>(key[i] - '0');
    return id;
}

// The context is the control that OpenSession put into the options. Without a compiler the message
// is dropped, so SetCompiler(nullptr) turns the relay off.
void LxdQryControlVerity::OnEngineMessage(void* context, const char* message) {
    auto* control = static_cast<LxdQryControlVerity*>(context);
    if (!control || !control->m_compiler || !message) return;
    if (IsDocumentProgressMessage(PCharToWstring(message))) control->m_compiler->DocumentProcessed();
}

const std::wstring& LxdQryControlVerity::GetEngineHome() const { return m_engineHome; }

std::uint32_t LxdQryControlVerity::GetSession(eSearchLanguage language) {
    const int slot = lxd::search::LanguageSlot(language);
    // True at counts 0, 128, 256 and so on, so the first request opens the first session. The
    // 16-bit count wraps from 32767 to -32768, also a multiple of 128, which keeps the rhythm.
    if (m_openCounts[slot] % kOpeningsPerSession == 0) {
        std::uint32_t fresh = 0;
        // On failure the slot and its count stay as they were, so the next request tries again.
        if (!OpenSession(Language(slot), fresh)) return 0;
        // The replaced session is not closed here; it stays open until the destructor.
        if (m_sessions[slot]) m_retired.push_back(m_sessions[slot]);
        m_sessions[slot] = fresh;
    }
    return m_sessions[slot];
}

void LxdQryControlVerity::CountOpening(eSearchLanguage language) {
    std::int16_t& count = m_openCounts[lxd::search::LanguageSlot(language)];
    count = static_cast<std::int16_t>(count + 1);
}

bool LxdQryControlVerity::OpenSession(eSearchLanguage language, std::uint32_t& session) {
    // A language that is not installed gets the locale of language 2 instead of failing.
    const std::string locale = lxd::search::LocaleName(IsLanguageAvailable(language) ? language : Language(2));
    VdkSessionOptions options{};
    options.engineHome = m_narrowHome.c_str();
    options.locale = locale.c_str();
    options.onMessage = &LxdQryControlVerity::OnEngineMessage;
    options.messageContext = this;
    VdkHandle opened = 0;
    if (lxd::search::VdkOpenSession(&opened, &options) != VDK_OK || !opened) return false;
    if (lxd::search::VdkRegisterGateway(opened, &lxd::search::SearchGateway()) != VDK_OK) {
        // A session without the gateway is closed at once, and `session` is written only after
        // both steps succeed.
        lxd::search::VdkCloseSession(opened);
        return false;
    }
    session = opened;
    return true;
}
