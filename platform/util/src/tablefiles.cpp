// Deleting tables and the read-only state of their files.
#include "lxu/files.h"

#include "fileops.h"
#include "tablefile_hooks.h"
#include "lxu/paths.h"

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

using namespace lxu::detail;

namespace {

std::atomic<lxu::TableFileHook>& ReadOnlyHook() {
    static std::atomic<lxu::TableFileHook> hook{nullptr};
    return hook;
}

std::atomic<lxu::TableFileHook>& WritableHook() {
    static std::atomic<lxu::TableFileHook> hook{nullptr};
    return hook;
}

// The existing files of a table.
std::vector<fs::path> TableFiles(const std::wstring& path) {
    std::vector<fs::path> files;
    const std::wstring base = TableBase(path);
    std::error_code ec;
    for (const std::wstring& extension : TableExtensions()) {
        fs::path file = Existing(base + extension);
        if (fs::is_regular_file(file, ec)) files.push_back(std::move(file));
    }
    return files;
}

// Read-only as the original platform's attribute: no write permission for the owner, or a file
// that this process cannot write (a read-only disk).
bool FileIsReadOnly(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

} // namespace

bool DeleteTable(const std::wstring& name, const std::wstring& folder) {
    if (name.empty()) return false;
    if (IsFullPath(name)) return DeleteTable(name);
    if (!lxu::IsSafeRelativeName(name) || folder.empty()) return false;
    std::wstring path = folder;
    AddDirSeparator(path);
    return DeleteTable(path + name);
}

bool DeleteTable(const std::wstring& path) {
    if (path.empty()) return false;
    const std::wstring base = TableBase(path);
    CloseTablesBeside(ForWrite(base));
    bool ok = true;
    for (const fs::path& file : TableFiles(base)) {
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) ok = false;
    }
    return ok && TableFiles(base).empty();
}

bool IsTableReadOnly(const std::wstring& path) {
    if (lxu::TableFileHook hook = ReadOnlyHook()) return hook(path);
    for (const fs::path& file : TableFiles(path))
        if (FileIsReadOnly(file)) return true;
    return false;
}

bool MakeTableWritable(const std::wstring& path) {
    if (lxu::TableFileHook hook = WritableHook()) return hook(path);
    bool ok = true;
    for (const fs::path& file : TableFiles(path)) {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
        if (ec || FileIsReadOnly(file)) ok = false;
    }
    return ok;
}

namespace lxu {

TableFileHook SetIsTableReadOnlyHook(TableFileHook hook) {
    return ReadOnlyHook().exchange(hook);
}

TableFileHook SetMakeTableWritableHook(TableFileHook hook) {
    return WritableHook().exchange(hook);
}

} // namespace lxu
