#include "LxdLibraryFolders.h"

#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "lxu/paths.h"
#include "storage/LxdLayoutInternal.h"

namespace {

constexpr eFileType kDataFolder = static_cast<eFileType>(32);
constexpr eFileType kNetworkFolder = static_cast<eFileType>(47);
constexpr eFileType kBinderImportsFolder = static_cast<eFileType>(48);

// The data folder as the publisher preferences' path shows it: data folder + "Publisher/" +
// "PublisherPrefs", a path every library builds.
bool DataFolderFromPublisherPath(LxdLibrary& library, std::wstring& folder) {
    folder.clear();
    std::wstring path;
    if (!library.GetPath(path, LXD_FT_PUBLISHER_PREFERENCES, LXD_DRIVE_HARD_DISK, true)) return false;
    const std::wstring tail = GetConstStrPublisherDir() + GetDirSeparator() + GetConstStrPublisherPreferencesFile();
    if (path.size() <= tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    folder = path.substr(0, path.size() - tail.size());
    return true;
}

} // namespace

namespace lxd {

bool LibraryDataFolder(LxdLibrary& library, std::wstring& folder) {
    if (library.GetPath(folder, kDataFolder, LXD_DRIVE_HARD_DISK, true) && !folder.empty()) {
        AddDirSeparator(folder);
        return true;
    }
    return DataFolderFromPublisherPath(library, folder);
}

bool LibraryNetworkFolder(LxdLibrary& library, std::wstring& folder) {
    if (library.GetPath(folder, kNetworkFolder, LXD_DRIVE_HARD_DISK, true) && !folder.empty()) return true;
    if (!LibraryDataFolder(library, folder)) return false;
    folder += layout::NetworkDirName();
    return true;
}

bool LibraryBinderImportsFolder(LxdLibrary& library, std::wstring& folder) {
    if (library.GetPath(folder, kBinderImportsFolder, std::wstring(), LXD_DRIVE_HARD_DISK, true) && !folder.empty()) {
        AddDirSeparator(folder);
        return true;
    }
    if (!LibraryDataFolder(library, folder)) return false;
    folder += GetBinderImportDir_constant() + GetDirSeparator();
    return true;
}

} // namespace lxd
