// Book folders stored with a location token, and the help files.
#include "LxdLibrary.h"

#include "LxdLayoutConstants.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/disk.h"
#include "lxu/langpath.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace {

// The highest custom book folder a token may name.
constexpr WORD kMaxCustomFolder = 999;

} // namespace

bool LxdLibrary::CompleteBookDirName(eBookStorageLocation& location, std::wstring& folder) {
    const std::size_t open = folder.find(L'<');
    if (open == std::wstring::npos) {
        location = LXD_BOOK_IN_LIBRARY;
        return true;
    }
    const std::size_t close = folder.find(L'>', open + 1);
    if (close == std::wstring::npos || close == open + 1) return false;
    const std::wstring token = WstrToUpper(folder.substr(open + 1, close - open - 1));
    std::wstring replacement;
    eBookStorageLocation found;
    if (token == L"CDW") {
        replacement = GetDiskBooksFolder(LXU_DISK_CDRW);
        // Without the disk the location is still known, so a record can try again later.
        location = LXD_BOOK_ON_CDRW;
        if (replacement.empty()) return false;
        found = LXD_BOOK_ON_CDRW;
    } else if (token == L"IOM") {
        replacement = GetDiskBooksFolder(LXU_DISK_IOMEGA);
        location = LXD_BOOK_ON_IOMEGA;
        // Without the disk the name stays as stored; the book is then simply not reachable.
        if (replacement.empty()) return true;
        found = LXD_BOOK_ON_IOMEGA;
    } else {
        const WORD number = WstrToWORD(token);
        if (number > kMaxCustomFolder) return false;
        // The custom folders are the user's settings: without them the token means nothing.
        if (!m_userPrefs) return false;
        replacement = m_userPrefs->GetBookCustomFolder(number);
        while (replacement.size() > 1 && replacement.back() == GetDirSeparator().back())
            replacement.pop_back();
        found = LXD_BOOK_IN_CUSTOM_DIR;
    }
    folder.replace(open, close - open + 1, replacement);
    location = found;
    return true;
}

bool LxdLibrary::RemoveSubPath(const std::wstring& path, const std::wstring& part, std::wstring& out) {
    const std::size_t at = path.rfind(part);
    if (at == std::wstring::npos) {
        out.clear();
        return false;
    }
    out = path.substr(0, at);
    return true;
}

bool LxdLibrary::GetHelpPath(std::wstring& path, eHelpType type) {
    const auto helpBeside = [&](const std::wstring& dataFolder) {
        if (!RemoveSubPath(dataFolder, GetConstStrDataDir(), path) || path.empty()) return false;
        AddDirSeparator(path);
        path += GetConstStrHelpDirName();
        return DirectoryExists(path) || FileExists(path);
    };
    if (!helpBeside(m_dataFolder) && !helpBeside(m_dvdDataFolder)) {
        path.clear();
        return false;
    }
    AddDirSeparator(path);
    if (type == LXD_HELP_CONTENTS) {
        path += GetConstStrHelpFileContentsName();
    } else if (type == LXD_HELP_FILE) {
        path += GetConstStrHelpFileIndexName();
    } else {
        path.clear();
        return false;
    }
    return CheckPathForLanguageComponent(path);
}
