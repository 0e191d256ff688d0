#pragma once
// The copies of a book's tables taken before an update packet is applied, and their return when
// the packet does not commit. Tables are named by their path relative to the book folder, without
// extension, with "/" as separator ("tree", "Update/viewdata"); a table is its data, index and
// memo files.
#include <string>
#include <vector>

namespace lxd::update {

// Copies, flushed to the disk, into `saveFolder` (made anew): every table of the book folder's
// top level except "viewdata" and the entries of packet `number`, and "Update/viewdata". The
// tables of `expected` that do not exist are named in `absent`; what was copied in `saved`.
bool SaveBookTables(const std::wstring& bookPath, const std::wstring& number, const std::wstring& templateName,
                    const std::wstring& saveFolder, const std::vector<std::wstring>& expected,
                    std::vector<std::wstring>& saved, std::vector<std::wstring>& absent);
// Puts the saved tables back (each copy renamed over the table, whose other files go) and deletes
// the tables of `absent`; safe to repeat after being cut short. True when every table is back.
bool RestoreBookTables(const std::wstring& bookPath, const std::wstring& saveFolder,
                       const std::vector<std::wstring>& saved, const std::vector<std::wstring>& absent);
// Syncs every file of the book folder's top level and of its "Update" folder, and both folders.
bool SyncBookTables(const std::wstring& bookPath);
// Deletes the save folder; true when it is gone.
bool DeleteSaveFolder(const std::wstring& saveFolder);

} // namespace lxd::update
