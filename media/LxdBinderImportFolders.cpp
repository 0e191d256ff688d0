// Naming, making and confining the saved web items' folders.
#include "LxdBinderImportFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace lxd {

namespace {

namespace fs = std::filesystem;

// The path as the disk has it, without a trailing separator; empty when it cannot be resolved.
fs::path Canonical(const std::wstring& path) {
    std::error_code error;
    // The weak form also resolves a path whose last parts do not exist yet, and the error code
    // replaces an exception.
    fs::path resolved = fs::weakly_canonical(lxu::ToOsPath(lxu::ResolvePath(path)), error);
    if (error || !resolved.is_absolute()) return {};
    // A trailing separator leaves an empty last element, which would upset the element count in
    // ContainedItemFolder.
    if (!resolved.has_filename()) resolved = resolved.parent_path();
    return resolved;
}

} // namespace

bool BinderImportFolder(LxdLibrary& library, const std::wstring& name, bool create, std::wstring& folder) {
    std::wstring asked;
    const bool known = library.GetPath(asked, LXD_FT_USER_BINDER_IMPORTS, name, LXD_DRIVE_HARD_DISK, false);
    // Only an empty path is a failure here. A false result with a path still lets the disk decide,
    // and the library is then told that the folder exists.
    if (asked.empty()) return false;
    folder = asked;
    AddDirSeparator(folder);
    if (known && DirectoryExists(folder)) return true;
    if (!DirectoryExists(folder) && (!create || !CreateFullDir(folder))) return false;
    library.UpdateLocationsArray(asked, true);
    return true;
}

bool ContainedItemFolder(LxdLibrary& library, DWORD id, std::wstring& folder) {
    std::wstring imports;
    if (!library.GetPath(imports, LXD_FT_USER_BINDER_IMPORTS, std::wstring(), LXD_DRIVE_HARD_DISK, true) ||
        !library.GetPath(folder, LXD_FT_USER_BINDER_IMPORTS, std::to_wstring(id), LXD_DRIVE_HARD_DISK, true) ||
        imports.empty() || folder.empty())
        return false;
    const fs::path outer = Canonical(imports), inner = Canonical(folder);
    if (outer.empty() || inner.empty()) return false;
    // Compares whole path elements, so "imports2" does not pass as lying inside "imports".
    const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // The outer path must be used up with something left of the inner one: "imports/12" passes,
    // "imports" itself does not.
    return o == outer.end() && i != inner.end();
}

} // namespace lxd
