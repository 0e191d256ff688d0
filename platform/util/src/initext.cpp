/*
 * Sorts the lines of an INI text into kinds and tests names and values before they are stored.
 * ForEachLine cuts the text and Classify judges each line; SplitWholeIniText and CountIniComments
 * share this pair, so both agree on what a comment is. One broken line is enough to refuse a whole
 * text.
 */
#include "initext.h"

namespace lxu::detail {
namespace {

enum class Line { Blank, Comment, Entry, Broken };

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The kind of one line (without its line end), read as the INI parser reads it.
Line Classify(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return Line::Blank;
    if (line.front() == ';' || line.front() == '#') return Line::Comment;
    if (line.front() == '[') {
        const std::size_t close = line.find(']');
        // The first "]" must end the trimmed line: in "[ab] x" it is at 3 and the size is 6, so
        // the line is broken.
        if (close == std::string_view::npos || close + 1 != line.size()) return Line::Broken;
        return Trim(line.substr(1, close - 1)).empty() ? Line::Broken : Line::Entry;
    }
    const std::size_t equals = line.find('=');
    // Only the name must be present: "a=" is an entry, "=b" is broken.
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) return Line::Broken;
    return Line::Entry;
}

// Calls `visit(line, end)` for every line; `end` is the offset after its line end. CR LF, LF and
// a lone CR end a line, as for the parser.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = text.size();
        // Without a line end, next stays at the text's length and the loop ends. In "a\r\nb" stop
        // is 1 and next is 3, so CR LF counts once.
        std::size_t next = stop;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        if (!visit(text.substr(start, stop - start), next)) return;
        start = next;
    }
}

bool HasControl(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

bool IsStorableName(const char* text) {
    if (!text || !*text) return false;
    const std::string_view view(text);
    return !HasControl(view) && !IsBlank(view.front()) && !IsBlank(view.back()) &&
           view.find(']') == std::string_view::npos;
}

} // namespace

bool SplitWholeIniText(std::string_view text, IniText& split) {
    split = {};
    if (text.find('\0') != std::string_view::npos) return false;
    // Stays 0 when there is no entry, so the whole text becomes the tail. For "[s]\nk=v\n; z" it
    // moves to 4, then 8, and "; z" is the tail.
    std::size_t bodyEnd = 0;
    bool whole = true;
    ForEachLine(text, [&](std::string_view line, std::size_t end) {
        switch (Classify(line)) {
        case Line::Broken:
            whole = false;
            return false;
        case Line::Entry:
            bodyEnd = end;
            break;
        default:
            break;
        }
        return true;
    });
    if (!whole) return false;
    split.body = text.substr(0, bodyEnd);
    split.tail = text.substr(bodyEnd);
    return true;
}

std::size_t CountIniComments(std::string_view text) {
    std::size_t comments = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t) {
        if (Classify(line) == Line::Comment) ++comments;
        return true;
    });
    return comments;
}

bool IsStorableSection(const char* text) {
    return IsStorableName(text);
}

bool IsStorableKey(const char* text) {
    if (!IsStorableName(text)) return false;
    // IsStorableName has already ruled out null and empty text, so there is a first character to
    // read.
    const char first = *text;
    return std::string_view(text).find('=') == std::string_view::npos && first != ';' && first != '#' &&
           first != '[';
}

bool IsStorableValue(const char* text) {
    // An empty value and blanks at either end pass; null does not.
    return text && std::string_view(text).find_first_of("\r\n") == std::string_view::npos;
}

} // namespace lxu::detail
