#include "name_match.h"

#include "fileops.h"

#include <cwctype>

namespace lxu::detail {

std::vector<std::wstring> SplitNameList(const std::wstring& list) {
    static const std::wstring marker = L"<*>";
    std::vector<std::wstring> names;
    std::size_t pos = list.find(marker);
    while (pos != std::wstring::npos) {
        const std::size_t start = pos + marker.size();
        pos = list.find(marker, start);
        std::wstring name = list.substr(start, pos == std::wstring::npos ? std::wstring::npos : pos - start);
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

bool IsNumberedMediaFolder(const std::wstring& name) {
    if (name.size() < 8 || !SameFolded(name.substr(0, 4), L"data")) return false;
    for (std::size_t i = 4; i < 8; ++i)
        if (!std::iswxdigit(static_cast<wint_t>(name[i]))) return false;
    return name.size() == 8 || (name.size() > 9 && SameFolded(name.substr(8, 2), L"-u"));
}

// Greedy with one back-track point, so every run of stars costs linear time.
bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern) {
    auto same = [](wchar_t a, wchar_t b) { return SameFolded(std::wstring(1, a), std::wstring(1, b)); };
    std::size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && same(pattern[p], name[n])) {
            ++p, ++n;
        } else if (starP != std::wstring::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool IsListedFolder(const std::wstring& name, const std::wstring& listed) {
    return SameFolded(name, listed) || (SameFolded(listed, L"data") && IsNumberedMediaFolder(name));
}

bool IsSelectedSubfolder(const std::wstring& name, const std::wstring& pattern) {
    return IsListedFolder(name, pattern) || MatchesWildcard(name, pattern);
}

} // namespace lxu::detail
