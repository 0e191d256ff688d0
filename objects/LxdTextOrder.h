#pragma once
// Order of texts as the data objects compare them: code unit by code unit as unsigned numbers,
// a proper prefix before the longer text.
#include <string>

namespace lxd {

// Negative, 0 or positive as `a` sorts before, with or after `b`.
inline int CompareCodeUnits(const std::wstring& a, const std::wstring& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned long>(a[i]), y = static_cast<unsigned long>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace lxd
