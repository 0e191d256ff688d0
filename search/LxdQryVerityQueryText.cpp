// The query packet as one text of the engine's query language, over the zones the document
// gateway writes: "TITLE" and "ST" the article's name, "MEDIA" its media type, "ALLMEDIA" the
// gallery flag, and a zone per marker of the article (a date zone as its "Start" and "End"
// parts). Zone values are wrapped in "XXX" on both sides, so that a query can ask for a whole
// value.
//
// Every value the text embeds is cleaned and then loses the characters that the query language
// reads as syntax (see DropSyntax): a value can never open or close a bracket, a quotation or an
// operator of its own. The operators, brackets and quotation marks the builder writes itself are
// added around the cleaned values only.
#include "LxdQryHandlerVerity.h"

#include "LxdBook.h"
#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdQryDateDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryPacket.h"
#include "LxdQryTypeDO.h"
#include "LxdSearchFieldText.h"
#include "LxdUserPreferences.h"
#include "lxu/clean.h"
#include "lxu/text.h"

#include <string>
#include <string_view>

namespace {

const std::wstring kWrap = L"XXX";

// Removes the characters the query language reads as brackets, joiners, quotation marks,
// operators, comparisons and weights.
void DropSyntax(std::wstring& value) {
    std::erase_if(value, [](wchar_t c) { return std::wstring_view(L"<>(),\"[]=").find(c) != std::wstring_view::npos; });
}

// A zone value as a phrase: the cleaning keeps words and blanks only.
std::wstring CleanedZoneValue(std::wstring value) {
    CleanString(value, Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_PUNCTUATION() | Get_const_CS_CROP() |
                           Get_const_CS_HTML_CHARACTER_ENTITIES() | Get_const_CS_EXTENDED() |
                           Get_const_CS_APOSTROPHE());
    DropSyntax(value);
    return value;
}

// Typed words: punctuation becomes a blank, periods inside numbers and abbreviations stay.
std::wstring CleanedFreeText(std::wstring value, bool htmlTags) {
    unsigned short mask = Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_CROP() |
                          Get_const_CS_HTML_CHARACTER_ENTITIES() | Get_const_CS_PUNCTUATION_TO_SPACE() |
                          Get_const_CS_EXTENDED() | Get_const_CS_LEAVE_INTERNAL_PERIODS() | Get_const_CS_APOSTROPHE();
    if (htmlTags) mask |= Get_const_CS_HTML_TAGS();
    CleanString(value, mask);
    DropSyntax(value);
    return value;
}

std::wstring WordOperator(eSearchMethod method) {
    switch (static_cast<int>(method)) {
    case 2: return L"<CASE>";
    case 3: return L"<SOUNDEX>";
    case 4: return L"<THESAURUS>";
    case 5: return L"<STEM>";
    default: return L"<WORD>";
    }
}

// The words of one word-search item combined by the packet's settings (and, when ranked, the
// reader's preferences, when there are any).
std::wstring WordSearch(std::wstring s, LxdQryPacket& packet, LxdUserPreferences* prefs) {
    std::wstring prefix, joiner, wrapper;
    const int words = static_cast<int>(packet.GetMultipleSearchWords());
    const bool operators = LxdQryHandlerVerity::ContainsOperatorWord(s);
    const bool oneWord = IsOneWord(s);
    if (static_cast<int>(packet.GetSortingOrder()) == 2 && !operators) {
        if (words == 1)
            wrapper += L"<MANY>";
        else if (oneWord)
            prefix += L"<MANY>";
        else if (const int method = prefs ? static_cast<int>(prefs->GetScoreMethod()) : 2; method != 2)
            joiner = method == 3 ? L"<NEAR>" : method == 1 ? L"<ACCRUE>" : L"";
        else {
            prefix += L"<MANY>";
            joiner = L"<AND> ";
        }
    }
    std::wstring m = WordOperator(packet.GetSearchMethod());
    if (!oneWord && !operators) {
        const bool ranked = joiner == L"<ACCRUE>" || joiner == L"<NEAR>";
        auto group = [&](const wchar_t* unit) {
            if (ranked) wrapper += L"<MANY>";
            wrapper += unit;
            joiner = L",";
        };
        switch (words) {
        case 1:
            wrapper += L"<PHRASE>";
            if (m == L"<CASE>") m = L"<WORD>";
            break;
        case 2: group(L"<ORDER><SENTENCE>"); break;
        case 3: group(L"<SENTENCE>"); break;
        case 4: group(L"<ORDER><PARAGRAPH>"); break;
        case 5: group(L"<PARAGRAPH>"); break;
        case 6:
            if (joiner != L"<ACCRUE>") joiner = L"<AND> ";
            break;
        default: break;
        }
    }
    prefix += m;
    LxdQryHandlerVerity::PrefixWords(s, prefix);
    if (!joiner.empty()) LxdQryHandlerVerity::JoinWords(s, joiner);
    if (!wrapper.empty()) s = wrapper + L"(" + s + L")";
    return s;
}

} // namespace

bool LxdQryHandlerVerity::BuildQueryText(LxdQryPacket& packet, std::wstring& text) {
    m_scoreRanking = false;
    m_exactTitle = false;
    m_scoreOffset = 0;
    if (!m_library && m_book) m_library = m_book->GetLibrary();

    if (packet.GetNaturalLang()) {
        // One "TEXT" item with a value, read as words by the engine's natural-language mode.
        LxdQryData* item = packet.GetNumItems() == 1 ? packet.GetFirst() : nullptr;
        LxdQryTypeDO* type = item ? item->GetQryTypeDO() : nullptr;
        if (!type || type->GetQueryName() != L"TEXT" || !item->GetQryDO()) return false;
        m_queryName = type->GetQueryName();
        m_impType = type->GetQueryImpType();
        text = CleanedFreeText(item->GetQryDO()->GetQueryData(), true);
        m_scoreRanking = true;
        return true;
    }

    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    for (LxdQryData* item = packet.GetFirst(); item; item = packet.GetNext()) {
        LxdQryTypeDO* type = item->GetQryTypeDO();
        if (!type) return false;
        LxdDO* value = item->GetQryDO();

        if (item->GetConnection() == '|')
            text += L"<OR> ";
        else if (item->GetConnection() == '&')
            text += L"<AND> ";
        if (item->GetNot()) text += L"<NOT> ";
        text += L"(";
        if (item->GetBracket() == LXD_BRACKET_OPEN) text += L"(";

        m_queryName = type->GetQueryName();
        m_impType = type->GetQueryImpType();
        if (m_queryName == L"TEXT" && static_cast<int>(packet.GetSortingOrder()) == 2) m_scoreRanking = true;

        std::wstring body;
        if (m_queryName == L"MEDIA" && !value) {
            body = kWrap + L"true" + kWrap + L"<IN>ALLMEDIA";
        } else if (!value) {
            return false;
        } else if (m_impType == LXD_QRY_IMP_ID || m_impType == LXD_QRY_IMP_FAST_ID) {
            auto* id = dynamic_cast<LxdQryIDDO*>(value);
            if (!id) return false;
            body = kWrap + std::to_wstring(id->GetQueryID() & 0xFF) + kWrap + L"<IN>" + m_queryName;
        } else if (m_impType == LXD_QRY_IMP_FIXED) {
            std::wstring fixed = value->GetQueryData();
            DropSyntax(fixed);
            body = kWrap + fixed + kWrap + L"<IN>" + m_queryName;
        } else if (m_impType == LXD_QRY_IMP_DATE) {
            body = BuildDateQueryText(m_queryName, dynamic_cast<LxdQryDateDO*>(value));
            if (body.empty()) return false;
        } else if (m_queryName == L"TITLE" && packet.GetExactMatch()) {
            std::wstring title;
            if (m_impType == LXD_QRY_IMP_TITLE) {
                title = CleanedFreeText(value->GetQueryData(), false);
                if (!CheckFreeText(title)) return false;
                // The title's own quotation marks make every word literal: the marks the check
                // put around a lone operator word would end them early.
                std::erase(title, L'"');
            } else {
                title = CleanedZoneValue(value->GetQueryData());
            }
            TranslateOperators(title);
            m_exactTitle = true;
            body = L"(TITLE<STARTS>\"" + title + L" -\")";
        } else if (m_queryName == L"TEXT" || m_impType == LXD_QRY_IMP_TITLE) {
            std::wstring s = CleanedFreeText(value->GetQueryData(), false);
            if (!CheckFreeText(s)) return false;
            TranslateOperators(s);
            body = WordSearch(s, packet, prefs);
            if (m_impType == LXD_QRY_IMP_TITLE)
                body = L"(" + body + L")<IN>" + (m_queryName == L"TITLE" ? m_titleZone : m_queryName);
        } else {
            body = L"(" + kWrap + CleanedZoneValue(value->GetQueryData()) + kWrap + L")<IN>" + m_queryName;
        }
        text += body;

        text += L")";
        if (item->GetBracket() == LXD_BRACKET_CLOSE) text += L")";
    }

    // Ranked text: a match weighs 86, and 99 in the name of a text article.
    if (m_scoreRanking && m_queryName == L"TEXT") {
        text = L"[86](" + text + L") <OR> [99](((" + text + L")<IN>" + m_titleZone + L") <AND> (" + kWrap + L"9" +
               kWrap + L"<IN>MEDIA))";
        m_scoreOffset = 13;
    }
    return true;
}

std::wstring LxdQryHandlerVerity::BuildDateQueryText(const std::wstring& zone, LxdQryDateDO* value) {
    eQryDateType kind = LXD_DATE_NONE;
    LxuDate* from = nullptr;
    LxuDate* to = nullptr;
    if (!value || !value->GetDate(kind, from, to) || !from) return {};
    auto d = [](const LxuDate* date) { return LxdSearchFieldText::FormatZoneDate(*date, 1); };
    switch (kind) {
    case LXD_DATE_RANGE:
        if (!to) return {};
        return L"((" + zone + L"Start<=" + d(to) + L") <AND> (" + zone + L"End>=" + d(from) + L"))";
    case LXD_DATE_DAY_OF_YEAR: {
        const std::wstring md = LxdSearchFieldText::FormatZoneDate(*from, 2);
        return L"(" + zone + L"Start<SUBSTRING>" + md + L") <AND> (" + zone + L"End<SUBSTRING>" + md + L")";
    }
    case LXD_DATE_ONE:
        return L"(" + zone + L"Start<=" + d(from) + L") <AND> (" + zone + L"End>=" + d(from) + L")";
    default: return {};
    }
}
