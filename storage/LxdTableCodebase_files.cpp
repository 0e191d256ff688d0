// Moving a field's content to and from files.
#include <algorithm>
#include <memory>
#include <vector>

#include "LxdCompress.h"
#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr std::size_t kReadPiece = 1024;
constexpr std::size_t kWritePiece = 2048;

} // namespace

short LxdTableCodebase::SetFieldFromFile(const char* name, std::ifstream& in) {
    ObjectLock lock(*this);
    if (lock.Refused() || !Field(name) || !in.good()) return -1;
    std::vector<char> content;
    char piece[kReadPiece];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) content.insert(content.end(), piece, piece + in.gcount());
    in.close(); // sets the fail state when the close fails
    return SetField(name, content.data(), static_cast<std::uint32_t>(content.size())) == 0 ? 0 : -1;
}

short LxdTableCodebase::SetFieldFromFile(const char* name, const std::wstring& path) {
    ObjectLock lock(*this);
    if (lock.Refused() || !Field(name) || !FileExists(path, true)) return -1;
    std::ifstream in(lxu::ToOsPath(lxu::ResolvePath(path)), std::ios::binary);
    if (!in.is_open()) return -1;
    return SetFieldFromFile(name, in);
}

short LxdTableCodebase::GetFieldToFile(const char* name, std::ofstream& out) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field || !out.good()) return -1;
    // The content is read as a memo value whatever the field's type.
    const std::uint32_t length = f4memoLen(field);
    const char* value = f4memoPtr(field);
    char* content = nullptr;
    std::uint32_t contentLength = 0;
    if (length > 0) {
        if (length < 4 || !value) return -1;
        if (!LxdCompressThreadSafe().DecompressFromMemory(content, contentLength, value, length - 4)) return -1;
    }
    std::unique_ptr<char[]> owned(content);
    for (std::uint32_t done = 0; done < contentLength && out.good();) {
        const std::uint32_t n = std::min<std::uint32_t>(kWritePiece, contentLength - done);
        out.write(content + done, n);
        done += n;
    }
    const bool written = out.good();
    out.close(); // sets the fail state when the close fails
    return written && !out.fail() ? 0 : -1;
}

short LxdTableCodebase::GetFieldToFile(const char* name, const std::wstring& path) {
    ObjectLock lock(*this);
    // Checked before the file is opened, so that a failed call leaves an existing file alone.
    if (lock.Refused() || !Field(name)) return -1;
    std::ofstream out(lxu::ToOsPath(lxu::ResolvePathPrefix(path)), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return -1;
    return GetFieldToFile(name, out);
}
