/*
 * Turns three of the library's path types into folder strings, passing noCheck so that success
 * says where a folder belongs, not that it is on the disk.
 */
#include "LxdLibraryFolders.h"

#include "LxdLibrary.h"
#include "lxu/paths.h"

namespace lxd {

bool LibraryDataFolder(LxdLibrary& library, std::wstring& folder) {
    if (!library.GetPath(folder, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, true) || folder.empty()) return false;
    AddDirSeparator(folder);
    return true;
}

bool LibraryNetworkFolder(LxdLibrary& library, std::wstring& folder) {
    return library.GetPath(folder, LXD_FT_NETWORK_DIR, LXD_DRIVE_HARD_DISK, true) && !folder.empty();
}

bool LibraryBinderImportsFolder(LxdLibrary& library, std::wstring& folder) {
    // This type has no unnamed form, so the empty name is what selects the overload that can
    // answer.
    if (!library.GetPath(folder, LXD_FT_BINDER_IMPORTS, std::wstring(), LXD_DRIVE_HARD_DISK, true) || folder.empty())
        return false;
    AddDirSeparator(folder);
    return true;
}

} // namespace lxd
