// The library's folders and the paths of its preference tables.
#include "LxdLibrary.h"

#include "LxdLayoutConstants.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/product.h"
#include "lxu/registry.h"
#include "storage/LxdLayoutInternal.h"

#include <algorithm>
#include <filesystem>

namespace {

const std::wstring& EnglishFolder() {
    static const std::wstring name(L"English");
    return name;
}

// Modes that start without the product DVD; the others need it.
bool RunsWithoutDVD(eInitType type) {
    switch (static_cast<std::int32_t>(type)) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

bool MakeFolder(const std::wstring& folder) {
    return DirectoryExists(folder) || CreateDir(folder);
}

} // namespace

LxdLibrary::LxdLibrary() = default;

LxdLibrary::~LxdLibrary() = default;

bool LxdLibrary::Init(std::wstring& dataRoot, std::wstring& userFolder, eInitType type,
                      std::wstring* mediaRoot, std::wstring* dvdDataFolder) {
    m_dataRoot = dataRoot;
    AddDirSeparator(m_dataRoot);
    m_dataFolder = m_dataRoot + GetConstStrDataDir();
    m_mediaRoot = mediaRoot ? *mediaRoot : m_dataFolder;
    if (dvdDataFolder) {
        m_dvdDataFolder = *dvdDataFolder;
    } else {
        // No disk search yet: the DVD counts as missing.
        if (!RunsWithoutDVD(type)) throw LxuException(LXU_EXCEPTION_DVD_MISSING, nullptr);
        m_dvdDataFolder = lxu::FromOsPath(lxu::ToOsPath(m_dataFolder).root_path());
    }
    m_userFolder = userFolder;
    if (static_cast<std::int32_t>(type) != 8) {
        std::wstring base = m_userFolder;
        AddDirSeparator(base);
        m_userQueryFolder = base + L"lqqry";
        if (!MakeFolder(m_userQueryFolder)) return false;
        if (!MakeFolder(base + GetConstStrBackgroundDir())) return false;
    }
    m_language = LxuRegistryUser().GetLanguage();
    return true;
}

std::wstring LxdLibrary::GetFileName(eFileType type) {
    switch (type) {
    case LXD_FT_USER_PREFERENCES:
    case LXD_FT_ADMIN_PREFERENCES:
        return GetConstStrPreferencesFile();
    case LXD_FT_PUBLISHER_PREFERENCES:
        return GetConstStrPublisherPreferencesFile();
    default:
        return {};
    }
}

std::wstring LxdLibrary::BaseFolder(eDriveType drive) {
    std::wstring base = drive == LXD_DRIVE_DVD ? m_dvdDataFolder : m_dataFolder;
    if (!base.empty()) AddDirSeparator(base);
    return base;
}

bool LxdLibrary::GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) {
    path.clear();
    std::wstring base = BaseFolder(drive);
    if (base.empty()) return false;
    switch (type) {
    case LXD_FT_USER_PREFERENCES:
        if (LxuProduct::GetNetworkEnabled() && !m_networkUserName.empty()) {
            if (!lxu::IsSafeRelativeName(m_networkUserName)) return false;
            base += lxd::layout::NetworkDirName() + GetDirSeparator() + m_networkUserName + GetDirSeparator();
        }
        break;
    case LXD_FT_ADMIN_PREFERENCES:
        if (LxuProduct::GetNetworkEnabled()) {
            const std::wstring admin = LxuProduct::GetNetworkAdminUsername();
            if (!lxu::IsSafeRelativeName(admin)) return false;
            base += lxd::layout::NetworkDirName() + GetDirSeparator() + admin + GetDirSeparator();
        }
        break;
    case LXD_FT_PUBLISHER_PREFERENCES:
        base += GetConstStrPublisherDir() + GetDirSeparator();
        break;
    default:
        return false;
    }
    path = base + GetFileName(type);
    if (noCheck) return true;
    if (DoesFileExist(path, type, drive)) return true;
    if (drive != LXD_DRIVE_HARD_DISK_OR_DVD) return false;
    return GetPath(path, type, LXD_DRIVE_DVD, false);
}

std::wstring LxdLibrary::TemplateLanguage(const std::wstring& templateFolder) {
    const std::wstring& language = lxu::IsSafeRelativeName(m_language) ? m_language : EnglishFolder();
    return DirectoryExists(templateFolder + language) ? language : EnglishFolder();
}

bool LxdLibrary::GetPath(std::wstring& path, eFileType type, std::wstring name, eDriveType drive,
                         bool noCheck) {
    switch (type) {
    case LXD_FT_TEMPLATE_LANGUAGE_DIR:
    case LXD_FT_TEMPLATE_PREFERENCES:
    case LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES:
        break;
    default:
        return GetPath(path, type, drive, false);
    }
    path.clear();
    // A template name becomes a folder name: it must stay below the template folder.
    if (!lxu::IsSafeRelativeName(name)) return false;
    const std::wstring base = BaseFolder(drive);
    if (base.empty()) return false;
    const std::wstring folder =
        base + GetConstStrTemplateDirConstStr() + GetDirSeparator() + name + GetDirSeparator();
    if (type == LXD_FT_TEMPLATE_PREFERENCES) {
        path = folder + GetConstStrPreferencesFile();
    } else {
        path = folder + TemplateLanguage(folder) + GetDirSeparator();
        if (type == LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES) path += GetConstStrPreferencesFile();
    }
    if (noCheck) return true;
    if (DoesFileExist(path, type, drive)) return true;
    if (drive != LXD_DRIVE_HARD_DISK_OR_DVD) return false;
    return GetPath(path, type, name, LXD_DRIVE_DVD, false);
}

bool LxdLibrary::SeekFile(std::wstring& path, eFileType type) {
    return type == LXD_FT_TEMPLATE_LANGUAGE_DIR ? DirectoryExists(path, false) : FileExists(path, false);
}

WORD LxdLibrary::WhichBucket(std::wstring& path) {
    WORD sum = 0;
    for (wchar_t c : path)
        sum = static_cast<WORD>(sum + static_cast<WORD>(c));
    return static_cast<WORD>(sum % m_locations.size());
}

bool LxdLibrary::DoesFileExist(std::wstring& path, eFileType type, eDriveType drive) {
    if (drive == LXD_DRIVE_DVD) return SeekFile(path, type);
    std::vector<FileLocationObj>& bucket = m_locations[WhichBucket(path)];
    const auto known = std::find_if(bucket.begin(), bucket.end(),
                                    [&](const FileLocationObj& entry) { return entry.path == path; });
    if (known != bucket.end()) return known->exists;
    bucket.push_back(FileLocationObj{path, SeekFile(path, type)});
    return bucket.back().exists;
}

LxdBook* LxdLibrary::GetBook(const LxdBookID*) {
    return nullptr;
}

std::wstring LxdLibrary::GetNetworkUserName() {
    return m_networkUserName;
}

void LxdLibrary::SetNetworkUserName(const std::wstring& name) {
    m_networkUserName = name;
}

std::wstring& LxdLibrary::GetLanguage() {
    return m_language;
}

void LxdLibrary::SetLanguage(std::wstring& language) {
    m_language = language;
}

void LxdLibrary::SetLibraryPath(std::wstring& dataFolder) {
    m_dataFolder = dataFolder;
}

std::wstring LxdLibrary::GetDVDPath() {
    return m_dvdDataFolder;
}
