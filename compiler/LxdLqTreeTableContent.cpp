// The native tree table's reading of a line's contents: the two content slots, the caption and
// the hot spot, with the files they name.
#include "LxdLqTreeTable.h"

#include "media/LxdMasterHtmlFile.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

#include <algorithm>

namespace {

// Larger files are copied into a data folder; smaller ones go into the viewdata table.
constexpr DWORD kLargestTableFile = 200000;

// The value that takes the record's text from the master HTML files.
constexpr wchar_t kMasterHtml[] = L"MasterHTML";

// "Tree.txt" names files with either separator.
std::wstring WithSlashes(std::wstring name) {
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name;
}

} // namespace

std::wstring LxdLqTreeTable::InputPath(const std::wstring& name) const {
    std::wstring path = WithSlashes(name);
    if (IsFullPath(path) && FileExists(path, true)) return path;
    return m_inputFolder + path;
}

bool LxdLqTreeTable::ProcessViewableDataFields(const std::wstring& value, const std::wstring& location,
                                               BYTE format, LxdContentSlot& slot) {
    slot = LxdContentSlot{};
    slot.format = format;
    const bool known = location == L"book" || location == L"mediadb" || location == L"internet" || location == L"na";
    if (!known) {
        SendLineMsg(26);
        return false;
    }
    // The format is checked before the location's meaning ("na" is a format word too).
    if (format == 0 && location != L"mediadb") SendLineMsg(27);

    std::wstring text;
    if (value == kMasterHtml) {
        if (m_masterHtml->IsEndOfFile() && !m_masterHtml->OpenNextFile()) {
            SendLineMsg(141);
            m_failed = true;
            return false;
        }
        if (!m_masterHtml->IsArticle(m_id)) {
            SendLineMsg(140);
            m_failed = true;
            return false;
        }
        text = m_masterHtml->ReadArticle();
        if (location == L"book") CleanFields(text);
    }

    if (location == L"na") return false;
    if (location == L"mediadb") {
        slot.location = LXD_LOC_MEDIADB;
        slot.mediaId = WstrToDWORD(value);
        if (slot.mediaId == 0) SendLineMsg(28);
        return true;
    }
    if (location == L"internet") {
        slot.location = LXD_LOC_INTERNET;
        return true;
    }
    // "book"
    if (value == kMasterHtml) {
        slot.location = LXD_LOC_TABLE;
        slot.text = std::move(text);
        return true;
    }
    slot.fileName = InputPath(value);
    if (!FileExists(slot.fileName, true)) {
        SendLineMsg(133, slot.fileName);
        return true;
    }
    if (GetSizeOfFile(slot.fileName) > kLargestTableFile) {
        slot.location = LXD_LOC_FILE;
        slot.fileNameFlag = true;
        return true;
    }
    slot.location = LXD_LOC_TABLE;
    if (format == LXD_MF_HTML) {
        if (!ReadFileToWstring(slot.fileName, slot.text)) {
            slot.text.clear();
            SendLineMsg(3, slot.fileName);
        }
    } else {
        slot.fileNameFlag = true;
    }
    return true;
}

void LxdLqTreeTable::ReadCaption() {
    const std::wstring field = NextField();
    m_caption.clear();
    if (!field.starts_with(L"..\\") && !field.starts_with(L"../")) {
        m_caption = field;
        return;
    }
    const std::wstring path = m_inputFolder + WithSlashes(field);
    if (ReadFileToWstring(path, m_caption)) {
        CleanFields(m_caption);
        return;
    }
    m_caption.clear();
    SendLineMsg(FileExists(path, true) ? 3 : 133, path);
}

void LxdLqTreeTable::ReadHotSpot() {
    const std::wstring field = NextField();
    m_hotSpot.clear();
    if (field.empty()) return;
    m_hotSpot = m_inputFolder + WithSlashes(field);
    if (!FileExists(m_hotSpot, true)) SendLineMsg(133, m_hotSpot);
}
