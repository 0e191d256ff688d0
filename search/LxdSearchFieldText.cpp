// The field texts of the document gateway and the builders of the zone-tagged document.
#include "LxdSearchFieldText.h"

#include "LxdLQMediaDO.h"
#include "LxdUrlMediaDO.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "lxu/date.h"
#include "lxu/files.h"
#include "lxu/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Turns a media object into the bytes a full-text engine indexes. Prepare builds one field as wide
// text and narrows it, and Read and ReadNext then copy ranges of that result. For an article, the
// markers are first cut out of the HTML and become zones in the head, and what is left becomes the
// body. Zone names, wrapping and date format must stay in step with the query builder, which asks
// for the same forms.
constexpr const wchar_t* kWrap = L"XXX";
constexpr const wchar_t* kDateMark = L"(date)";
// The largest signed 32-bit value, kept unsigned so that adding a year to it does not overflow.
constexpr std::uint32_t kEraBase = 2147483647u;

std::wstring Cropped(std::wstring text) {
    CleanString(text, Get_const_CS_CROP());
    return text;
}

} // namespace

LxdSearchFieldText::LxdSearchFieldText(LxdMediaDO* media) : m_media(media) {
    m_binderItem = dynamic_cast<LxdUrlMediaDO*>(media);
    if (!m_binderItem) m_article = dynamic_cast<LxdLQMediaDO*>(media);
}

bool LxdSearchFieldText::Prepare(int index) {
    // A second call ignores its index: the first choice holds for the life of the object.
    if (m_prepared) return m_field != kNone;
    m_field = index >= 0 && index + 1 <= 3 ? static_cast<Field>(index + 1) : kNone;
    std::wstring text;
    bool made = true;
    switch (m_field) {
    case kTitle:
        if (m_binderItem)
            text = m_binderItem->GetNormalizedLowerCaseName();
        else if (m_article)
            text = m_article->GetNormalizedDiplayName();
        break;
    case kMedia:
        if (m_media) text = std::to_wstring(m_media->GetMediaType() & 0xFF);
        break;
    case kText:
        if (m_binderItem) {
            std::wstring pages;
            AddFilesOfTypeToWstring(m_binderItem->GetURL(false, false), L"htm", pages);
            // Tags go before the media zones are put in front, because the same cleaning
            // afterwards would strip the zone tags too.
            CleanString(pages, Get_const_CS_HTML_TAGS());
            text = BuildPlainDocument(pages);
        } else if (m_article) {
            std::wstring html;
            m_article->ReadHtml(html);
            text = BuildArticleDocument(std::move(html));
        }
        break;
    default:
        made = false;
        break;
    }
    // From here on, lengths and offsets count bytes of the narrow text, not wide characters.
    m_text = WstringToPChar(text);
    m_prepared = true;
    return made;
}

std::uint32_t LxdSearchFieldText::Read(char* buffer, std::uint32_t n, std::uint32_t offset) const {
    const std::uint32_t length = GetLength();
    // Testing the offset first keeps length - offset from wrapping below zero. With 10 bytes,
    // offset 8 and n 5, the copy is 2 bytes.
    if (!buffer || offset >= length) return 0;
    const std::uint32_t count = std::min(n, length - offset);
    std::memcpy(buffer, m_text.data() + offset, count);
    return count;
}

std::uint32_t LxdSearchFieldText::ReadNext(char* buffer, std::uint32_t n) {
    const std::uint32_t count = Read(buffer, n, m_position);
    m_position += count;
    return count;
}

std::wstring LxdSearchFieldText::BuildArticleDocument(std::wstring html) {
    std::wstring head = L"<HTML><HEAD>";
    // Must run before the body is joined on, since it shortens html in place.
    BuildMarkerZones(html, head);
    head += BuildMediaZones();
    head += L"</HEAD><BODY>";
    // The name comes ahead of the page's own words, so it shifts their word numbers; MarkHits
    // passes the name to FirstWordNumber for that reason.
    if (m_media) head += m_media->GetHtmlName(0);
    head += L" ";
    return head + html + L"</BODY></HTML>";
}

// Each early return keeps the zones already appended and leaves the rest of html as it is. An
// ordinary comment such as "<!-- a --><p id=b>" ends the scan, because the text up to the "="
// holds a ">".
void LxdSearchFieldText::BuildMarkerZones(std::wstring& html, std::wstring& out) {
    std::size_t start = html.find(L"<!");
    while (start != std::wstring::npos) {
        const std::size_t equals = html.find(L'=', start + 2);
        if (equals == std::wstring::npos) return;
        const std::wstring name = WstrToLower(html.substr(start + 2, equals - start - 2));
        if (name == L"embedded" || name.find(L'>') != std::wstring::npos) return;
        const std::size_t dateAt = name.find(kDateMark);
        const bool plain = IsOneWord(name);
        if (!plain && dateAt == std::wstring::npos) return;
        const std::size_t end = html.find(L'>', equals + 1);
        if (end == std::wstring::npos) return;
        const std::wstring value = html.substr(equals + 1, end - equals - 1);
        if (plain)
            out += L"<" + name + L">" + BuildZoneValue(value, L";") + L"</" + name + L">";
        else
            out += BuildDateZone(name, dateAt, value);
        // After the erase, start is the place just behind the removed marker, so a marker that
        // follows directly is still found.
        html.erase(start, end - start + 1);
        start = html.find(L"<!", start);
    }
}

std::wstring LxdSearchFieldText::BuildMediaZones() {
    if (!m_media) return {};
    std::wstring zones = L"<MEDIA>" + std::wstring(kWrap) + std::to_wstring(m_media->GetMediaType() & 0xFF) +
                         kWrap + L"</MEDIA>";
    // A media query without a value asks for exactly this wrapped "true" in ALLMEDIA. The ST zone
    // below carries its name unwrapped.
    if (m_media->AppearsInMediaGallery())
        zones += L"<ALLMEDIA>" + std::wstring(kWrap) + L"true" + kWrap + L"</ALLMEDIA>";
    zones += L"<ST>" + m_media->GetNormalizedName() + L"</ST>";
    return zones;
}

std::wstring LxdSearchFieldText::BuildPlainDocument(const std::wstring& text) { return BuildMediaZones() + text; }

// The value is split before it is cleaned, as cleaning punctuation first could remove the
// separators. "Smith;;Jones" gives "XXXSmithXXX;XXXXXX;XXXJonesXXX", while a trailing separator
// adds no empty piece. An empty separator makes the whole value one piece.
std::wstring LxdSearchFieldText::BuildZoneValue(const std::wstring& value, const std::wstring& separator) {
    std::wstring out;
    const unsigned short mask = Get_const_CS_APOSTROPHE() | Get_const_CS_PUNCTUATION() | Get_const_CS_CROP();
    std::size_t from = 0;
    while (from < value.size()) {
        const std::size_t cut = separator.empty() ? std::wstring::npos : value.find(separator, from);
        std::wstring piece = value.substr(from, cut == std::wstring::npos ? std::wstring::npos : cut - from);
        CleanString(piece, mask);
        out += kWrap + piece + kWrap;
        if (cut == std::wstring::npos) break;
        out += separator;
        from = cut + separator.size();
    }
    return out;
}

std::wstring LxdSearchFieldText::BuildDateZone(const std::wstring& name, std::size_t at, const std::wstring& value) {
    const std::wstring base = Cropped(name.substr(0, std::min(at, name.size())));
    const std::size_t bar = value.find(L'|');
    // The caller erases the marker even when this gives no zone.
    if (bar == std::wstring::npos) return {};
    // Missing parts of a date are filled towards the start for the first date and towards the end
    // for the second, so the zone spans the whole period that the query's overlap test compares.
    const LxuDate start = ParseZoneDate(value.substr(0, bar), LXU_FILL_IN_START);
    const LxuDate end = ParseZoneDate(value.substr(bar + 1), LXU_FILL_IN_END);
    return L"<" + base + L"Start>" + FormatZoneDate(start, 1) + L"</" + base + L"Start>" + L"<" + base + L"End>" +
           FormatZoneDate(end, 1) + L"</" + base + L"End>";
}

LxuDate LxdSearchFieldText::ParseZoneDate(const std::wstring& text, eFillInValue fillIn) {
    const std::wstring cropped = Cropped(text);
    LxuDate date;
    // Cropping comes first so that a blank before the minus sign does not hide it.
    if (!cropped.empty() && cropped[0] == L'-')
        date.SetDate(cropped.substr(1), false, true, true, fillIn);
    else
        date.SetDate(cropped, false, false, true, fillIn);
    return date;
}

std::wstring LxdSearchFieldText::FormatZoneDate(const LxuDate& date, int mode) {
    wchar_t text[40];
    if (mode == 2) {
        // The same month and day form ends the mode 1 text, so a day-of-year query can find it
        // there as a substring.
        std::swprintf(text, 40, L"M%02dD%02d", static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()));
        return text;
    }
    const std::uint32_t year = static_cast<std::uint32_t>(date.GetYear());
    // Year 44 before the common era gives 2147483603 and year 100 gives 2147483547, so the earlier
    // year sorts first. Both eras fill ten digits, which text comparison relies on.
    const std::uint32_t counted = date.IsBeforeCommonEra() ? kEraBase - year : kEraBase + year;
    std::swprintf(text, 40, L"%010luM%02uD%02u", static_cast<unsigned long>(counted),
                  static_cast<unsigned>(date.GetMonth()), static_cast<unsigned>(date.GetDay()));
    return text;
}
