#include "LxdTextFiles.h"

#include "LxdOutputFileHook.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>

namespace lxd::output {
namespace {
LineHook g_hook = nullptr;
}
void SetLineHookForTests(LineHook hook) { g_hook = hook; }
void LineWritten(std::uint64_t linesWritten) {
    if (g_hook) g_hook(linesWritten);
}
} // namespace lxd::output

namespace {

// Writes what the file holds to the disk; false when it cannot.
bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes a rename inside the folder of `path` durable; a folder that cannot be synced is no error.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

LxdOutputFile::LxdOutputFile() : m_delimiter(L"|") {}

LxdOutputFile::~LxdOutputFile() { Close(); }

bool LxdOutputFile::Open(std::wstring path) {
    Close();
    m_failed = false;
    m_lines = 0;
    // Binary, so that the line ends written are exactly the CR LF pairs of Write.
    auto output = std::make_unique<std::ofstream>(lxu::ToOsPath(lxu::ResolvePathPrefix(path)),
                                                  std::ios::out | std::ios::trunc | std::ios::binary);
    if (!output->is_open()) return false;
    m_output = std::move(output);
    return true;
}

bool LxdOutputFile::OpenReplacing(std::wstring path) {
    Close();
    m_failed = false;
    m_lines = 0;
    const std::string target = lxu::ToOsPath(lxu::ResolvePathPrefix(path)).string();
    // A unique name beside the target, so that the rename stays inside one file system.
    std::string name = target + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    // The new file keeps the permissions of the file it replaces; a first file gets those an
    // ordinary new file gets, not mkstemp's owner-only ones.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    ::close(fd);
    auto output = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!output->is_open()) {
        std::remove(name.c_str());
        return false;
    }
    m_output = std::move(output);
    m_target = lxu::FromOsPath(target);
    m_temporary = lxu::FromOsPath(name);
    return true;
}

bool LxdOutputFile::Commit() {
    if (!m_output || m_temporary.empty()) return false;
    m_output->flush();
    if (!m_output->good()) m_failed = true;
    m_output->close();
    m_output.reset();
    const std::string temporary = lxu::ToOsPath(m_temporary).string();
    const std::string target = lxu::ToOsPath(m_target).string();
    m_temporary.clear();
    m_target.clear();
    if (m_failed || !SyncFile(temporary) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    lxd::output::LineWritten(std::numeric_limits<std::uint64_t>::max());
    return true;
}

// Writes the text as narrow text with every line feed as CR LF; false when it did not reach the stream.
bool LxdOutputFile::Write(const std::wstring& text) {
    if (!m_output) return false;
    const std::string narrow = WstringToPChar(text);
    std::string out;
    out.reserve(narrow.size() + 2);
    for (char c : narrow) {
        if (c == '\n') out += '\r';
        out += c;
    }
    m_output->write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!m_output->good()) {
        m_failed = true;
        return false;
    }
    if (!m_temporary.empty()) {
        for (char c : narrow)
            if (c == '\n') ++m_lines;
        lxd::output::LineWritten(m_lines);
    }
    return true;
}

bool LxdOutputFile::SetField(std::wstring& value, bool last) {
    return Write(value + (last ? L"\n" : m_delimiter));
}

bool LxdOutputFile::NextLine() {
    return Write(L"\n");
}

void LxdOutputFile::AddToFile(std::wstring& text, bool newLine) {
    Write(text);
    if (newLine) Write(L"\n");
}

bool LxdOutputFile::SetDelimeter(std::wstring& delimiter) {
    if (delimiter.size() != 1) return false;
    m_delimiter = delimiter;
    return true;
}

void LxdOutputFile::Close() {
    m_output.reset();
    if (!m_temporary.empty()) {
        std::remove(lxu::ToOsPath(m_temporary).string().c_str());
        m_temporary.clear();
        m_target.clear();
    }
}
