// The storage rule of the media table: where an item's file is looked for, the default file that
// stands in for a missing one, and how the bytes are kept: in the record up to 200,000 bytes,
// else as a file in a numbered data folder beside the table.
#include "LxdMediaDBTable.h"

#include <filesystem>
#include <system_error>

#include "install/UpdateDurableFiles.h"
#include "LxdBCIniValues.h"
#include "LxdCompilerIniNames.h"
#include "LxdLayoutConstants.h"
#include "LxdMediaDBCompiler.h"
#include "LxdMediaDBTempTable.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "mediadb/MediaDataFiles.h"
#include "mediadb/MediaDefaultFiles.h"
#include "mediadb/MediaStoreHook.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;
namespace fs = std::filesystem;
using lxd::mediadb::MediaStoreStep;

namespace {

constexpr eLQMessage kMsgNotFound{1};
constexpr eLQMessage kMsgCopyFailed{2};
constexpr eLQMessage kMsgStoreFailed{3};
constexpr eLQMessage kMsgUnknownFormat{27};
constexpr DWORD kLargestInRecord = 200000;
constexpr WORD kFilesPerFolder = 256;
constexpr int kInitKind = 4;

// A folder read from an INI file, ending in its separator; empty when it is not set.
std::wstring AsFolder(const std::wstring& value) {
    std::wstring folder = value;
    if (!folder.empty()) AddDirSeparator(folder);
    return folder;
}

std::wstring ReadMediaFilesFolder() {
    char buffer[LxdBCIniValues::kBufferSize] = {};
    if (!LxdBCIniValues::GetMediaFilesPath(buffer)) return {};
    std::wstring folder;
    PCharToWstring(folder, buffer);
    return AsFolder(folder);
}

std::wstring ReadDefaultMediaFolder() {
    std::string value;
    if (!GetIniValue(GetConstStrDirSection(), GetConstStrDefaultMedia(), value, eIniCompiler, kInitKind))
        return {};
    return AsFolder(PCharToWstring(value));
}

// The media folder of the folder road: below the media-database compiler's book folder; none
// for any other compiler or without a book folder.
std::wstring FolderRoadMediaFolder(LxdCompiler* receiver) {
    const auto* compiler = dynamic_cast<const LxdMediaDBCompiler*>(receiver);
    if (!compiler || compiler->GetBookDir().empty()) return {};
    return compiler->GetBookDir() + GetConstStrMediaDbSrcDir() + L"/";
}

// The folder below the item's media-type folder that holds files of its format. Format texts
// come padded with blanks, which a folder name does not have.
std::wstring FormatFolder(std::wstring formatName) {
    Crop(formatName);
    const std::wstring lower = WstrToLower(formatName);
    if (lower == L"thumbnail") return L"400x300";
    if (lower == L"swf sf") return L"swf";
    return formatName;
}

// The size of the file at `path` when every name joined into it may be joined and there is a
// folder to look in; 0 (not found) otherwise.
DWORD SizeOfItemFile(const std::wstring& folder, const std::wstring& path,
                     std::initializer_list<const std::wstring*> names) {
    if (folder.empty()) return 0;
    for (const std::wstring* name : names)
        if (!lxu::IsSafeRelativeName(*name)) return 0;
    return GetSizeOfFile(path);
}

// Copies a large file into its data folder under a temporary name and renames it when complete,
// so that the data file is never there in part; a file of the same name is replaced at once.
bool PlaceDataFile(const std::wstring& source, const std::wstring& target) {
    const fs::path to = lxd::update::OsPath(target);
    fs::path temporary = to;
    temporary += ".part";
    std::error_code ec;
    fs::copy_file(lxd::update::OsPath(source), temporary, fs::copy_options::overwrite_existing, ec);
    if (ec || !lxd::update::SyncEntry(temporary)) {
        fs::remove(temporary, ec);
        return false;
    }
    lxd::mediadb::ReachedMediaStoreStep(MediaStoreStep::CopyWritten);
    fs::rename(temporary, to, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    lxd::update::SyncEntry(to.parent_path());
    lxd::mediadb::ReachedMediaStoreStep(MediaStoreStep::FilePlaced);
    return true;
}

} // namespace

bool LxdMediaDBTable::AddRecordToTable(DWORD id, std::wstring formatName, std::wstring folderName,
                                       std::wstring fileName, eMediaFormat format) {
    if (!m_pTable) return true;
    LxdTable& table = *m_pTable;
    if (!m_checkMode) table.SetField(f::ID, std::uint32_t{id});

    BYTE code = LXD_MF_UNDEF;
    std::wstring path;
    DWORD size = 0;
    if (!fileName.empty()) {
        code = TranslateMediaFormat(formatName);
        if (code == LXD_MF_UNDEF) {
            SendMsg(kMsgUnknownFormat, m_recordCounter, id);
            code = LXD_MF_JPG;
        }
        // The folder road looks in the book's media folder, every other road in the chosen
        // database's media files folder. No folder: nothing is looked up.
        std::wstring mediaFolder;
        if (m_tempTable) {
            mediaFolder = FolderRoadMediaFolder(m_pMsgReceiver);
        } else {
            if (m_mediaSourceFolder.empty()) m_mediaSourceFolder = ReadMediaFilesFolder();
            mediaFolder = m_mediaSourceFolder;
        }
        path = mediaFolder + fileName;
        size = SizeOfItemFile(mediaFolder, path, {&fileName});
        if (size == 0) {
            const std::wstring firstPath = path;
            const std::wstring formatFolder = FormatFolder(formatName);
            Crop(folderName); // a media-type text, padded like the format texts
            path = mediaFolder + folderName + L"/" + formatFolder + L"/" + fileName;
            size = folderName.empty()
                       ? SizeOfItemFile(mediaFolder, path, {&fileName, &formatFolder})
                       : SizeOfItemFile(mediaFolder, path, {&fileName, &folderName, &formatFolder});
            if (size == 0) SendMsg(kMsgNotFound, m_recordCounter, id, firstPath + L"  " + path);
        }
    } else if (!folderName.empty()) {
        // No file to look for: the default of the named format, or of the format argument.
        code = TranslateMediaFormat(formatName);
        if (code == LXD_MF_UNDEF) code = format;
    }

    if (m_checkMode) {
        if (fileName.empty()) SendMsg(kMsgNotFound, m_recordCounter, id, std::wstring());
        return true;
    }

    std::wstring defaultName;
    if (size == 0) {
        if (folderName.empty()) code = format;
        const lxd::mediadb::DefaultFile fallback = lxd::mediadb::DefaultFileFor(code);
        code = fallback.format;
        defaultName = fallback.name;
        if (m_defaultMediaFolder.empty()) m_defaultMediaFolder = ReadDefaultMediaFolder();
        path = m_defaultMediaFolder.empty() ? std::wstring() : m_defaultMediaFolder + defaultName;
        size = path.empty() ? 0 : GetSizeOfFile(path);
    }

    table.SetField(f::FORMAT, static_cast<unsigned char>(code));
    if (size > kLargestInRecord) {
        table.SetField(f::LOCATION, static_cast<unsigned char>(LXD_LOC_FILE));
        if (m_filesInDataFolder >= kFilesPerFolder) {
            ++m_dataFolderNumber;
            m_currentDataFolder = lxd::mediadb::DataFolderName(m_dataFolderNumber);
            CreateDir(lxd::mediadb::BelowTableFolder(m_outputDir, m_currentDataFolder));
            m_currentDataFolder += L"/";
            m_filesInDataFolder = 1;
        } else {
            ++m_filesInDataFolder;
        }
        const std::wstring relative =
            m_currentDataFolder + lxd::mediadb::DataFileName(id, GetMediaFormatExtension(code));
        table.SetField(f::VIEWDATA, relative);
        if (!PlaceDataFile(path, lxd::mediadb::BelowTableFolder(m_outputDir, relative)))
            SendMsg(kMsgCopyFailed, m_recordCounter, id, path);
        return true;
    }

    table.SetField(f::LOCATION, static_cast<unsigned char>(LXD_LOC_TABLE));
    // A record being replaced must not keep its old content when no bytes can be stored.
    if (path.empty()) {
        table.SetField(f::VIEWDATA, std::wstring());
        SendMsg(kMsgStoreFailed, m_recordCounter, id, defaultName);
    } else if (table.SetFieldFromFile(f::VIEWDATA, path) != 0) {
        table.SetField(f::VIEWDATA, std::wstring());
        SendMsg(kMsgStoreFailed, m_recordCounter, id, path);
    }
    return true;
}

bool LxdMediaDBTable::AddRecord() {
    if (!m_pInputFile) return false;
    ++m_recordCounter;
    std::wstring id, formatName, folderName, fileName, unused;
    m_pInputFile->GetField(id);
    m_pInputFile->GetField(formatName);
    m_pInputFile->GetField(folderName);
    m_pInputFile->GetField(fileName);
    m_pInputFile->GetField(unused);
    m_pInputFile->GetField(unused);
    return AddRecordToTable(WstrToDWORD(id), formatName, folderName, fileName, LXD_MF_UNDEF);
}
