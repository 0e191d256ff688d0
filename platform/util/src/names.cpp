// The check of names that come from outside before they are joined to a folder.
#include "lxu/files.h"

namespace lxu {

bool IsSafeRelativeName(const std::wstring& name) {
    if (name.empty() || name.front() == L'/') return false;
    // A drive letter ("C:...") would name another disk where the name is read as a Windows path.
    if (name.size() >= 2 && name[1] == L':') return false;
    for (wchar_t c : name)
        if (c == L'\\' || c < 0x20 || c == 0x7F) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find(L'/', start);
        const std::wstring part =
            name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (part.empty() || part == L"." || part == L"..") return false;
        if (end == std::wstring::npos) return true;
        start = end + 1;
    }
}

} // namespace lxu
