#pragma once
// Shared helpers of the test programs.
#include <filesystem>
#include <string>

namespace lxdtest {

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::wstring wstr() const { return path_.wstring(); }

private:
    std::filesystem::path path_;
};

// Makes file permissions bind the calling process also when it runs as root (tests do): the
// rights to pass over them are dropped. Meant for a forked child; false when they bind still.
bool ObeyFilePermissions();

} // namespace lxdtest
