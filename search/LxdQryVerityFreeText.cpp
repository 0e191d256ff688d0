// The reader's free text before it becomes a query: the typed operator words "and", "or" and
// "not" checked for their order and turned into the engine's operators, and the word operators
// put before and between the other words. Words are what FindNextWord delimits.
#include "LxdQryHandlerVerity.h"

#include "lxu/codepage.h"
#include "lxu/text.h"

namespace {

constexpr std::size_t npos = std::wstring::npos;

// The state of the walk over the words of a free text.
enum class After { Word, AndOr, Not };

} // namespace

bool LxdQryHandlerVerity::IsOperatorWord(const std::wstring& text) {
    if (text.empty()) return false;
    const std::wstring rest = WstrToLower(text[0] == L'<' ? text.substr(1) : text);
    for (const wchar_t* word : {L"and", L"not", L"or"}) {
        const std::wstring match = word;
        if (rest.compare(0, match.size(), match) != 0) continue;
        return rest.size() == match.size() || rest[match.size()] == L' ' || rest[match.size()] == L'>';
    }
    return false;
}

bool LxdQryHandlerVerity::ContainsOperatorWord(const std::wstring& text) {
    if (IsOperatorWord(text)) return true;
    for (std::size_t w = FindNextWord(text, 0, false); w != npos; w = FindNextWord(text, w, false))
        if (IsOperatorWord(text.substr(w))) return true;
    return false;
}

// Accepted: words separated by single operator words, where "not" (followed by a blank) may
// only follow "and" or "or". A text of one operator word is quoted, so that it is searched as a
// word.
bool LxdQryHandlerVerity::CheckFreeText(std::wstring& text) {
    if (text.find(L'\t') != npos) return false;
    const std::size_t p = SkipWhitespace(text, 0, true);
    if (p == npos) return false;
    const bool first = IsOperatorWord(text.substr(p));
    std::size_t w = FindNextWord(text, p, false);
    if (w == npos) {
        if (first) text = L"\"" + text + L"\"";
        return true;
    }
    if (first) return false;
    After state = After::Word;
    for (; w != npos; w = FindNextWord(text, w, false)) {
        const std::wstring rest = text.substr(w);
        if (!IsOperatorWord(rest)) {
            state = After::Word;
        } else if (WstrToLower(rest.substr(0, 4)) == L"not ") {
            if (state != After::AndOr) return false;
            state = After::Not;
        } else {
            if (state != After::Word) return false;
            state = After::AndOr;
        }
    }
    return state == After::Word;
}

bool LxdQryHandlerVerity::TranslateOperators(std::wstring& text) {
    ReplaceAll(text, L" and ", L" <AND> ", true);
    ReplaceAll(text, L" not ", L" <NOT> ", true);
    ReplaceAll(text, L" or ", L" <OR> ", true);
    return true;
}

void LxdQryHandlerVerity::PrefixWords(std::wstring& text, const std::wstring& prefix) {
    std::size_t w = SkipWhitespace(text, 0, true);
    if (w == npos) return;
    text.insert(w, prefix);
    w += prefix.size();
    while ((w = FindNextWord(text, w, false)) != npos) {
        if (IsOperatorWord(text.substr(w))) continue;
        text.insert(w, prefix);
        w += prefix.size();
    }
}

// The first word takes nothing, even after leading blanks.
void LxdQryHandlerVerity::JoinWords(std::wstring& text, const std::wstring& joiner) {
    const std::wstring insertion = joiner + L" ";
    std::size_t w = SkipWhitespace(text, 0, true);
    if (w == npos) return;
    while ((w = FindNextWord(text, w, false)) != npos) {
        if (IsOperatorWord(text.substr(w))) continue;
        text.insert(w, insertion);
        w += insertion.size();
    }
}
