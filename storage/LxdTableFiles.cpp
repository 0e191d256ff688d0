#include <sys/stat.h>

#include "LxdTableCodebase.h"
#include "lxu/paths.h"

namespace {

// The path without the extension of its last component ("" when it has none).
std::wstring WithoutExtension(const std::wstring& path, std::wstring& extension) {
    std::size_t start = path.find_last_of(L'/');
    start = start == std::wstring::npos ? 0 : start + 1;
    std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || dot <= start) {
        extension.clear();
        return path;
    }
    extension = path.substr(dot);
    return path.substr(0, dot);
}

void Identify(const std::wstring& path, std::uint64_t& device, std::uint64_t& inode) {
    struct stat st {};
    // A name there as spelled is its own resolution; only other names are looked up under the
    // case map.
    if (::stat(lxu::ToOsPath(path).c_str(), &st) == 0 || ::stat(lxu::ToOsPath(lxu::ResolvePath(path)).c_str(), &st) == 0) {
        device = static_cast<std::uint64_t>(st.st_dev);
        inode = static_cast<std::uint64_t>(st.st_ino);
    }
}

} // namespace

LxdTableFiles LxdTableFiles::Of(const std::wstring& tablePath) {
    std::wstring extension;
    std::wstring base = WithoutExtension(tablePath, extension);
    const std::wstring files[3] = {extension.empty() ? base + L".dbf" : tablePath, base + L".fpt", base + L".cdx"};
    LxdTableFiles identity;
    for (int i = 0; i < 3; ++i) Identify(files[i], identity.ids[2 * i], identity.ids[2 * i + 1]);
    return identity;
}
