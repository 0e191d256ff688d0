#include "inifile.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace lxu::detail {

bool LoadIni(const std::filesystem::path& file, IniFile& ini) {
    ini.Reset();
    ini.SetSpaces(false); // "key=value", as the original platform writes
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return !ec;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    return ini.LoadData(bytes) >= 0;
}

bool SaveIni(const std::filesystem::path& file, const IniFile& ini) {
    std::string text;
    if (ini.Save(text, false) < 0) return false;
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        if (c != '\r') crlf += c;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return ReplaceFileContents(file, crlf);
}

bool IsStorable(const char* text, bool isName) {
    if (!text) return false;
    const std::string_view view(text);
    if (view.find_first_of("\r\n") != std::string_view::npos) return false;
    if (!isName) return true;
    return !view.empty() && view.find_first_of("=]") == std::string_view::npos && view.front() != ';' &&
           view.front() != '#' && view.front() != '[';
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::random_device rd;
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Keep the permissions of the file being replaced.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

namespace {

std::wstring LockName(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec).lexically_normal();
    return L"file-" + std::to_wstring(std::hash<std::string>{}(absolute.native()));
}

} // namespace

FileChangeLock::FileChangeLock(const std::filesystem::path& file)
    : semaphore_(LockName(file)), locked_(semaphore_.Lock(LxuSemaphore::kInfinite)) {}

FileChangeLock::~FileChangeLock() {
    if (locked_) semaphore_.Unlock();
}

} // namespace lxu::detail
