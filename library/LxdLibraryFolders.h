#pragma once
// The library folders that network users are made from. Each asks the library for its path type
// (32 the data folder, 47 "Network", 48 "BinderImports" with an empty name).
#include <string>

class LxdLibrary;

namespace lxd {

// The library data folder, ending in a separator; false when the library has none.
bool LibraryDataFolder(LxdLibrary& library, std::wstring& folder);
// The data folder's "Network" folder, without a separator at the end.
bool LibraryNetworkFolder(LxdLibrary& library, std::wstring& folder);
// The data folder's "BinderImports" folder, ending in a separator.
bool LibraryBinderImportsFolder(LxdLibrary& library, std::wstring& folder);

} // namespace lxd
