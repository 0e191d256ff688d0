#include "lxu/book_suffix.h"

#include "lxu/codepage.h"
#include "lxu/paths.h"

bool LBookSuffix(const std::wstring& path) {
    static const std::wstring extension = L".lqb";
    const std::wstring name = GetFileNameFromPath(path);
    return name.size() > extension.size() &&
           WstrToLower(name.substr(name.size() - extension.size())) == extension;
}
