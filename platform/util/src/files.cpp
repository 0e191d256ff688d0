// Questions about files and folders, and creating and deleting them.
#include "lxu/files.h"

#include "fileops.h"
#include "name_match.h"
#include "lxu/codepage.h"
#include "lxu/config.h"
#include "lxu/paths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace lxu::detail;

namespace {

// Accepts anything that exists and is not a folder, devices and pipes included. Links are
// followed, so a dangling link is not a file.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Works on a copy, because the stripping changes its argument.
bool HasExtension(const std::wstring& path) {
    std::wstring stripped = path;
    return StripOffExtension(stripped);
}

// Goes on after a failed entry, so as much as possible is deleted. A link is removed itself, and
// what it points to stays.
bool RemoveAllInside(const fs::path& folder) {
    std::vector<fs::path> entries;
    bool ok = ListEntries(folder, entries);
    for (const auto& entry : entries) {
        std::error_code ec;
        fs::remove_all(entry, ec);
        if (ec) ok = false;
    }
    return ok;
}

} // namespace

// With `flag` set, only the name as given counts. Without it, "orders" is also found when just
// orders.dbf exists; a name that has an extension gets no such second try.
bool FileExists(const std::wstring& path, bool flag) {
    if (path.empty()) return false;
    // Tables are mostly named without their extension: the names as spelled are tried first, so
    // that the lookup under the case map is made only for names that are not there as spelled.
    const bool table = !flag && !HasExtension(path);
    if (IsFile(lxu::ToOsPath(path)) || (table && IsFile(lxu::ToOsPath(path + TableExtensions()[0])))) return true;
    if (IsFile(Existing(path))) return true;
    return !flag && !HasExtension(path) && IsFile(Existing(path + TableExtensions()[0]));
}

bool DirectoryExists(const std::wstring& path, bool) {
    return !path.empty() && IsFolder(Existing(path));
}

// "orders" and "orders.dbf" both ask for orders.dbf. Index and memo files are not looked at.
bool TableExists(const std::wstring& path, bool) {
    return !path.empty() && IsFile(Existing(TableBase(path) + TableExtensions()[0]));
}

DWORD GetSizeOfFile(const std::wstring& path) {
    std::error_code ec;
    const auto size = fs::file_size(Existing(path), ec);
    if (ec) return 0;
    // A size that does not fit is capped: a file of 5 GiB gives 4294967295. A result of 0 can mean
    // an empty file or one whose size could not be read.
    return size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}

DWORD GetDirTreeSize(const std::wstring& folder) {
    if (folder.empty()) return 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(Existing(folder), ec), end;
    if (ec) return 0;
    std::uintmax_t total = 0;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        // Links to files are skipped, and the iterator does not enter linked folders by default,
        // so data outside the tree is not counted.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::uintmax_t size = it->file_size(ec);
        if (!ec) total += size;
        // Ends the walk as soon as the result can only be the cap, which also keeps the cast below
        // in range.
        if (total > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<DWORD>(total);
}

// Gives 1 when the second file is newer and -1 when the first is newer, the reverse of the usual
// comparison order. Equal times and unreadable times both give 0.
int CompareFileTimes(const std::wstring& first, const std::wstring& second) {
    std::error_code ec1, ec2;
    const auto a = fs::last_write_time(Existing(first), ec1);
    const auto b = fs::last_write_time(Existing(second), ec2);
    if (ec1 || ec2 || a == b) return 0;
    return a < b ? 1 : -1;
}

bool FilesHaveSameContent(const std::wstring& first, const std::wstring& second) {
    const fs::path a = Existing(first), b = Existing(second);
    if (!IsFile(a) || !IsFile(b)) return false;
    std::error_code ec1, ec2;
    // Different sizes settle the question without reading either file.
    if (fs::file_size(a, ec1) != fs::file_size(b, ec2) || ec1 || ec2) return false;
    std::ifstream one(a, std::ios::binary), two(b, std::ios::binary);
    if (!one || !two) return false;
    char left[8192], right[8192];
    // Files of 10000 bytes are compared as 8192 and then 1808 bytes. The short read ends the loop,
    // but its bytes are compared before that.
    while (one && two) {
        one.read(left, sizeof left);
        two.read(right, sizeof right);
        if (one.gcount() != two.gcount() || !std::equal(left, left + one.gcount(), right)) return false;
    }
    // Both streams must have stopped at their end; a read error also ends the loop but does not
    // count as equal content.
    return one.eof() && two.eof();
}

bool CreateDir(const std::wstring& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // An existing folder gives false here, and the parent must already exist.
    return fs::create_directory(ForWrite(path), ec) && !ec;
}

bool CreateFullDir(const std::wstring& path) {
    if (path.empty()) return false;
    const fs::path target = ForWrite(path);
    std::error_code ec;
    fs::create_directories(target, ec);
    // Asks whether the folder is there now and not whether it was created, so an existing folder
    // is a success.
    return IsFolder(target);
}

bool CalculateTempDir(const std::wstring& folder, std::wstring& temp) {
    temp.clear();
    if (folder.empty() || !IsFolder(Existing(folder))) return false;
    std::string pattern = (Existing(folder) / "recompile-XXXXXX").string();
    // Creates the folder and writes its unique name over the six X characters in `pattern`, which
    // is why the name is read back from there below.
    if (!::mkdtemp(pattern.data())) return false;
    std::wstring made = lxu::ResolvePath(folder);
    AddDirSeparator(made);
    temp = made + lxu::FromOsPath(fs::path(pattern).filename());
    return true;
}

bool DeleteDirectory(const std::wstring& path) {
    const fs::path folder = Existing(path);
    // The check runs on the resolved path and before any table is closed. A path such as /usr/..
    // is recognised as the root and refused.
    if (path.empty() || IsRootOrEmpty(folder) || !IsFolder(folder)) return false;
    CloseTablesIn(folder);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec;
}

bool DeleteDirectoryContents(const std::wstring& path) {
    const fs::path folder = Existing(path);
    // Has the same guards as DeleteDirectory, but the folder itself remains.
    if (path.empty() || IsRootOrEmpty(folder) || !IsFolder(folder)) return false;
    CloseTablesIn(folder);
    return RemoveAllInside(folder);
}

bool ClearDirectory(const std::wstring& path) {
    return DeleteDirectoryContents(path);
}

bool DeleteOneFile(const std::wstring& path) {
    if (path.empty()) return false;
    const fs::path file = Existing(path);
    std::error_code ec;
    // Looks at the link and not its target, so a dangling link can be deleted and a link to a
    // folder is removed as a link.
    const auto status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status)) return false;
    CloseTablesBeside(file);
    return fs::remove(file, ec) && !ec;
}

// `names` has two meanings: with `nameList` it is a list of entry names to delete, otherwise a
// piece of text that the names of the deleted files contain.
bool DeleteFilesFromDir(const std::wstring& folderPath, const std::wstring& names, bool nameList) {
    const fs::path folder = Existing(folderPath);
    if (folderPath.empty() || IsRootOrEmpty(folder) || !IsFolder(folder) || names.empty()) return false;
    std::vector<std::wstring> listed;
    if (nameList) {
        listed = SplitNameList(names);
        // The whole list is checked before anything is deleted, so one bad name leaves the folder
        // untouched. Names with a slash are refused because only direct entries are compared.
        for (const auto& name : listed)
            if (!lxu::IsSafeRelativeName(name) || name.find(L'/') != std::wstring::npos) return false;
    }
    const std::wstring part = WstrToUpper(names);
    CloseTablesIn(folder);
    std::vector<fs::path> entries;
    bool ok = ListEntries(folder, entries);
    for (const auto& entry : entries) {
        const std::wstring name = lxu::FromOsPath(entry.filename());
        bool selected;
        if (nameList) {
            selected = std::any_of(listed.begin(), listed.end(), [&](const std::wstring& wanted) {
                return SameFolded(name, wanted) || (IsListedFolder(name, wanted) && IsFolder(entry));
            });
        } else {
            // The text may stand anywhere in the name and letter case does not matter: "log"
            // selects Catalog.txt as well as run.LOG. Folders are not selected in this mode.
            selected = !IsFolder(entry) && WstrToUpper(name).find(part) != std::wstring::npos;
        }
        if (!selected) continue;
        std::error_code ec;
        // Selected folders go with all their content.
        fs::remove_all(entry, ec);
        if (ec) ok = false;
    }
    return ok;
}

std::wstring GetAnnotationsFilePath() {
    std::wstring path;
    // A variable that is set but empty counts as not set. A path given this way must still name a
    // regular file, or the result is empty.
    if (const char* env = std::getenv("LXD_ANNOTATIONS_INI"); env && *env)
        path = lxu::FromOsPath(env);
    else
        path = lxu::FromOsPath(lxu::ConfigFile("annotations.ini"));
    path = lxu::ResolvePath(path);
    std::error_code ec;
    return fs::is_regular_file(lxu::ToOsPath(path), ec) ? path : std::wstring();
}
