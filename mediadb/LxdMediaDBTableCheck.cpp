// The check road of the media table: every media-database item of a book's outline is looked
// for in the table, and its data and size are checked against the format's limits.
#include "LxdMediaDBTable.h"

#include <string>

#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/numbers.h"
#include "mediadb/LxdMediaDBOutline.h"
#include "mediadb/MediaDataFiles.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;

constexpr eLQMessage kDataEmpty{138};
constexpr eLQMessage kSizeOutOfRange{139};
constexpr eLQMessage kItemMissing{156};
constexpr eLQMessage kDataFileMissing{157};

DWORD IniNumber(const std::string& section, const char* key) {
    std::string value;
    GetIniValue(section.c_str(), key, value, eIniMediaCodes, 4);
    return WstrToDWORD(PCharToWstring(value));
}

} // namespace

bool LxdMediaDBTable::CheckForBookMediaFiles(std::wstring root) {
    return WalkOutline(root, true);
}

bool LxdMediaDBTable::SearchForMediaEntry(LxdTable* viewdata, LxdTable* tree, const char* suffix) {
    unsigned char location = 0;
    viewdata->GetField(lxd::mediadb::SlotField(f::LOCATION, suffix).c_str(), location);
    if (location != LXD_LOC_MEDIADB) return true;
    const DWORD number = lxd::mediadb::SlotItemNumber(*viewdata, *tree, suffix);
    std::wstring name;
    tree->GetField(f::NAME, name);

    if (m_pTable->Find(static_cast<std::uint32_t>(number), lxd::tag::ID, true) != 0) {
        SendMsg(kItemMissing, number, name);
        return false;
    }
    unsigned char stored = 0;
    m_pTable->GetField(f::LOCATION, stored);
    DWORD size = 0;
    if (stored == LXD_LOC_TABLE) {
        // The stored bytes are counted as bytes: media data hold zero bytes and any code.
        size = m_pTable->GetFieldLength(f::VIEWDATA);
        if (size == 0) {
            SendMsg(kDataEmpty, number, name);
            return false;
        }
    } else {
        std::wstring file;
        m_pTable->GetField(f::VIEWDATA, file);
        const std::wstring path = lxd::mediadb::BelowTableFolder(m_outputDir, file);
        if (!lxd::mediadb::IsDataFilePath(file) || !FileExists(path, false)) {
            SendMsg(kDataFileMissing, number, name, file);
            return false;
        }
        size = GetSizeOfFile(path);
    }
    unsigned char format = 0;
    m_pTable->GetField(f::FORMAT, format);
    std::wstring formatText;
    MediaFormatToString(formatText, format);
    if (CheckMediaFileSize(size, formatText)) return true;
    SendMsg(kSizeOutOfRange, number, size, formatText + L" (" + name + L")");
    return false;
}

bool LxdMediaDBTable::CheckMediaFileSize(DWORD size, std::wstring section) {
    // The sections are named by the format texts without their padding.
    section.erase(section.find_last_not_of(L' ') + 1);
    const std::string narrow = WstringToPChar(section);
    return IniNumber(narrow, "Min") <= size && size <= IniNumber(narrow, "Max");
}
