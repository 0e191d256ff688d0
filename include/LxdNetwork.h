#pragma once
// The folders of the users of a library shared on a network: "Network/<user>/" under the library
// data folder, holding the user's own briefcase, preferences and binder imports.
#include "LxdExport.h"
#include <string>

class LxdLibrary;

class LXD_API LxdNetwork {
public:
    // The library is not owned.
    explicit LxdNetwork(LxdLibrary* library);
    LxdNetwork(const LxdNetwork& other);
    LxdNetwork& operator=(const LxdNetwork& other);
    virtual ~LxdNetwork();

    // Makes the user's folder afresh (an existing one is emptied) and fills it with copies of the
    // library's binder imports (when it has any), "briefcase" and "preferences" tables. False
    // without a library, for a name that is empty, longer than 40 characters or holds a
    // separator, ".." or a control character (nothing is touched then), when the folder cannot
    // be made, or when a table cannot be copied (the folder then stays as far as it got).
    bool CreateUserFiles(std::wstring& userName);
    // Deletes the user's folder with its content; false without a library or for a refused name.
    bool DeleteUserDirectory(std::wstring& userName);

private:
    // The user's folder, ending in a separator; false for a refused name or a library without
    // folders.
    bool UserFolder(const std::wstring& userName, std::wstring& folder);

    LxdLibrary* m_library;
};
