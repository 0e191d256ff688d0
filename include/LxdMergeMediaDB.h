#pragma once
// Merges one media database folder into another: its numbered data folders, and the records of
// its "media" table that the target lacks. Progress goes to the host's callback: 31 copying a
// data folder, 32 copying the whole table, 33 merging records.
#include "LxdExport.h"
#include <string>

#include "LxdCompiler.h"

class LXD_API LxdMergeMediaDB {
public:
    // The folder to merge from and the one to merge into; no callback.
    LxdMergeMediaDB(const std::wstring& sourceFolder, const std::wstring& targetFolder);
    LxdMergeMediaDB(const LxdMergeMediaDB&) = default;
    LxdMergeMediaDB& operator=(const LxdMergeMediaDB&) = default;
    virtual ~LxdMergeMediaDB();

    // The progress callback (null for none) and a context kept with it.
    void SetCallback(LxdProgressCallback callback, void* context);
    // Copies data0001, data0002, ... up to the first missing one into the target (made when
    // missing); files already in the target are kept. False for a missing source or a folder
    // that cannot be made or copied.
    bool CopyMediaFiles();
    // Adds the source records whose ids the target lacks (or copies the whole table when the
    // target has none). True for a source without a table; false for a missing source folder, a
    // target that cannot be made, or a record or table that could not be written.
    bool MergeMediaDBTable();

protected:
    // Reports (current, total, context) when a callback is set.
    void Report(DWORD current, DWORD total, std::int32_t context);
    // Makes the folder when it is missing; false when it cannot be.
    static bool EnsureFolder(const std::wstring& folder);

    std::wstring m_sourceFolder;
    std::wstring m_targetFolder;
    LxdProgressCallback m_callback = nullptr;
    void* m_context = nullptr;
};
