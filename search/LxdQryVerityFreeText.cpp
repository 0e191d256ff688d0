// The reader's free text before it becomes a query: the typed operator words "and", "or" and
// "not" checked for their order and turned into the engine's operators, and the word operators
// put before and between the other words. Words are what FindNextWord delimits.
#include "LxdQryHandlerVerity.h"

#include "lxu/codepage.h"
#include "lxu/text.h"

#include <string_view>

namespace {

constexpr std::size_t npos = std::wstring::npos;

// The state of the walk over the words of a free text.
enum class After { Word, AndOr, Not };

// The text from `at`, lower-cased, as far as an operator word can reach: "<", three letters and
// the character after them.
std::wstring Head(const std::wstring& text, std::size_t at) { return WstrToLower(text.substr(at, 5)); }

// Whether an operator word begins at `at` (see IsOperatorWord).
bool IsOperatorAt(const std::wstring& text, std::size_t at) {
    std::wstring rest = Head(text, at);
    if (rest.empty()) return false;
    if (rest[0] == L'<') rest.erase(0, 1);
    for (const std::wstring_view word : {L"and", L"not", L"or"}) {
        if (rest.compare(0, word.size(), word) != 0) continue;
        // The head is long enough to hold the character after the word, unless the text ends.
        return rest.size() == word.size() || rest[word.size()] == L' ' || rest[word.size()] == L'>';
    }
    return false;
}

// An operator word "not" followed by a blank.
bool IsNotAt(const std::wstring& text, std::size_t at) { return Head(text, at).compare(0, 4, L"not ") == 0; }

} // namespace

bool LxdQryHandlerVerity::IsOperatorWord(const std::wstring& text) { return IsOperatorAt(text, 0); }

bool LxdQryHandlerVerity::ContainsOperatorWord(const std::wstring& text) {
    if (IsOperatorAt(text, 0)) return true;
    for (std::size_t w = FindNextWord(text, 0, false); w != npos; w = FindNextWord(text, w, false))
        if (IsOperatorAt(text, w)) return true;
    return false;
}

// Accepted: words separated by single operator words, where "not" (followed by a blank) may
// only follow "and" or "or". A text of one operator word is quoted, so that it is searched as a
// word.
bool LxdQryHandlerVerity::CheckFreeText(std::wstring& text) {
    if (text.find(L'\t') != npos) return false;
    const std::size_t p = SkipWhitespace(text, 0, true);
    if (p == npos) return false;
    const bool first = IsOperatorAt(text, p);
    std::size_t w = FindNextWord(text, p, false);
    if (w == npos) {
        if (first) text = L"\"" + text + L"\"";
        return true;
    }
    if (first) return false;
    After state = After::Word;
    for (; w != npos; w = FindNextWord(text, w, false)) {
        if (!IsOperatorAt(text, w)) {
            state = After::Word;
        } else if (IsNotAt(text, w)) {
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
        if (IsOperatorAt(text, w)) continue;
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
        if (IsOperatorAt(text, w)) continue;
        text.insert(w, insertion);
        w += insertion.size();
    }
}
