// The full-text handler's search run and its results: the context on the book's collection, one
// engine search per packet, and the results as objects of the book in the engine's order.
#include "LxdQryHandlerVerity.h"

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdFullTextStubs.h"
#include "LxdQryControlVerity.h"
#include "LxdQryPacket.h"
#include "LxdQueryDS.h"
#include "LxdTable.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"

#include <algorithm>
#include <cstring>

namespace vdk = lxd::search;

namespace {

// Session services after a search while it has counted no result yet.
constexpr int kExtraServices = 10;

} // namespace

// A null control falls back to the book's own. Without a book the object can still be made, but
// OpenContext then refuses and no query runs.
LxdQryHandlerVerity::LxdQryHandlerVerity(LxdBook* book, LxdQryControl* control)
    : LxdQryHandler(book), m_control(control ? control : (book ? book->GetQryControl() : nullptr)),
      m_library(book ? book->GetLibrary() : nullptr) {}

// The context is the handler's own and goes with it; the collection belongs to the control,
// which keeps it open for every handler of the book.
LxdQryHandlerVerity::~LxdQryHandlerVerity() {
    // The search is freed before the context it was started in is closed.
    FreeQuery();
    if (m_context) vdk::VdkCloseContext(m_context);
}

// Opens collection and context on first need and keeps both for later queries. `create` therefore
// matters only while the handler has no collection yet. A control of another class has no
// collections to offer, which gives false.
bool LxdQryHandlerVerity::OpenContext(bool create) {
    if (!m_collection) {
        auto* control = dynamic_cast<LxdQryControlVerity*>(m_control);
        if (!control || !m_book || !control->OpenCollection(m_book, create, m_collection)) return false;
    }
    if (!m_context) {
        VdkContextInfo info{};
        if (vdk::VdkOpenContext(m_collection, &info) != VDK_OK) return false;
        m_context = info.context;
    }
    return true;
}

bool LxdQryHandlerVerity::Open() { return true; }
bool LxdQryHandlerVerity::Close() { return true; }
bool LxdQryHandlerVerity::IsUsable() { return true; }

bool LxdQryHandlerVerity::RunQuery(LxdQryPacket& packet) {
    if (!OpenContext(false)) return false;
    // Old results go only once the context is open. If building the text fails after this, no
    // search is left and GetResult returns null.
    FreeQuery();
    std::wstring text;
    if (!BuildQueryText(packet, text)) return false;

    const std::string narrow = WstringToPChar(text);
    // The text lives in a member, so the pointer given to the engine stays valid after this method
    // returns.
    m_queryText = std::make_unique<char[]>(narrow.size() + 1);
    std::memcpy(m_queryText.get(), narrow.c_str(), narrow.size() + 1);

    // The media order wins over the ranking.
    std::string sort = m_sortField + " asc";
    // With sort field F the order is "MEDIA asc F asc", "Score desc F asc" or plain "F asc". Only
    // in the plain form does F ascend over the whole list, which GetByString builds on.
    if (packet.GetSortingOrder() == LXD_SORTING_BY_MEDIA_TYPE)
        sort = "MEDIA asc " + sort;
    else if (m_scoreRanking)
        sort = "Score desc " + sort;

    VdkSearchOptions options{};
    options.userData = m_book;
    options.query = m_queryText.get();
    options.mode = packet.GetNaturalLang() ? VDK_NATURAL_LANGUAGE : VDK_QUERY_LANGUAGE;
    const std::int32_t maxHits = packet.GetMaximumHits();
    // A maximum of 0 goes to the engine as -1; other values pass unchanged.
    options.maxHits = maxHits != 0 ? maxHits : -1;
    options.sort = sort.c_str();
    options.onDone = &LxdQryHandlerVerity::OnSearchDone;
    options.callbackContext = this;
    const VdkHandle collections[1] = {m_collection};
    options.collectionCount = 1;
    options.collections = collections;

    m_search = std::make_unique<std::uint32_t>(0);
    if (vdk::VdkSearch(m_context, &options, m_search.get()) != VDK_OK) {
        // A null `m_search` is how the other methods know that there is no search, so a failed
        // start must not leave the holder behind.
        m_search.reset();
        m_queryName.clear();
        return false;
    }
    VdkStatus served = vdk::VdkServiceSession(m_context);
    DWORD done = 0, progress = 0;
    // Stops at the first counted result, at a failing service or after ten more rounds. A search
    // that still has no result is not an error.
    for (int round = 0; round < kExtraServices && served == VDK_OK && GetNumOfResults(done, progress) == 0; ++round)
        served = vdk::VdkServiceSession(m_context);
    // The loop may end right after a service, before counting again; this brings the stored count
    // up to date.
    GetNumOfResults(done, progress);
    return true;
}

bool LxdQryHandlerVerity::FreeQuery() {
    if (m_search) {
        vdk::VdkFreeSearch(*m_search);
        m_search.reset();
    }
    m_searchDone = false;
    m_queryName.clear();
    // -1 means not counted yet, as opposed to a known 0. GetLastResult passes it on as the number,
    // which GetResult refuses as below 1.
    m_resultCount = -1;
    return true;
}

LxdDO* LxdQryHandlerVerity::GetFirstResult(BYTE& score) { return GetResult(1, score); }
// Stepping past either end returns null and keeps the place: from result 1, the previous number is
// 0 and is refused before the place changes.
LxdDO* LxdQryHandlerVerity::GetNextResult(BYTE& score) { return GetResult(std::int32_t(m_currentResult) + 1, score); }
LxdDO* LxdQryHandlerVerity::GetPreviousResult(BYTE& score) { return GetResult(std::int32_t(m_currentResult) - 1, score); }
LxdDO* LxdQryHandlerVerity::GetLastResult(BYTE& score) { return GetResult(m_resultCount, score); }

LxdDO* LxdQryHandlerVerity::GetResult(std::int32_t n, BYTE& score) {
    if (!m_search || m_resultCount == 0 || n < 1) return nullptr;
    std::uint32_t docId = 0;
    std::uint8_t engineScore = 0;
    // Results are numbered from 1 here and from 0 in the engine, so result 1 asks for index 0.
    if (vdk::VdkGetResult(*m_search, std::uint32_t(n - 1), &docId, &engineScore) != VDK_OK) return nullptr;
    // The place moves before the document is looked up, so a result whose lookup fails does not
    // stop the next step from going on.
    m_currentResult = DWORD(n);
    // Saturating: a wrapped score would put a top result below the weakest ones.
    score = m_scoreRanking ? BYTE(std::min<unsigned>(255u, unsigned(engineScore) + m_scoreOffset)) : BYTE(0);

    VdkDocRequest request{docId, nullptr};
    VdkDocInfo* info = nullptr;
    if (vdk::VdkGetDocInfo(m_context, &request, &info) != VDK_OK || !info) return nullptr;
    // The id is read before the info that holds the key is freed.
    const DWORD id = info->key ? LxdQryControlVerity::DocumentKeyToID(info->key) : 0;
    vdk::VdkFreeDocInfo(info);

    // Without an owning supplier (a compiler's own handler) the object comes from the book's
    // tree, as the book's tree supplier makes it.
    if (!m_owner) return m_book ? m_book->CreateDObyID(id) : nullptr;
    LxdLocalMOID key(id);
    return m_owner->GetDO(key);
}

DWORD LxdQryHandlerVerity::GetNumOfResults(DWORD& done, DWORD& progress) {
    // The early returns leave `done` and `progress` untouched, so callers should set them first.
    if (!m_search) return 0;
    VdkSearchInfo* info = nullptr;
    if (vdk::VdkGetSearchInfo(*m_search, &info) != VDK_OK || !info) return 0;
    // Only retained results can be fetched: with 500 found and 200 retained the count is 200.
    m_resultCount = std::int32_t(std::min(info->found, info->retained));
    done = info->done;
    if (m_searchDone) {
        m_progress = std::max<DWORD>(m_progress, info->done);
    } else if (info->total != 0) {
        // Progress runs in thousandths, 50 of 200 giving 250, and never falls back. The 64-bit
        // factor keeps large counts from overflowing.
        m_progress = std::max<DWORD>(m_progress, DWORD(1000ull * info->done / info->total));
    }
    progress = m_progress;
    vdk::VdkFreeSearchInfo(info);
    return DWORD(m_resultCount);
}

// Reads the sort field of a result without moving the current place, so the probes of GetByString
// do not disturb stepping.
bool LxdQryHandlerVerity::GetResultField(std::int32_t n, std::wstring& text) {
    if (!m_search || n < 1) return false;
    std::uint32_t docId = 0;
    std::uint8_t engineScore = 0;
    if (vdk::VdkGetResult(*m_search, std::uint32_t(n - 1), &docId, &engineScore) != VDK_OK) return false;
    VdkResultFieldRequest request{docId, m_sortField.c_str()};
    VdkFieldValue* value = nullptr;
    if (vdk::VdkGetResultField(m_context, &request, &value) != VDK_OK || !value) return false;
    text.clear();
    if (value->text) PCharToWstring(text, value->text, value->length);
    vdk::VdkFreeResultField(value);
    return true;
}

DWORD LxdQryHandlerVerity::GetPosition() { return m_currentResult; }

// A bisection over the results, which the engine sorted by the sort field: the first result
// whose field is not below the text.
LxdDO* LxdQryHandlerVerity::GetByString(const std::wstring& text, DWORD low, DWORD high, bool toEnd, BYTE& score) {
    DWORD done = 0, progress = 0;
    const DWORD count = GetNumOfResults(done, progress);
    if (count == 0) return nullptr;
    std::wstring key = text;
    CleanString(key, 255);
    // Zero bounds mean the whole list, and a high bound beyond the count is cut to it.
    if (low == 0) low = 1;
    if (high == 0 || high > count) high = count;
    if (low > high) return nullptr;

    std::wstring field;
    if (!GetResultField(std::int32_t(low), field)) return nullptr;
    if (key <= field) return GetResult(std::int32_t(low), score);
    if (!GetResultField(std::int32_t(high), field)) return nullptr;
    // The text lies behind the whole range: `toEnd` settles for the last result, otherwise nothing
    // matches.
    if (key > field) return toEnd ? GetResult(std::int32_t(high), score) : nullptr;
    // Invariant: field(low) < key <= field(high).
    while (low + 1 < high) {
        // With fields A, C, E, G and key D, the bounds 1 and 4 give mid 2, where C is below D, so
        // low becomes 2. Then mid 3 holds E, high becomes 3, and result 3 is returned.
        const DWORD mid = low + (high - low) / 2;
        if (!GetResultField(std::int32_t(mid), field)) return nullptr;
        if (key > field)
            low = mid;
        else
            high = mid;
    }
    return GetResult(std::int32_t(high), score);
}

// Only sets the flag that GetNumOfResults reads; the context is the handler that RunQuery passed
// in the options.
std::int16_t LxdQryHandlerVerity::OnSearchDone(void* context, std::uint32_t) {
    if (auto* handler = static_cast<LxdQryHandlerVerity*>(context)) handler->m_searchDone = true;
    return 0;
}
