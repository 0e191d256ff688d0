// Names of the media table's data folders and files.
#include "mediadb/MediaDataFiles.h"

#include <algorithm>

#include "LxdLayoutConstants.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace lxd::mediadb {
namespace {

constexpr std::size_t kFolderDigits = 4;

// Plain ranges instead of the locale's classification, so that accented letters never pass into a
// file name.
bool IsAsciiAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

} // namespace

std::wstring DataFolderName(WORD number) {
    std::wstring digits;
    WORDToWstr(digits, number, true);
    return GetConstStrVideosDir() + digits;
}

// Id 0x1A2B with "jpg" gives "00001A2B.jpg"; an extension such as "a/b" is dropped whole, leaving
// the bare digits.
std::wstring DataFileName(DWORD id, const std::wstring& extension) {
    std::wstring name;
    DWordToWstr(name, id, true);
    if (!extension.empty() && std::all_of(extension.begin(), extension.end(), IsAsciiAlnum))
        name += L"." + extension;
    return name;
}

bool IsDataFilePath(const std::wstring& relative) {
    const std::wstring prefix = GetConstStrVideosDir();
    const std::size_t slash = prefix.size() + kFolderDigits;
    // Must precede the lines below: it guarantees that the prefix, the digits, the slash and at
    // least one character of a name are there to be read.
    if (relative.size() <= slash + 1 || relative[slash] != L'/') return false;
    // The prefix matches in either case, as the hexadecimal digits do, so "DATA001f/x.jpg" is
    // accepted as well as "data001F/x.jpg".
    if (WstrToLower(relative.substr(0, prefix.size())) != WstrToLower(prefix)) return false;
    if (!std::all_of(relative.begin() + prefix.size(), relative.begin() + slash, IsHexDigit)) return false;
    const std::wstring name = relative.substr(slash + 1);
    return name.find(L'/') == std::wstring::npos && lxu::IsSafeRelativeName(name);
}

std::wstring BelowTableFolder(const std::wstring& tableFolder, const std::wstring& relative) {
    return tableFolder.empty() ? relative : JoinPath(tableFolder, relative);
}

} // namespace lxd::mediadb
