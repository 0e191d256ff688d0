// Cuts a query text into its tokens; the grammar is the translator's (query_text.cpp).
#include "query_scanner.h"

namespace lxft {
namespace {

// Turns a query text into a flat token list in one pass from left to right, without judging
// whether the tokens make sense together. ScanQuery picks a branch by the character at i, and that
// branch moves i past what it has read; WeightAt and EndsWord look ahead without moving it. A
// successful scan ends in an End token, which the parser relies on as its stop.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Each character that ends a word here needs its own branch in ScanQuery; otherwise the Word
// branch would add empty words without advancing. A ">" ends a word just before "=", so "a>b"
// stays whole while "a>=b" is cut.
bool EndsWord(std::string_view text, std::size_t i) {
    char c = text[i];
    if (IsBlank(c) || c == '(' || c == ')' || c == ',' || c == '"' || c == '<') return true;
    return c == '>' && i + 1 < text.size() && text[i + 1] == '=';
}

// "[digits]" at i: its length (0 when there is none) and its number.
std::size_t WeightAt(std::string_view text, std::size_t i, std::uint32_t& weight) {
    std::size_t j = i + 1;
    weight = 0;
    // At most six digits are read, so the number cannot overflow: "[50]" gives weight 50 and
    // length 4, while "[1234567]" stops at the seventh digit, returns 0 and is scanned as a word.
    while (j < text.size() && IsDigit(text[j]) && j - i <= 6)
        weight = weight * 10 + std::uint32_t(text[j++] - '0');
    if (j == i + 1 || j >= text.size() || text[j] != ']') return 0;
    return j + 1 - i;
}

} // namespace

bool ScanQuery(std::string_view text, std::vector<QueryToken>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '(' || c == ')' || c == ',') {
            tokens.push_back({c == '('   ? QueryToken::Open
                              : c == ')' ? QueryToken::Close
                                         : QueryToken::Comma,
                              {}});
            ++i;
        } else if (c == '<') {
            // Tested before the operator name, since both begin with "<".
            if (i + 1 < text.size() && text[i + 1] == '=') {
                tokens.push_back({QueryToken::AtMost, {}});
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            std::string name;
            while (j < text.size() && IsAsciiLetter(text[j]))
                name += static_cast<char>(text[j++] & ~0x20);
            if (name.empty() || j >= text.size() || text[j] != '>') return false;
            tokens.push_back({QueryToken::Operator, std::move(name)});
            i = j + 1;
        } else if (c == '>' && i + 1 < text.size() && text[i + 1] == '=') {
            tokens.push_back({QueryToken::AtLeast, {}});
            i += 2;
        } else if (c == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            // There is no escape for a quotation mark, and operators inside the quotes stay plain
            // text.
            tokens.push_back({QueryToken::Quoted, std::string(text.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else {
            std::uint32_t weight = 0;
            if (c == '[') {
                if (std::size_t length = WeightAt(text, i, weight)) {
                    tokens.push_back({QueryToken::Weight, {}, weight});
                    i += length;
                    continue;
                }
            }
            std::size_t j = i;
            while (j < text.size() && !EndsWord(text, j))
                ++j;
            tokens.push_back({QueryToken::Word, std::string(text.substr(i, j - i))});
            i = j;
        }
    }
    tokens.push_back({QueryToken::End, {}});
    return true;
}

} // namespace lxft
