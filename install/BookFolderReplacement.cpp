#include "BookFolderReplacement.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>

#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

namespace lxd {

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kFresh = L".installing";
constexpr const wchar_t* kRetired = L".retired";

std::atomic<BookFolderSwapHook>& Hook() {
    static std::atomic<BookFolderSwapHook> hook{nullptr};
    return hook;
}

void Pass(const char* point) {
    if (const BookFolderSwapHook hook = Hook().load()) hook(point);
}

// The book folder as it is spelled on disk, without a closing separator; empty when the path
// names no folder below another.
std::wstring BookFolder(const std::wstring& path) {
    std::wstring book = path;
    while (book.size() > 1 && book.back() == L'/') book.pop_back();
    book = lxu::ResolvePathPrefix(book);
    return GetFileNameFromPath(book).empty() || book == L"/" ? std::wstring() : book;
}

std::wstring Sibling(const std::wstring& book, const wchar_t* kind) {
    std::wstring folder, name;
    GetFileNameFromPath(book, folder, name);
    return folder + L"." + name + kind;
}

bool Exists(const std::wstring& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(lxu::ToOsPath(path), ec));
}

// Deletes a sibling with its contents (a link as itself, never what it points to).
bool Remove(const std::wstring& path) {
    if (!Exists(path)) return true;
    CloseAllTablesFromPath(path + L"/");
    std::error_code ec;
    fs::remove_all(lxu::ToOsPath(path), ec);
    return !ec;
}

// Renames `from` to `to`; with `exchange` both names swap their entries, else an existing `to`
// makes it fail. `unsupported` tells that the file system has no such rename.
bool RenameEntry(const std::wstring& from, const std::wstring& to, bool exchange, bool& unsupported) {
    const fs::path a = lxu::ToOsPath(from), b = lxu::ToOsPath(to);
    unsupported = false;
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
        return true;
    unsupported = errno == EINVAL || errno == ENOSYS;
    return false;
}

// A rename that refuses an existing target, also where the file system lacks the flag for it.
bool RenameNew(const std::wstring& from, const std::wstring& to) {
    bool unsupported = false;
    if (RenameEntry(from, to, false, unsupported)) return true;
    if (!unsupported || Exists(to)) return false;
    return std::rename(lxu::ToOsPath(from).c_str(), lxu::ToOsPath(to).c_str()) == 0;
}

} // namespace

BookFolderSwapHook SetBookFolderSwapHook(BookFolderSwapHook hook) { return Hook().exchange(hook); }

bool TidyBookFolderSiblings(const std::wstring& bookPath) {
    const std::wstring book = BookFolder(bookPath);
    if (book.empty()) return false;
    const std::wstring retired = Sibling(book, kRetired);
    // The old book waits there only when a run stopped between the two renames.
    if (!Exists(book) && Exists(retired) && !RenameNew(retired, book)) return false;
    return Remove(Sibling(book, kFresh)) && Remove(retired);
}

BookFolderReplacement::~BookFolderReplacement() {
    if (!m_fresh.empty()) Remove(m_fresh);
}

bool BookFolderReplacement::Begin(const std::wstring& bookPath) {
    if (!m_fresh.empty()) return false;
    m_book = BookFolder(bookPath);
    if (m_book.empty() || !TidyBookFolderSiblings(m_book)) return false;
    std::wstring parent, name;
    GetFileNameFromPath(m_book, parent, name);
    if (!parent.empty() && !CreateFullDir(parent)) return false;
    const std::wstring fresh = Sibling(m_book, kFresh);
    if (!CreateDir(fresh)) return false;
    m_fresh = fresh;
    return true;
}

bool BookFolderReplacement::Commit(bool* created) {
    if (m_fresh.empty()) return false;
    Pass("filled");
    CloseAllTablesFromPath(m_book + L"/");
    std::wstring old; // where the old content lies once the new one stands
    const bool fresh = !Exists(m_book);
    if (fresh) {
        if (!RenameNew(m_fresh, m_book)) return false;
    } else {
        bool unsupported = false;
        if (RenameEntry(m_fresh, m_book, true, unsupported)) {
            old = m_fresh;
        } else {
            if (!unsupported) return false;
            old = Sibling(m_book, kRetired);
            if (!RenameNew(m_book, old)) return false;
            if (!RenameNew(m_fresh, m_book)) {
                RenameNew(old, m_book);
                return false;
            }
        }
    }
    m_fresh.clear();
    if (created) *created = fresh;
    Pass("swapped");
    // A failed deletion leaves a sibling that the next step on the book removes.
    if (!old.empty()) Remove(old);
    return true;
}

} // namespace lxd
