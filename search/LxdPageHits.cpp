// The framing of found words in a page, by the engine's word numbers.
#include "LxdPageHits.h"

#include "LxdQryHandlerVerity.h"
#include "LxdSearchFieldText.h"
#include "lxu/html_utils.h"
#include "media/LxdPageTexts.h"

namespace lxd::search {
namespace {

const std::wstring kTitleZone = L"<ST>";
const std::wstring kTitleZoneEnd = L"</ST>";

// The next word of `html` from `position`, which moves past it; the number `n` moves by the
// word's breaks and the word itself.
bool ReadWord(const std::wstring& html, std::size_t& position, std::size_t& start, std::size_t& length,
              std::uint32_t& n) {
    std::size_t next = 0;
    std::uint32_t breaks = 0;
    start = position;
    if (!LxuHTMLUtils::NextHtmlWord(html, start, length, next, breaks)) return false;
    position = next;
    n += breaks + 1;
    return true;
}

// Replaces the word [start, start + length) by its framed form; `position` moves by what was added.
void Frame(std::wstring& html, std::size_t start, std::size_t length, std::size_t& position) {
    html.replace(start, length,
                 LxuHTMLUtils::FrameWord(html.substr(start, length), page::SearchHit(), page::SearchHitEnd(), position));
}

} // namespace

void InsertHitHead(std::wstring& html, const std::wstring& name, bool titleQuery) {
    std::wstring head;
    LxdSearchFieldText().BuildMarkerZones(html, head);
    head += kTitleZone + (titleQuery ? std::wstring() : name) + kTitleZoneEnd;
    html.insert(0, head);
}

std::uint32_t FirstWordNumber(const std::wstring& name, bool inGallery) {
    std::uint32_t n = 1;
    if (!inGallery) return n;
    std::size_t position = 0, start = 0, length = 0;
    while (ReadWord(name, position, start, length, n)) {
    }
    return n + 1;
}

/* The walk keeps one position in the page and the number of the word read last. A hit ahead of
 * that number reads words until the number reaches it; the word read last is then framed when it
 * is the found word (words the page has and the document had not, or the other way round, shift
 * the numbers: such a word is left). A hit at or behind the number marks nothing. */
void FrameHits(std::wstring& html, const VdkHit* first, std::uint32_t count, std::uint32_t n) {
    const VdkHit* hit = first;
    std::uint32_t i = 0;
    if (hit && LxdQryHandlerVerity::IsWrappedHitText(hit->text)) {
        hit = hit->next;
        i = 1;
    }
    std::size_t position = 0, start = 0, length = 0;
    bool read = false;
    for (; hit && i < count; hit = hit->next, ++i) {
        if (hit->wordNumber <= n) continue;
        while (n < hit->wordNumber && (read = ReadWord(html, position, start, length, n))) {
        }
        if (!read) return; // the page ran out of words: no later hit finds one either
        if (LxuHTMLUtils::CheckFoundWord(html.substr(start, length), hit->text) == 0)
            Frame(html, start, length, position);
    }
}

void RemoveHitHead(std::wstring& html) {
    const std::size_t end = html.find(kTitleZoneEnd);
    if (end != std::wstring::npos) html.erase(0, end + kTitleZoneEnd.size());
}

bool FrameFirstWord(std::wstring& html) {
    std::size_t position = 0, start = 0, length = 0;
    std::uint32_t n = 0;
    if (!ReadWord(html, position, start, length, n)) return false;
    Frame(html, start, length, position);
    return true;
}

} // namespace lxd::search
