#include "wildcard.h"

#include "lxu/codepage.h"
#include "os_text.h"

namespace cxm {

namespace {

bool Glob(std::wstring_view p, std::wstring_view s) {
    std::size_t pi = 0, si = 0, starP = std::wstring_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == L'?' || p[pi] == s[si])) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == L'*') {
            starP = pi++;
            starS = si;
        } else if (starP != std::wstring_view::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*') ++pi;
    return pi == p.size();
}

} // namespace

Wildcard::Wildcard(std::string_view pattern) {
    std::wstring wide;
    PCharToWstring(wide, pattern.data(), pattern.size());
    m_pattern = WstrToUpper(wide);
    m_everything = m_pattern == L"*" || m_pattern == L"*.*";
    if (m_pattern.size() >= 2 && m_pattern.ends_with(L".*")) m_stem = m_pattern.substr(0, m_pattern.size() - 2);
}

bool Wildcard::Matches(std::string_view path) const {
    if (m_everything) return true;
    std::wstring name = WstrToUpper(OsToWide(path));
    return Glob(m_pattern, name) || (!m_stem.empty() && Glob(m_stem, name));
}

} // namespace cxm
