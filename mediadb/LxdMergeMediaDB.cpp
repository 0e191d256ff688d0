// Merging one media database folder into another: data folders by name, records by id.
#include "LxdMergeMediaDB.h"

#include <memory>

#include "LxdDOID.h"
#include "LxdLayoutConstants.h"
#include "LxdListDS.h"
#include "LxdMediaDBDO.h"
#include "lxu/dir_sizes.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace {

constexpr std::int32_t kCopyingDataFolder = 31, kCopyingTable = 32, kMergingRecords = 33;
constexpr eDSType kSequentialSupplier = static_cast<eDSType>(8);

// Works on a copy, so the caller's folder text does not gain the separator.
std::wstring Below(const std::wstring& folder, const std::wstring& name) {
    std::wstring path = folder;
    AddDirSeparator(path);
    return path + name;
}

} // namespace

// Only takes the two paths; the disk is first touched by CopyMediaFiles or MergeMediaDBTable.
LxdMergeMediaDB::LxdMergeMediaDB(const std::wstring& sourceFolder, const std::wstring& targetFolder)
    : m_sourceFolder(sourceFolder), m_targetFolder(targetFolder) {}

LxdMergeMediaDB::~LxdMergeMediaDB() = default;

void LxdMergeMediaDB::SetCallback(LxdProgressCallback callback, void* context) {
    m_callback = callback;
    m_context = context;
}

// Without a callback this does nothing, so the merge also runs with no progress display.
void LxdMergeMediaDB::Report(DWORD current, DWORD total, std::int32_t context) {
    if (m_callback) m_callback(current, total, eContextProgressIndicator{context}, 0, nullptr);
}

// A folder that already exists counts as success and keeps its contents, which lets a merge add to
// an existing target.
bool LxdMergeMediaDB::EnsureFolder(const std::wstring& folder) {
    return DirectoryExists(folder, false) || CreateDir(folder);
}

// The folders are numbered without gaps: the first missing number ends the copy.
bool LxdMergeMediaDB::CopyMediaFiles() {
    if (!DirectoryExists(m_sourceFolder, false)) return false;
    if (!EnsureFolder(m_targetFolder)) return false;
    // The counter is wider than 16 bits on purpose: a WORD would wrap from 65535 to 0 and the
    // condition would never fail. Within this range the cast to WORD loses nothing.
    for (DWORD n = 1; n <= 0xFFFF; ++n) {
        std::wstring number;
        WORDToWstr(number, static_cast<WORD>(n), true);
        const std::wstring name = GetConstStrVideosDir() + number;
        const std::wstring source = Below(m_sourceFolder, name);
        // With folders 1, 2 and 4 present, the copy ends successfully at 3 and folder 4 is not
        // copied. A source without folder 1 copies nothing and is still a success.
        if (!DirectoryExists(source, false)) return true;
        const std::wstring target = Below(m_targetFolder, name);
        if (!EnsureFolder(target)) return false;
        const auto total = static_cast<std::int32_t>(GetDirTreeSize(source));
        // Size and counter start afresh for each data folder, so progress runs from zero once per
        // folder and not once for the whole copy.
        std::int32_t counter = 0;
        Report(0, static_cast<DWORD>(total), kCopyingDataFolder);
        if (!CopyDirTreeContents(source, target, false, m_callback, total, &counter)) return false;
    }
    return true;
}

// A record that cannot be added ends the merge with false; the records added before it stay.
bool LxdMergeMediaDB::MergeMediaDBTable() {
    if (!DirectoryExists(m_sourceFolder, false)) return false;
    if (!EnsureFolder(m_targetFolder)) return false;
    const std::wstring table = GetConstStrMediaFileName();
    const std::wstring sourceTable = Below(m_sourceFolder, table);
    // A missing source table means there is nothing to merge, so it is a success, unlike a missing
    // source folder.
    if (!TableExists(sourceTable, false)) return true;
    const std::wstring targetTable = Below(m_targetFolder, table);
    // With no table in the target there are no ids to compare, so the whole table is copied and
    // the record loop is skipped.
    if (!TableExists(targetTable, false)) {
        const auto size = static_cast<std::int32_t>(GetSizeOfTable(sourceTable));
        std::int32_t counter = 0;
        Report(0, static_cast<DWORD>(size), kCopyingTable);
        return CopyTable(table, m_sourceFolder, m_targetFolder, m_callback, size, &counter);
    }

    LxdSeqListDS source(kSequentialSupplier), target(kSequentialSupplier);
    if (!source.SetTable(sourceTable, LXD_DB_CODEBASE, true, LXD_DO_MEDIADB, true)) return false;
    if (!target.SetTable(targetTable, LXD_DB_CODEBASE, false, LXD_DO_MEDIADB, false)) return false;
    const DWORD total = source.GetNumRecs();
    DWORD count = 0;
    // GetNext runs before reset frees the old item, so the item it steps from is still alive. A
    // null result ends the loop.
    for (std::unique_ptr<LxdDO> item(source.GetStart()); item; item.reset(source.GetNext(*item))) {
        // Counted before the id test, so skipped records move the progress too: 10 records with 4
        // already known still end at 10 of 10.
        Report(++count, total, kMergingRecords);
        // On an equal id the target's record wins and stays unchanged; the contents are not
        // compared.
        if (target.FindDO(item->GetID(nullptr, false))) continue;
        if (!target.AddDO(*item)) return false;
    }
    return true;
}
