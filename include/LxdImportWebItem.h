#pragma once
// Imports a saved web item from a package: unpacks it into the binder-imports folder's "temp",
// reads its "WebItems.ini", gives the saved page the name web items use and makes the item; once
// the host has stored the item, moves the page's folder to the item's own and adds the page to
// the briefcase's full-text collection.
#include "LxdExport.h"
#include <string>

#include "LxdDO.h"

class LxdLibrary;
class LxdUrlMediaDO;

class LXD_API LxdImportWebItem {
public:
    LxdImportWebItem();
    LxdImportWebItem(const LxdImportWebItem&) = default;
    LxdImportWebItem& operator=(const LxdImportWebItem&) = default;
    virtual ~LxdImportWebItem();

    // A new item for the package (the caller owns it), or null when the package cannot be
    // unpacked or described; then no work folder is left.
    LxdUrlMediaDO* PrepareItem(std::wstring& packageFile, LxdLibrary* library);
    // After the item was stored and has its id: its saved copy goes to its own folder.
    bool UpdateData(LxdUrlMediaDO* item);

private:
    bool CreateTempSubDir();
    bool ReadIniInfo();
    bool ChangeBaseFileName();

    std::wstring m_webAddress;
    std::wstring m_title;
    eDOType m_kind{};
    std::wstring m_workFolder;
    LxdLibrary* m_library = nullptr;
};
