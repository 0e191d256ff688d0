// Importing a saved web item from a package.
//
// A package comes from another library or person: its entries are confined to the work folder by
// the archive front, the page named in its description must be a plain file name of that folder,
// its values are read bounded, and its HTML files lose their scripts before the item is made, as
// pages saved here do.
#include "LxdImportWebItem.h"

#include <filesystem>
#include <system_error>

#include "LxdCompress.h"
#include "LxdFreezeURL.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdUrlMediaDO.h"
#include "library/LxdRecordID.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"

namespace {

const char* const kSection = "WebItemInfo";
const std::wstring kWorkFolderName = L"temp";

// A value of the package's description; at most 255 characters are kept.
bool ReadPackageValue(const std::wstring& folder, const char* key, std::wstring& value) {
    char buffer[256] = {};
    if (!GetIniValue(folder + L"WebItems.ini", kSection, key, buffer, sizeof buffer)) return false;
    PCharToWstring(value, buffer);
    return true;
}

bool IsHtmlFile(const std::filesystem::path& file) {
    const std::wstring extension = WstrToLower(lxu::FromOsPath(file.extension()));
    return extension == L".htm" || extension == L".html";
}

// Drops the scripts of every HTML file under the folder; false when one cannot be cleaned.
bool StripScriptsOfFolder(const std::wstring& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator entry(lxu::ToOsPath(folder), error), end;
    for (; !error && entry != end; entry.increment(error)) {
        if (!entry->is_regular_file(error) || !IsHtmlFile(entry->path())) continue;
        if (!lxd::StripPageScripts(lxu::FromOsPath(entry->path()))) return false;
    }
    return !error;
}

// A folder's path as the name of the entry it is (Rename takes no trailing separator).
std::wstring WithoutTrailingSeparator(std::wstring folder) {
    while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
    return folder;
}

} // namespace

LxdImportWebItem::LxdImportWebItem() = default;
LxdImportWebItem::~LxdImportWebItem() = default;

LxdUrlMediaDO* LxdImportWebItem::PrepareItem(std::wstring& packageFile, LxdLibrary* library) {
    m_library = library;
    if (!library || !CreateTempSubDir()) return nullptr;
    bool unpacked;
    {
        LxdCompress compressor;
        unpacked = compressor.DecompressAll(packageFile, m_workFolder);
    }
    if (!unpacked || !ReadIniInfo() || !ChangeBaseFileName() || !StripScriptsOfFolder(m_workFolder)) {
        DeleteDirectory(m_workFolder);
        return nullptr;
    }
    auto* item = new LxdUrlMediaDO();
    item->Init(library);
    item->SetDOType(m_kind);
    item->SetURL(m_webAddress);
    item->SetName(m_title);
    return item;
}

bool LxdImportWebItem::UpdateData(LxdUrlMediaDO* item) {
    LxdDOID* id = item && m_library ? item->GetID(nullptr, false) : nullptr;
    if (!id || id->GetID() == 0 || id->GetID() == lxd::kNoRecordYet || m_workFolder.empty()) return false;
    std::wstring target;
    m_library->GetPath(target, LXD_FT_USER_BINDER_IMPORTS, std::to_wstring(id->GetID()), LXD_DRIVE_HARD_DISK, true);
    if (target.empty() || !Rename(WithoutTrailingSeparator(m_workFolder), WithoutTrailingSeparator(target)))
        return false;
    m_library->UpdateLocationsArray(target, true);
    if (m_kind == LXD_DO_SAVED_URL_MEDIA) item->UpdateQueryForBinderImport(LXD_UPD_ADD);
    return true;
}

bool LxdImportWebItem::CreateTempSubDir() {
    std::wstring imports;
    m_library->GetPath(imports, LXD_FT_USER_BINDER_IMPORTS, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    m_workFolder.clear();
    if (imports.empty()) return false;
    AddDirSeparator(imports);
    const std::wstring folder = imports + kWorkFolderName + GetDirSeparator();
    if (DirectoryExists(folder) ? !DeleteDirectoryContents(folder) : !CreateFullDir(folder)) return false;
    m_workFolder = folder;
    return true;
}

bool LxdImportWebItem::ReadIniInfo() {
    std::wstring type;
    if (!ReadPackageValue(m_workFolder, "Type", type) || !ReadPackageValue(m_workFolder, "Title", m_title) ||
        !ReadPackageValue(m_workFolder, "OriginalURL", m_webAddress))
        return false;
    m_kind = type == L"0" ? LXD_DO_URL_MEDIA : LXD_DO_SAVED_URL_MEDIA;
    return true;
}

bool LxdImportWebItem::ChangeBaseFileName() {
    std::wstring base;
    // The page must be a plain name of the work folder: a path would move any file into it.
    if (!ReadPackageValue(m_workFolder, "BaseFileName", base) || !lxu::IsSafeRelativeName(base) ||
        base.find(L'/') != std::wstring::npos)
        return false;
    const std::wstring& page = GetUrlItemPage_constant();
    if (WstrToLower(base) == WstrToLower(page)) return FileExists(m_workFolder + base);
    return Rename(m_workFolder + base, m_workFolder + page);
}
