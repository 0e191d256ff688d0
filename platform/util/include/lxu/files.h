#pragma once
// Files, folders and tables on disk. Paths are wide text with "/" separators; a path that does
// not exist as spelled is looked up case-insensitively (lxu::ResolvePath) before it counts as
// missing. A table is its data (.dbf), index (.cdx) and memo (.fpt) files. Every operation that
// writes, replaces or deletes files first closes the tables that the registry of open tables
// keeps open under the folders concerned. Results are true on success.
#include "lxu/export.h"
#include "lxu/types.h"

#include <cstdint>
#include <string>
#include <vector>

// Stage of a progress report; its values belong to the callers.
enum eContextProgressIndicator : std::int32_t;
// Progress of the copy operations, in the compilers' form: (bytes done, total, stage, value,
// file name); false asks to stop.
using LxuProgressCallback = bool (*)(DWORD current, DWORD total, eContextProgressIndicator context,
                                     std::int32_t value, std::wstring* text);

// True when the file exists; with `flag` false a table's path without extension also counts
// when its data file (path + ".dbf") exists.
LXU_API bool FileExists(const std::wstring& path, bool flag = false);
// The first file, in name order, whose name matches the last component of `pattern`, where "*"
// stands for any run of characters (letter case aside); its name alone (no folder) into `found`,
// which is emptied first. False when no file of the pattern's folder matches.
LXU_API bool FileExists(const std::wstring& pattern, std::wstring& found);
// True when the folder exists (the second argument has no effect).
LXU_API bool DirectoryExists(const std::wstring& path, bool flag = false);
// True when the table's data file exists; the path may be given with or without ".dbf" (the
// second argument has no effect).
LXU_API bool TableExists(const std::wstring& path, bool flag = false);
// The size of a file in bytes; 0 when it is missing (sizes past 32 bits read 0xFFFFFFFF).
LXU_API DWORD GetSizeOfFile(const std::wstring& path);
// The summed size in bytes of the regular files in a folder's whole tree (links are not
// followed); 0 for a folder without files or one that is missing. Held at 0xFFFFFFFF when the
// sum does not fit 32 bits.
LXU_API DWORD GetDirTreeSize(const std::wstring& folder);
// Positive when the first file was changed earlier than the second, negative when later, 0 when
// at the same time or when either cannot be read.
LXU_API int CompareFileTimes(const std::wstring& first, const std::wstring& second);

// True when both files can be read and hold the same bytes.
LXU_API bool FilesHaveSameContent(const std::wstring& first, const std::wstring& second);

// Creates one folder; false when it exists already or its parent is missing.
LXU_API bool CreateDir(const std::wstring& path);
// Creates a folder with every missing parent; true when it exists afterwards.
LXU_API bool CreateFullDir(const std::wstring& path);
// Makes a new, empty folder "recompile-" + six random characters inside `folder`, which must
// exist, and gives its path (no closing separator) in `temp`. False, `temp` emptied, when it
// cannot be made. The caller deletes it.
LXU_API bool CalculateTempDir(const std::wstring& folder, std::wstring& temp);
// Deletes a folder with its content (never the root folder).
LXU_API bool DeleteDirectory(const std::wstring& path);
// Deletes everything inside a folder and keeps the folder.
LXU_API bool DeleteDirectoryContents(const std::wstring& path);
// Empties a folder (as DeleteDirectoryContents).
LXU_API bool ClearDirectory(const std::wstring& path);
// Deletes one file; false when it is missing or cannot be deleted.
LXU_API bool DeleteOneFile(const std::wstring& path);
// With `nameList` false, deletes the files of the folder whose names contain `names` (letter
// case aside). With `nameList` true, `names` is a list with "<*>" before each name; each names a
// file or folder of the folder to delete, and "data" stands for the numbered media folders
// ("data" and four hexadecimal digits, with or without an update suffix "-U...").
LXU_API bool DeleteFilesFromDir(const std::wstring& folder, const std::wstring& names, bool nameList);
// Deletes the files of the table `name` (without extension) in `folder`; a full path as the name
// ignores the folder. True when no file of the table is left.
LXU_API bool DeleteTable(const std::wstring& name, const std::wstring& folder);
LXU_API bool DeleteTable(const std::wstring& path);

// Copies one file; with `failIfExists` an existing target makes the copy fail, otherwise it is
// replaced. The target's folder must exist.
LXU_API bool CopyOneFile(const std::wstring& source, const std::wstring& target, bool failIfExists);
// Copies the files (not the subfolders) of one folder into another, created when missing.
// Without `overwrite` files already in the target are kept; `makeWritable` gives the copies
// write permission.
LXU_API bool CopyDirContent(const std::wstring& source, const std::wstring& target, bool overwrite,
                    bool makeWritable);
// Copies a folder's whole tree into another folder, created when missing. Without `overwrite`
// files already in the target are kept. Each copied file adds its size to `*count` (when given)
// and is reported to `progress` (when given) as (count, total, 0, 0, file name); a false answer
// stops the copy and fails it. A target inside the source is refused.
LXU_API bool CopyDirTreeContents(const std::wstring& source, const std::wstring& target, bool overwrite,
                         LxuProgressCallback progress = nullptr, std::int32_t total = 0,
                         std::int32_t* count = nullptr);
// Copies the table `name` from one folder into another, replacing a table there; its data file
// must exist. Progress as CopyDirTreeContents.
LXU_API bool CopyTable(const std::wstring& name, const std::wstring& sourceFolder, const std::wstring& targetFolder,
               LxuProgressCallback progress = nullptr, std::int32_t total = 0, std::int32_t* count = nullptr);

// Renames (moves) a file or folder; an existing target makes it fail.
LXU_API bool Rename(const std::wstring& from, const std::wstring& to);
// Renames every entry of a base name: the entry named `from` and every "from.<ext>" (a table's
// data, index and memo files alike) become `to` and "to.<ext>". True when at least one entry was
// renamed and none failed.
LXU_API bool RenameFiles(const std::wstring& from, const std::wstring& to);

// The files of a folder whose extension is `extension` (with or without its dot, letter case
// aside; empty for every file), in name order: their names when `namesOnly`, else full paths.
// The list is replaced; false when the folder cannot be read.
LXU_API bool GetFileList(std::vector<std::wstring>& list, const std::wstring& folder, const std::wstring& extension,
                 bool namesOnly);
// The full paths of a folder's files with the extension (as GetFileList matches it), in name
// order; the list is replaced. False when the folder cannot be read.
LXU_API bool LoadFileNames(const std::wstring& folder, std::vector<std::wstring>& list, const std::wstring& extension);
// The names of the subfolders of a folder, in name order. The list is replaced.
LXU_API bool GetListOfSubdirectories(std::vector<std::wstring>& list, const std::wstring& folder);

// Reads a whole text file: UTF-8 after its signature (EF BB BF), UTF-16LE after FF FE, code page
// 1252 otherwise. The text is left as it was when the file cannot be read.
LXU_API bool ReadFileToWstring(const std::wstring& path, std::wstring& text);
// Appends the text (read as ReadFileToWstring reads it) of every file of `folder` whose extension
// is `extension` (as GetFileList matches it), in name order, each followed by a line end so that
// the words of two files never run together. A file that cannot be read adds nothing; false when
// the folder cannot be read.
LXU_API bool AddFilesOfTypeToWstring(const std::wstring& folder, const std::wstring& extension, std::wstring& text);
// Writes a whole text file that ReadFileToWstring gives back unchanged: code page 1252 when every
// character fits, else UTF-8 with its signature. Line ends are written as they are in the text.
LXU_API bool WriteWstringToFile(const std::wstring& path, const std::wstring& text);
// Reads up to `maxBytes` bytes of a file; the count read, 0 on failure (`bytes` then empty).
LXU_API DWORD ReadFileIntoString(const std::wstring& path, std::string& bytes, DWORD maxBytes = 0xFFFFFFFF);
// Reads up to `maxChars` characters of a text file (decoded as ReadFileToWstring); the count read,
// 0 on failure (`text` then empty).
LXU_API DWORD ReadFileIntoString(const std::wstring& path, std::wstring& text, DWORD maxChars = 0xFFFFFFFF);
// Writes `length` bytes as the whole file.
LXU_API bool WritePCharToFile(const std::wstring& path, const char* data, DWORD length);

// True when a file of the table (path with or without ".dbf") cannot be written.
LXU_API bool IsTableReadOnly(const std::wstring& path);
// Gives every file of the table write permission; true when all can be written afterwards.
LXU_API bool MakeTableWritable(const std::wstring& path);

// The annotations INI file: LXD_ANNOTATIONS_INI when set, else "annotations.ini" of the
// configuration folder; empty when there is no such regular file (a folder or a pipe there is
// none).
LXU_API std::wstring GetAnnotationsFilePath();

namespace lxu {

// True for a name that may be joined to a folder: not empty, not absolute, no drive letter, no
// backslash, no empty, "." or ".." component, no control character.
LXU_API bool IsSafeRelativeName(const std::wstring& name);

} // namespace lxu
