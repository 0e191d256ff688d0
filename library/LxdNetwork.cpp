// The folders of network users.
#include "LxdNetwork.h"

#include <algorithm>

#include "LxdLayoutConstants.h"
#include "LxdLibraryFolders.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

// As wide as the NAME field of the users table.
constexpr std::size_t kMaxUserNameLength = 40;

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// A user name becomes one folder name below "Network": emptying or deleting the folder of a name
// such as "", "." or "../.." would wipe every user's folder or reach outside the library.
bool IsAcceptableUserName(const std::wstring& name) {
    return !name.empty() && name.size() <= kMaxUserNameLength && name.find_first_of(L"/\\") == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos && std::none_of(name.begin(), name.end(), IsControl) &&
           lxu::IsSafeRelativeName(name);
}

} // namespace

LxdNetwork::LxdNetwork(LxdLibrary* library) : m_library(library) {}
LxdNetwork::LxdNetwork(const LxdNetwork& other) = default;
LxdNetwork& LxdNetwork::operator=(const LxdNetwork& other) = default;
LxdNetwork::~LxdNetwork() = default;

bool LxdNetwork::UserFolder(const std::wstring& userName, std::wstring& folder) {
    folder.clear();
    if (!m_library || !IsAcceptableUserName(userName)) return false;
    if (!lxd::LibraryNetworkFolder(*m_library, folder)) return false;
    AddDirSeparator(folder);
    folder += userName + GetDirSeparator();
    return true;
}

bool LxdNetwork::CreateUserFiles(std::wstring& userName) {
    std::wstring folder;
    if (!UserFolder(userName, folder)) return false;
    const bool ready = DirectoryExists(folder) ? DeleteDirectoryContents(folder) : CreateFullDir(folder);
    if (!ready) return false;

    // A library without binder imports gives a user without them.
    std::wstring imports;
    if (lxd::LibraryBinderImportsFolder(*m_library, imports) && DirectoryExists(imports))
        CopyDirTreeContents(imports, folder + GetBinderImportDir_constant() + GetDirSeparator(), true);

    std::wstring data;
    if (!lxd::LibraryDataFolder(*m_library, data)) return false;
    return CopyTable(GetConstStrBrfCaseFileName(), data, folder) &&
           CopyTable(GetConstStrPreferencesFile(), data, folder);
}

bool LxdNetwork::DeleteUserDirectory(std::wstring& userName) {
    std::wstring folder;
    return UserFolder(userName, folder) && DeleteDirectory(folder);
}
