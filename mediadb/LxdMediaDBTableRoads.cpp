// The outline roads of the media table: the walk over a book's outline that the fill roads and
// the check road share, one content slot of the fill roads, and the folder road with its list.
#include "LxdMediaDBTable.h"

#include <memory>
#include <string>

#include "library/LibraryOpen.h"
#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdMediaDBTempTable.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "mediadb/LxdMediaDBOutline.h"
#include "mediadb/MediaDataFiles.h"
#include "storage/LxdAppendFlushDeferral.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdLayoutInternal.h"

namespace {

namespace f = lxd::fld;

constexpr eLQMessage kFetchFailed{176};
constexpr eLQMessage kListUnreadable{30};
constexpr eLQMessage kTempTableUncreatable{31};
constexpr eLQMessage kNoListFile{142};
constexpr eLQMessage kNoMediaFolder{219};

constexpr eContextProgressIndicator kFilling{7};
constexpr eContextProgressIndicator kChecking{8};
constexpr eContextProgressIndicator kStep{0};

std::unique_ptr<LxdTable> OpenOutlineTable(const std::wstring& path, eDBType type) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(type));
    if (!table || !lxd::OpenOrFail([&] { return table->InitFile(path, false, true, false, true) == 0; }))
        return nullptr;
    return table;
}

std::wstring TrimTrailingBlanks(std::wstring text) {
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// Whether the current record holds its item's data somewhere other than `oldFile`: its bytes,
// or a data file of another name that is there (a copy that failed leaves none).
bool HoldsNewData(LxdTable& table, const std::wstring& tableFolder, const std::wstring& oldFile) {
    unsigned char location = 0;
    table.GetField(f::LOCATION, location);
    if (location != LXD_LOC_FILE) return table.GetFieldLength(f::VIEWDATA) > 0;
    std::wstring file;
    table.GetField(f::VIEWDATA, file);
    return file != oldFile && FileExists(lxd::mediadb::BelowTableFolder(tableFolder, file), false);
}

} // namespace

bool LxdMediaDBTable::WalkOutline(const std::wstring& root, bool checkRoad) {
    const std::wstring outline = root + GetConstStrOutlinePath() + GetConstStrYourBookDir() + L"/";
    std::unique_ptr<LxdTable> viewdata = OpenOutlineTable(outline + L"viewdata", m_dbType);
    std::unique_ptr<LxdTable> tree = OpenOutlineTable(outline + L"tree", m_dbType);
    if (!viewdata || !tree || !m_pTable) return false;
    if (!m_pTable->IsTableOpen() &&
        !lxd::OpenOrFail([&] { return m_pTable->InitFile(m_tablePath, false, false, false, true) == 0; }))
        return false;

    const std::int32_t records = viewdata->NumRecs();
    const DWORD total = records > 0 ? static_cast<DWORD>(records) : 0;
    m_recordCounter = 1;
    Progress(0, total, checkRoad ? kChecking : kFilling);
    const bool walked = [&] {
        // Records reach the file as they are appended; the file is synced once, after the walk.
        lxd_table::AppendFlushDeferral deferral;
        for (short at = viewdata->GotoFirstRec(nullptr); at == 0 && !viewdata->IsEndOfFile();
             at = viewdata->SkipRecs(nullptr, 1), ++m_recordCounter) {
            // A cancel from the host ends the walk as a finished one.
            if (!Progress(m_recordCounter, total, kStep)) return true;
            std::uint32_t id = 0;
            viewdata->GetField(lxd::fld::ID, id);
            tree->Find(id, lxd::tag::ID, true);
            if (checkRoad) {
                SearchForMediaEntry(viewdata.get(), tree.get(), "");
                SearchForMediaEntry(viewdata.get(), tree.get(), "2");
            } else if (!ProcessMediaEntry(viewdata.get(), tree.get(), "") ||
                       !ProcessMediaEntry(viewdata.get(), tree.get(), "2")) {
                return false;
            }
        }
        return true;
    }();
    if (!checkRoad && !m_checkMode) {
        m_pTable->FlushFile();
        if (m_deleteMode) m_pTable->PackFile(true);
    }
    Progress(total, total, kStep);
    return walked;
}

bool LxdMediaDBTable::ProcessMediaEntry(LxdTable* viewdata, LxdTable* tree, const char* suffix) {
    unsigned char location = 0;
    viewdata->GetField(lxd::mediadb::SlotField(f::LOCATION, suffix).c_str(), location);
    if (location != LXD_LOC_MEDIADB) return true;
    const DWORD number = lxd::mediadb::SlotItemNumber(*viewdata, *tree, suffix);
    if (!m_tempTable && !GetSQLMediaQuery(false)) return false;

    std::wstring typeText;
    if (m_tempTable) {
        unsigned char type = 0;
        tree->GetField(f::MEDIATYP, type);
        MediaTypeToString(typeText, type);
        typeText = TrimTrailingBlanks(typeText);
    }
    auto fetch = [&] {
        return m_tempTable ? AddRecordFromDir(number, typeText) : AddRecordFromSQLDB(number);
    };

    if (m_pTable->Find(static_cast<std::uint32_t>(number), lxd::tag::ID, true) == 0) {
        // A check only looks for the files of the items it would fetch; it changes no record.
        if (m_checkMode) {
            if (m_overwriteMode && !m_deleteMode) fetch();
            return true;
        }
        if (m_overwriteMode) {
            // The item is fetched before its old data file goes, so that a failed fetch leaves
            // the record and its file as they were; a new file at the same place is kept.
            unsigned char oldLocation = 0;
            std::wstring oldFile;
            m_pTable->GetField(f::LOCATION, oldLocation);
            if (oldLocation == LXD_LOC_FILE) m_pTable->GetField(f::VIEWDATA, oldFile);
            if (!fetch() || m_pTable->WriteRec() != 0) return false;
            if (!oldFile.empty() && lxd::mediadb::IsDataFilePath(oldFile) &&
                HoldsNewData(*m_pTable, m_outputDir, oldFile))
                DeleteOneFile(lxd::mediadb::BelowTableFolder(m_outputDir, oldFile));
        }
        if (m_deleteMode) DeleteRecordFromTable();
        return true;
    }

    if (m_deleteMode) return true;
    // In check mode no record is started: the rule only reports.
    if (!m_checkMode && (m_pTable->StartAppend() != 0 || m_pTable->Blank() != 0)) return false;
    if (!fetch()) {
        unsigned char format = 0;
        viewdata->GetField(lxd::mediadb::SlotField(f::FORMAT, suffix).c_str(), format);
        AddRecordToTable(number, L"", L"", L"", static_cast<eMediaFormat>(format));
    }
    return m_checkMode || m_pTable->Append() == 0;
}

bool LxdMediaDBTable::AddRecordFromDir(DWORD id, std::wstring folderName) {
    std::wstring formatName;
    std::wstring fileName;
    if (!m_tempTable || !m_tempTable->FindMediaFile(id, formatName, fileName)) {
        SendMsg(kFetchFailed, id, 0);
        return false;
    }
    return AddRecordToTable(id, formatName, folderName, fileName, LXD_MF_UNDEF);
}

bool LxdMediaDBTable::FillTableFromMMES(std::wstring, std::wstring root) {
    return WalkOutline(root, false);
}

bool LxdMediaDBTable::FillTableFromDir(std::wstring, std::wstring root) {
    std::wstring mediaFolder = root + GetConstStrMediaDbSrcDir();
    if (!DirectoryExists(mediaFolder, false)) {
        SendMsg(kNoMediaFolder, &mediaFolder, nullptr, nullptr);
        return false;
    }
    std::wstring listFile = mediaFolder + L"/" + lxd::layout::MediaDbFileName() + L".txt";
    if (!FileExists(listFile, true)) {
        SendMsg(kNoListFile, &listFile, nullptr, nullptr);
        return true;
    }

    const std::wstring tempFolder = mediaFolder + lxd::layout::TempDBPath();
    std::wstring tempPath = tempFolder + L"/" + lxd::layout::MediaDbFileName();
    CreateDir(tempFolder);
    // From here on the storage rule looks for the files below the media folder.
    m_tempTable = std::make_unique<LxdMediaDBTempTable>();
    m_tempTable->Init(tempPath, LXD_DB_CODEBASE, m_pMsgReceiver);
    if (!m_tempTable->CreateTable()) {
        SendMsg(kTempTableUncreatable, &tempPath, nullptr, nullptr);
        return false;
    }
    m_tempTable->SetDirs(m_outputDir, m_inputDir);
    {
        // The list table lives for this road only: its records are never synced.
        lxd_table::AppendFlushDeferral deferral;
        if (!m_tempTable->SetInputFile(listFile) || !m_tempTable->FillTable())
            SendMsg(kListUnreadable, &listFile, nullptr, nullptr);
    }
    m_tempTable->ReBuildIndexFile(false);

    const bool walked = WalkOutline(root, false);

    m_tempTable->CloseTable();
    DeleteTable(tempPath);
    DeleteDirectory(tempFolder);
    return walked;
}
