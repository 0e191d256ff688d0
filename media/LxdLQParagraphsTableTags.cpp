// The article's tag finders (a tag written wholly in lower or wholly in upper case) and the
// book's decoration of the tables of an article's text.
#include "LxdBook.h"
#include "LxdLQMediaDO.h"

#include "lxu/text.h"
#include "lxu/codepage.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr auto npos = std::wstring::npos;

// The smaller of two positions, npos standing for none.
unsigned long Earlier(unsigned long a, unsigned long b) { return a < b ? a : b; }
// The larger of two positions found backwards, npos standing for none.
unsigned long Later(unsigned long a, unsigned long b) {
    if (a == npos) return b;
    if (b == npos) return a;
    return a > b ? a : b;
}

// The type marker with blanks around its "=".
const std::wstring& SpacedTypeAttr() {
    static const std::wstring value = L"TYPE = ";
    return value;
}

} // namespace

unsigned long LxdLQMediaDO::FindTag(const std::wstring& text, const std::wstring& tag, unsigned long from) {
    return Earlier(text.find(WstrToLower(tag), from), text.find(WstrToUpper(tag), from));
}

unsigned long LxdLQMediaDO::RFindTag(const std::wstring& text, const std::wstring& tag, unsigned long from) {
    return Later(ReverseFind(text, WstrToLower(tag), from), ReverseFind(text, WstrToUpper(tag), from));
}

unsigned long LxdLQMediaDO::FindNextTableTag(std::wstring& text, unsigned long from) {
    return FindTag(text, lxd::page::TableOpen(), from);
}

unsigned long LxdLQMediaDO::FindNextTableEndTag(std::wstring& text, unsigned long from) {
    return FindTag(text, lxd::page::TableEnd(), from);
}

unsigned long LxdLQMediaDO::FindNextTypeMarker(std::wstring& text, unsigned long from) {
    return Earlier(FindTag(text, lxd::page::TypeAttr(), from), FindTag(text, SpacedTypeAttr(), from));
}

std::wstring LxdLQMediaDO::GetTableAttibutesByType(std::wstring& text, unsigned long markerPos, unsigned long tagEnd,
                                                   unsigned long& valueEnd) {
    // The name follows the "=" of the marker and the blanks after it ("TYPE=x", "TYPE = x").
    unsigned long nameStart = text.find(L'=', markerPos);
    nameStart = nameStart == npos ? tagEnd : nameStart + 1;
    while (nameStart < tagEnd && text[nameStart] == L' ') ++nameStart;
    if (nameStart > tagEnd) nameStart = tagEnd;
    valueEnd = text.find(L' ', nameStart);
    if (valueEnd == npos || valueEnd > tagEnd) valueEnd = tagEnd;
    std::wstring type = text.substr(nameStart, valueEnd - nameStart);
    std::wstring attributes;
    if (m_book) m_book->GetTableAttibutesByType(type, attributes);
    return attributes;
}

bool LxdLQMediaDO::EditTablesAttributes(std::wstring& text, bool add) {
    using namespace lxd::page;
    const std::wstring htmlBefore = m_book ? m_book->GetHtmlBeforeTable() : std::wstring();
    const std::wstring general = L" " + (m_book ? m_book->GetTableAttributes() : std::wstring());
    const bool markAdditions = lxd::HasAny(m_displayMode, DM_MARK_ADDITIONS);

    for (unsigned long p = text.find(TableOpen()); p != npos;) {
        // A table tag that no ">" closes has no place for attributes: nothing is put around it,
        // and no later table can be closed either.
        if (text.find(TagClose(), p) == npos) break;
        std::wstring closing = GetBeforeEmbeddedStr(text, p);
        if (markAdditions) closing = Addition() + closing + AdditionEnd();
        const std::wstring before = htmlBefore + closing;
        text.insert(p, before);
        const unsigned long tag = p + before.size();
        // The tag's own attributes end at ownEnd; the general attributes go there, before ">".
        const unsigned long ownEnd = text.find(TagClose(), tag);
        unsigned long tagEnd = ownEnd;
        if (add && general != L" ") {
            text.insert(tagEnd, general);
            tagEnd += general.size();
        }
        // Only a type marker among the tag's own attributes names the table's type. A type value
        // that runs up to the general attributes ends at ">", so that the type attributes follow
        // the general ones instead of splitting them.
        const unsigned long marker = FindNextTypeMarker(text, tag);
        if (marker != npos && marker < ownEnd) {
            unsigned long valueEnd = 0;
            const std::wstring typeAttributes = L" " + GetTableAttibutesByType(text, marker, ownEnd, valueEnd);
            if (valueEnd == ownEnd) valueEnd = tagEnd;
            if (text[valueEnd] != L'>') ++valueEnd;
            if (add) {
                text.insert(valueEnd, typeAttributes);
                tagEnd += typeAttributes.size();
            } else {
                text.erase(valueEnd, typeAttributes.size());
            }
        }
        // The next table starts after this tag: the book's attributes put into it are never
        // taken for a table of their own, however they are written.
        p = text.find(TableOpen(), add ? tagEnd + 1 : tag + 1);
    }

    if (!add) return RemoveGeneralTableAttributes(text);
    const std::wstring after = L" " + (m_book ? m_book->GetHtmlAfterTable() : std::wstring());
    if (after == L" ") return true;
    for (unsigned long p = text.find(TableEnd()); p != npos; p = text.find(TableEnd(), p)) {
        p += TableEnd().size();
        text.insert(p, after);
        p += after.size();
    }
    return true;
}

bool LxdLQMediaDO::RemoveGeneralTableAttributes(std::wstring& text) {
    const std::wstring general = L" " + (m_book ? m_book->GetTableAttributes() : std::wstring());
    // Without attributes for every table there is nothing to take out (not every blank).
    if (general == L" ") return true;
    for (unsigned long p = text.find(general); p != npos; p = text.find(general)) text.erase(p, general.size());
    return true;
}
