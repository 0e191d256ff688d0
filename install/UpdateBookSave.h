#pragma once
// The copies of a book's tables taken before an update packet is applied, and their return when
// the packet does not commit. Tables are named by their path relative to the book folder, without
// extension, with "/" as separator ("tree", "Update/viewdata"); a table is its data, index and
// memo files.
#include <string>
#include <vector>

namespace lxd::update {

// Copies, synced to the disk, into `saveFolder` (made anew): every table of the book folder's
// top level except "viewdata" and the entries of packet `number`, "Update/viewdata", and the
// tables of `expected` (those the packet may create or change besides). The tables of `expected`
// that do not exist are named in `absent`; what was copied in `saved`. False for a packet number
// that is not one, a name of `expected` that is not a safe relative path, or a failed copy.
bool SaveBookTables(const std::wstring& bookPath, const std::wstring& number, const std::wstring& templateName,
                    const std::wstring& saveFolder, const std::vector<std::wstring>& expected,
                    std::vector<std::wstring>& saved, std::vector<std::wstring>& absent);
// Puts the saved tables back (the table's files that have no copy deleted first, then each copy
// renamed over its file through a synced temporary file) and deletes the tables of `absent`; the
// save folder is kept, so a restore cut short may simply be repeated. True when every table is
// back. Reports UpdateStep::InRollback with detail 100 + k after its k-th file step.
bool RestoreBookTables(const std::wstring& bookPath, const std::wstring& saveFolder,
                       const std::vector<std::wstring>& saved, const std::vector<std::wstring>& absent);
// Syncs every file of the book folder's top level and of its "Update" folder, and both folders,
// after closing the tables the process keeps open under the book folder.
bool SyncBookTables(const std::wstring& bookPath);
// Deletes the save folder; true when it is gone.
bool DeleteSaveFolder(const std::wstring& saveFolder);

} // namespace lxd::update
