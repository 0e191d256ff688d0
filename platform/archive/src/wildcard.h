#pragma once
// The wildcard of a file pattern, matched against an entry's whole "/"-separated path the
// way the system's wildcards were meant: case-insensitive, "*" any run of characters (across
// folders too), "?" one character, "*.*" everything, and "name.*" also "name" without extension.
#include <string>
#include <string_view>

namespace cxm {

class Wildcard {
public:
    // `pattern` is narrow 1252 text.
    explicit Wildcard(std::string_view pattern);
    // `path` is UTF-8.
    bool Matches(std::string_view path) const;
    bool MatchesEverything() const { return m_everything; }

private:
    std::wstring m_pattern;     // upper-cased
    std::wstring m_stem;        // the pattern without a final ".*", when it has one
    bool m_everything = false;
};

} // namespace cxm
