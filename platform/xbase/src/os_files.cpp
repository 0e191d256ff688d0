// File-system calls of the engine.
#include "os_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <lxu/codepage.h>

namespace xbase_internal {
namespace {

OpenFunction gOpen = nullptr;

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes UTF-8 loosely (a bad byte stands for itself) and folds through the 1252 case map, so
// that names written by the engine compare as the table layer's wide strings do.
std::wstring FoldName(const std::string& s) {
    std::wstring w;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            n = 2;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            n = 3;
        }
        w += static_cast<wchar_t>(cp);
        i += n;
    }
    return WstrToUpper(w);
}

std::size_t LastComponentStart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::size_t ExtensionDot(const std::string& path) {
    std::size_t start = LastComponentStart(path);
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start || dot == start) return std::string::npos;
    return dot;
}

} // namespace

std::string NarrowToOsPath(const char* narrow) {
    std::string out;
    if (!narrow) return out;
    for (const char* p = narrow; *p; ++p) {
        unsigned char b = static_cast<unsigned char>(*p);
        if (b < 0x80)
            out += static_cast<char>(b);
        else
            AppendUtf8(out, static_cast<std::uint32_t>(lxu::Cp1252ToWide(b)));
    }
    return out;
}

std::string FindExistingPath(const std::string& osPath) {
    struct stat st;
    if (::stat(osPath.c_str(), &st) == 0) return osPath;
    std::size_t start = LastComponentStart(osPath);
    std::string dir = start == 0 ? std::string(".") : osPath.substr(0, start);
    std::wstring wanted = FoldName(osPath.substr(start));
    std::string found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (FoldName(e->d_name) == wanted) {
                found = osPath.substr(0, start) + e->d_name;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

std::string ReplaceExtension(const std::string& osPath, const char* ext) {
    return StripExtension(osPath) + ext;
}

std::string StripExtension(const std::string& osPath) {
    std::size_t dot = ExtensionDot(osPath);
    return dot == std::string::npos ? osPath : osPath.substr(0, dot);
}

bool HasExtension(const std::string& path) {
    return ExtensionDot(path) != std::string::npos;
}

int OpenFile(const std::string& osPath, int flags, unsigned mode) {
    flags |= O_CLOEXEC;
    if (gOpen) return gOpen(osPath.c_str(), flags, mode);
    int fd;
    do {
        fd = ::open(osPath.c_str(), flags, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void SetOpenFunctionForTests(OpenFunction fn) {
    gOpen = fn;
}

bool ReadFull(int fd, void* buf, std::size_t n, std::uint64_t off) {
    char* p = static_cast<char*>(buf);
    while (n > 0) {
        ssize_t got = ::pread(fd, p, n, static_cast<off_t>(off));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
        off += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool WriteFull(int fd, const void* buf, std::size_t n, std::uint64_t off) {
    const char* p = static_cast<const char*>(buf);
    while (n > 0) {
        ssize_t put = ::pwrite(fd, p, n, static_cast<off_t>(off));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<std::size_t>(put);
        off += static_cast<std::uint64_t>(put);
    }
    return true;
}

std::int64_t FileSize(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool SameFile(int fd, const std::string& osPath) {
    struct stat a, b;
    if (::fstat(fd, &a) != 0 || ::stat(osPath.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void SyncFolder(const std::string& osPath) {
    std::size_t start = LastComponentStart(osPath);
    std::string dir = start == 0 ? std::string(".") : osPath.substr(0, start);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace xbase_internal
