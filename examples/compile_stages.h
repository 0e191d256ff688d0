#pragma once
// What the compiling commands share: a book run through the book compiler's creation stages
// with every message and progress report of each stage printed, and the tables it writes read
// back record by record.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LxdCompiler.h"

class LxdBookCompiler;
class LxdTable;

namespace host {

// The compiler's progress callback for RunCompileStages: the reports of the running stage
// collect until the stage ends.
bool RecordStageProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t,
                         std::wstring*);
// Prints the reports collected since the last call, one entry per run of one context.
void PrintStageProgress();
// A stage of a compiling command: its name and its run.
using CompileStage = std::pair<const char*, std::function<bool()>>;
// Runs the stages in order, each announced and followed by its progress; false at the first
// stage that fails.
bool RunStages(const std::vector<CompileStage>& stages);
// CreateBook (with a library of the compiler's own on `dataRoot`), LoadBookFonts,
// CreateLibraryEntry, BuildBookTables and CreateBookAttributes, each announced and followed by
// its progress; false at the first stage that fails.
bool RunCompileStages(LxdBookCompiler& compiler, const std::filesystem::path& dataRoot);
// The folder the library of the copy `copy` (its "library" data root and "reader" user folder)
// gives the book `isbn`; false when it names none.
bool BookFolder(const std::filesystem::path& copy, const std::wstring& isbn, std::filesystem::path& folder);
// Visits every record of the table in its stored order; false when it cannot be opened.
bool ForEachRecord(const std::filesystem::path& path, const std::function<void(LxdTable&)>& visit);
// Prints id, parent, outline level (from the chain of parents) and name of every record of the
// book's tree table; the count of records.
std::size_t PrintTree(const std::filesystem::path& book);
// A field of the current record as text.
std::wstring Text(LxdTable& table, const char* field);

} // namespace host
