#pragma once
// The compiler that makes or changes a "media" table in the run's output folder from a book's
// outline: the items come from the publisher's database or from the book's media folder, and a
// check run reports what is missing. The wrappers run Build with fixed flags.
#include "LxdExport.h"
#include <string>

#include "LxdCompiler.h"

enum eFileType : std::int32_t;

class LXD_API LxdMediaDBCompiler : public LxdCompiler {
public:
    // No book folder, priority id 0.
    LxdMediaDBCompiler();
    LxdMediaDBCompiler(const LxdMediaDBCompiler&) = default;
    LxdMediaDBCompiler& operator=(const LxdMediaDBCompiler&) = default;
    ~LxdMediaDBCompiler() override;

    // The folder below which the book's outline tables and its media folder lie.
    void SetBookDir(std::wstring folder);
    std::wstring GetBookDir() const;
    // Handed to each table a run makes.
    void SetPriorityId(DWORD id);

    // One run over output folder + "/media" (file type 12 only): creates the table unless
    // checking or keeping it, fills it from the folder or the database, rebuilds its index
    // unless checking. False (message 30 or 230) when the table cannot be made or the road fails.
    bool Build(eFileType type, bool fromFolder, bool checkOnly, bool keepExisting, bool overwrite, bool remove);
    // Build(12, fromFolder, false, keepExisting, overwrite, remove).
    bool BuildMediaDBForBook(bool keepExisting, bool overwrite, bool remove, bool fromFolder);
    // Build(type, false, false, false, true, false): the table made anew and refilled.
    void CheckMediaFiles(eFileType type);
    // The database road over the existing table: adding, replacing, deleting items.
    void AddToExistingDB();
    void OverwriteExistingDB();
    void DeleteFromExistingDB();
    // Reports the outline's items missing from the table or of the wrong size; writes nothing.
    bool CheckMediaFilesForBook();

private:
    std::wstring m_bookDir;
    DWORD m_priorityId = 0;
};
