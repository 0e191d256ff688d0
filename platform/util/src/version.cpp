#include "lxu/version.h"

#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "rawfile.h"

#include <vector>

namespace {

bool IsDottedDecimal(const std::wstring& text) {
    bool digitBefore = false;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            digitBefore = true;
        } else if (c == L'.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

} // namespace

eRelation CompareVersions(const std::wstring& first, const std::wstring& second) {
    std::vector<std::wstring> a, b;
    WstringToVector(first, a, L'.');
    WstringToVector(second, b, L'.');
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        DWORD x = i < a.size() ? WstrToDWORD(a[i]) : 0;
        DWORD y = i < b.size() ? WstrToDWORD(b[i]) : 0;
        if (x != y) return x < y ? LXU_VERSION_LOWER : LXU_VERSION_GREATER;
    }
    return LXU_VERSION_EQUAL;
}

bool GetFileVersion(const std::wstring& path, std::wstring& version, bool) {
    if (path.empty()) return false;
    std::string bytes;
    constexpr std::uintmax_t kLongestLine = 4096;
    if (lxu::detail::ReadRegularFile(lxu::ToOsPath(lxu::ResolvePath(path + L".version")), bytes,
                                     kLongestLine) != lxu::detail::ReadResult::Read ||
        bytes.empty())
        return false;
    std::wstring text = PCharToWstring(bytes.substr(0, bytes.find('\n')));
    Crop(text);
    if (!IsDottedDecimal(text)) return false;
    version = text;
    return true;
}

bool GetEngineVersion(const std::wstring& path, std::wstring& version, bool flag) {
    return GetFileVersion(path, version, flag);
}
