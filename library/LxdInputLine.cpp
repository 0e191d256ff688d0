/*
 * Joins folder and file name for a book's one-line input files and cleans text so that it cannot
 * break the line's "|" separated fields.
 */
#include "LxdInputLine.h"

#include <algorithm>

#include "lxu/paths.h"

namespace lxd {

std::wstring InputFilePath(const std::wstring& folder, const std::wstring& name) {
    std::wstring path = folder;
    if (!path.empty()) AddDirSeparator(path);
    return path + name;
}

std::wstring AsInputFields(const std::wstring& fields) {
    std::wstring line = fields;
    std::replace_if(line.begin(), line.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    return line;
}

std::wstring AsInputField(const std::wstring& value) {
    // Line breaks go first, so "a|b" followed by LF ends as "a¦b" and a blank.
    std::wstring field = AsInputFields(value);
    std::replace(field.begin(), field.end(), L'|', L'\u00A6');
    return field;
}

} // namespace lxd
