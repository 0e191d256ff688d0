// The tree table's viewdata record: caption, hot spot and the two content slots, with the
// media files of FILE contents placed in numbered data folders beside the tables, and the
// media reference table that gives MEDDB contents their format.
#include "LxdTreeTable.h"

#include <cstdio>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;

namespace {

constexpr WORD kFilesPerFolder = 256;
constexpr int kTries = 3;

std::wstring Hex(DWORD value, int digits) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

} // namespace

LxdTable* LxdTreeTable::GetViewdataTable() {
    std::wstring path = m_outputFolder + L"viewdata";
    if (m_updateMode) path += m_updateSuffix;
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    LxdTable* table = LxdFactory().CreateTable(m_dbType);
    if (table) table->InitFile(path, false, false, false, true);
    return table;
}

// The reference table is optional: a table that cannot be opened at all (the table layer's
// exception type 9) is an ordinary failed open, and the object is kept so that its look-ups
// fail with message 28.
bool LxdTreeTable::AddInternetMediaReferences(std::wstring path) {
    m_mediaReferences.reset(LxdFactory().CreateTable(m_dbType));
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    if (!m_mediaReferences) return false;
    return lxd::OpenOrFail([&] { return m_mediaReferences->InitFile(path, false, false, false, true) == 0; });
}

bool LxdTreeTable::AddRecordToViewdataTable() {
    if (!m_viewdata) return true;
    m_viewdata->SetField(f::ID, std::uint32_t{m_id});
    m_viewdata->SetField(f::CAPTION, m_caption);
    if (!m_hotSpot.empty()) m_viewdata->SetFieldFromFile(f::HOTSPOT, m_hotSpot);
    ProcessViewableDataTable(true);
    m_hasSecondContent = ProcessViewableDataTable(false);
    return true;
}

bool LxdTreeTable::ProcessViewableDataTable(bool first) {
    LxdContentSlot& slot = first ? m_slot1 : m_slot2;
    const char* format = first ? f::FORMAT : f::FORMAT2;
    const char* location = first ? f::LOCATION : f::LOCATION2;
    const char* viewdata = first ? f::VIEWDATA : f::VIEWDATA2;
    LxdTable& v = *m_viewdata;
    v.SetField(location, static_cast<unsigned char>(slot.location));
    switch (slot.location) {
    case LXD_LOC_UNDEF:
        return false;
    case LXD_LOC_MEDIADB:
        if (first) {
            v.SetField(viewdata, std::uint32_t{0});
            m_pTable->SetField(f::MEDIADBID, std::uint32_t{slot.mediaId});
        } else {
            v.SetField(viewdata, std::uint32_t{slot.mediaId});
        }
        if (m_mediaReferences) {
            LxdTable& refs = *m_mediaReferences;
            refs.GotoFirstRec(lxd::tag::ID);
            if (refs.Find(std::uint32_t{slot.mediaId}, lxd::tag::ID, true) != 0) {
                SendMsg(eLQMessage{28}, m_recordCounter, slot.mediaId);
                break;
            }
            std::wstring word;
            refs.GetField(f::FORMAT, word);
            v.SetField(format, TranslateMediaFormat(word));
        }
        break;
    case LXD_LOC_FILE: {
        CreateDataDir();
        const std::wstring stored =
            slot.fileNameFlag ? CopyMediaFile(slot.fileName, slot.format) : CreateMediaFile(slot.text, slot.format);
        v.SetField(viewdata, stored);
        v.SetField(format, slot.format);
        break;
    }
    case LXD_LOC_TABLE:
        if (!slot.fileNameFlag)
            v.SetField(viewdata, slot.text);
        else if (v.SetFieldFromFile(viewdata, slot.fileName) != 0)
            SendMsg(eLQMessage{3}, m_recordCounter, m_id, L"media");
        v.SetField(format, slot.format);
        break;
    case LXD_LOC_INTERNET: {
        std::wstring digits;
        DWordToWstrDec(digits, slot.mediaId, false);
        v.SetField(viewdata, digits);
        v.SetField(format, slot.format);
        break;
    }
    default:
        break;
    }
    return true;
}

bool LxdTreeTable::CreateDataDir() {
    if (m_filesInDataFolder < kFilesPerFolder) return true;
    ++m_dataFolderNumber;
    m_dataFolderName = L"data" + Hex(m_dataFolderNumber, 4);
    if (m_updateMode) m_dataFolderName += L"-U" + m_updateSuffix;
    CreateDir(m_outputFolder + m_dataFolderName);
    m_dataFolderName += L'/'; // stored paths use "/" on every system
    m_filesInDataFolder = 0;
    return true;
}

// The stored path: the folder's name, the record's ID in eight hexadecimal digits and the
// extension of the format when it has one.
std::wstring LxdTreeTable::MediaFilePath(BYTE format) {
    std::wstring path = m_dataFolderName + Hex(m_id, 8);
    const std::wstring extension = GetMediaFormatExtension(format);
    if (!extension.empty()) path += L"." + extension;
    return path;
}

// A missing source is reported and still takes its place (and its count) in the folder.
std::wstring LxdTreeTable::CopyMediaFile(const std::wstring& source, BYTE format) {
    const std::wstring relative = MediaFilePath(format);
    const std::wstring destination = m_outputFolder + relative;
    if (!FileExists(source, true)) {
        SendMsg(eLQMessage{133}, m_recordCounter, m_id, source);
    } else {
        WriteWithRetries(source, [&] { return CopyOneFile(source, destination, true); });
    }
    ++m_filesInDataFolder;
    return relative;
}

std::wstring LxdTreeTable::CreateMediaFile(const std::wstring& text, BYTE format) {
    const std::wstring relative = MediaFilePath(format);
    const std::wstring destination = m_outputFolder + relative;
    WriteWithRetries(destination, [&] { return WriteWstringToFile(destination, text); });
    ++m_filesInDataFolder;
    return relative;
}

// Up to three tries, message 132 after each failed one and 2 after the last.
void LxdTreeTable::WriteWithRetries(const std::wstring& reported, const std::function<bool()>& write) {
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (write()) return;
        SendMsg(eLQMessage{132}, m_recordCounter, m_id, reported);
    }
    SendMsg(eLQMessage{2}, m_recordCounter, m_id, reported);
}
