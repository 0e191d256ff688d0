// The query result supplier: one handler per packet, of the book's query engine (or media query
// engine for a media search), over the supplier's own table (the book's tree table, lent and
// never given away). Results are new media objects of the caller's, each given its score, the
// packet's sort order and the handler that found it.
#include "LxdQueryDS.h"

#include "LxdBook.h"
#include "LxdFactory.h"
#include "LxdQryHandler.h"
#include "LxdTable.h"

LxdQueryDS::LxdQueryDS(eDSType kind, LxdBook* book) : LxdListDS(kind), m_book(book) {}

// The handler goes before the base deletes the table it was lent.
LxdQueryDS::~LxdQueryDS() { m_handler.reset(); }

LxdQryHandler* LxdQueryDS::GetQryHandler() const { return m_handler.get(); }

bool LxdQueryDS::SetQueryPacket(LxdQryPacket& packet) {
    m_ready = false;
    if (!m_book) {
        m_handler.reset();
        return false;
    }
    const eQueryEngineType engine =
        packet.GetMediaSearch() ? m_book->GetMediaQueryEngineType() : m_book->GetQueryEngineType();
    // The new handler is made before the old one goes, so that it never takes the old one's
    // address: a result found earlier asks the search control by that address whether its
    // handler still lives.
    std::unique_ptr<LxdQryHandler> next(LxdFactory().CreateQryHandler(engine, m_book, nullptr));
    m_handler = std::move(next);
    if (!m_handler) return false;
    m_handler->SetQueryDS(this);
    m_handler->SetTable(m_table.get(), false);
    if (!m_handler->Open()) return false;
    m_sortingOrder = packet.GetSortingOrder();
    m_ready = m_handler->RunQuery(packet);
    return m_ready;
}

bool LxdQueryDS::InitDO(LxdDO* object, BYTE score) {
    auto* media = dynamic_cast<LxdMediaDO*>(object);
    if (!media) return false;
    media->SetScore(score);
    media->SetSortingOrder(m_sortingOrder);
    media->SetQryHandler(m_handler.get());
    return true;
}

LxdDO* LxdQueryDS::Initialised(LxdDO* object, BYTE score) {
    if (object) InitDO(object, score);
    return object;
}

bool LxdQueryDS::SaveDO(LxdDO*) { return false; }
bool LxdQueryDS::Delete(LxdDO&) { return false; }

LxdDO* LxdQueryDS::GetNext(LxdDO&) {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetNextResult(score);
    return Initialised(object, score);
}

LxdDO* LxdQueryDS::GetPrevious(LxdDO&) {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetPreviousResult(score);
    return Initialised(object, score);
}

LxdDO* LxdQueryDS::GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetByString(text, first, last, toLast, score);
    return Initialised(object, score);
}

LxdDO* LxdQueryDS::GetByNumber(std::int32_t n) {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetResult(n, score);
    return Initialised(object, score);
}

LxdDO* LxdQueryDS::GetStart() {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetFirstResult(score);
    return Initialised(object, score);
}

LxdDO* LxdQueryDS::GetEnd() {
    if (!m_ready) return nullptr;
    BYTE score = 0;
    LxdDO* object = m_handler->GetLastResult(score);
    return Initialised(object, score);
}

DWORD LxdQueryDS::GetNumOfResults(DWORD& done, DWORD& progress) {
    if (!m_ready) return done = progress = 0;
    return m_handler->GetNumOfResults(done, progress);
}

DWORD LxdQueryDS::GetPosition() { return m_ready ? m_handler->GetPosition() : 0; }

LxdDO* LxdQueryDS::ResultOfLastIteration(eIterationResult result, LxdDO* object) {
    return m_ready ? m_handler->ResultOfLastIteration(result, object) : nullptr;
}

bool LxdQueryDS::SupportsIterating() { return m_ready && m_handler->SupportsIterating(); }

LxdDO* LxdQueryDS::DoIteration() { return m_ready ? m_handler->DoIteration() : nullptr; }

/*
 * The results stand in order of score, highest first, and among equal scores in ascending order
 * of their normalised lower-case names (compared code unit by code unit, a prefix first). A
 * target of score 0 is found by its name alone. Otherwise the range first..last (0: from 1, to
 * the result count) is halved on that key, and the answer is the first result that does not
 * stand before the target.
 */
LxdDO* LxdQueryDS::TryToGetByDO(LxdDO* target, DWORD first, DWORD last) {
    auto* media = dynamic_cast<LxdMediaDO*>(target);
    if (!media || !m_ready) return nullptr;
    const BYTE score = media->GetScore();
    if (score == 0) return GetByString(media->GetName(0, false), first, last, true);
    const std::wstring name = media->GetNormalizedLowerCaseName();
    // Whether a result stands before the target.
    auto before = [&](std::int32_t n, bool& found) {
        BYTE theirs = 0;
        std::unique_ptr<LxdDO> result(m_handler->GetResult(n, theirs));
        found = result != nullptr;
        if (!result) return false;
        return theirs > score || (theirs == score && result->GetNormalizedLowerCaseName() < name);
    };
    std::int32_t low = first ? std::int32_t(first) : 1;
    bool found = false;
    if (!before(low, found)) return found ? GetByNumber(low) : nullptr;
    DWORD done = 0, progress = 0;
    std::int32_t high = last ? std::int32_t(last) : std::int32_t(m_handler->GetNumOfResults(done, progress));
    while (low + 1 < high) {
        const std::int32_t middle = (low + high) / 2;
        if (before(middle, found))
            low = middle;
        else
            high = middle;
    }
    return GetByNumber(high);
}

LxdDO* LxdQueryDS::GetByDO(LxdDO* target, DWORD first, DWORD last) {
    std::unique_ptr<LxdDO> result(TryToGetByDO(target, first, last));
    if (!result) return nullptr;
    if (target->IsSameDO(*result) || result->Compare(*target, false) != LXD_CMP_EQUAL) return result.release();
    // Results that tie with the target in score and name: the target itself when it is one of
    // them, else the first of them.
    std::int32_t position = std::int32_t(GetPosition());
    for (std::unique_ptr<LxdDO> next(GetNext(*result)); next; next.reset(GetNext(*result))) {
        if (target->IsSameDO(*next)) return next.release();
        if (next->Compare(*target, false) != LXD_CMP_EQUAL) break;
    }
    std::unique_ptr<LxdDO> back(GetByNumber(position));
    for (std::unique_ptr<LxdDO> previous(GetPrevious(*result)); previous; previous.reset(GetPrevious(*result))) {
        if (target->IsSameDO(*previous)) return previous.release();
        if (previous->Compare(*target, false) != LXD_CMP_EQUAL) break;
        position = std::int32_t(GetPosition());
    }
    return GetByNumber(position);
}
