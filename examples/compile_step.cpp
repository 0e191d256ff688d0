// Compiling a whole native book with the book compiler: the atlas sample of "compile/atlas" goes
// through the creation stages, its tables and its attributes into a book folder of a copy of the
// sample library, with every message and progress report of each stage; then the book's tree,
// library entry and attributes are printed as the tables hold them.
#include "host_commands.h"
#include "compile_stages.h"

#include "LxdBookCompiler.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"ATLAS-0001";

// The book's "libentry" row; true when its ISBN is the book's.
bool PrintLibraryEntry(const fs::path& book) {
    bool found = false;
    std::cout << "  library entry (name, template, ISBN, book type):\n";
    const bool read = ForEachRecord(book / "libentry", [&](LxdTable& table) {
        unsigned char type = 0;
        table.GetField("BOOKTYPE", type);
        const std::wstring isbn = Text(table, "ISBN");
        std::cout << "    " << Narrow(Text(table, "NAME")) << " | " << Narrow(Text(table, "TEMPNAME")) << " | "
                  << Narrow(isbn) << " | " << static_cast<int>(type) << "\n";
        found = found || isbn == kIsbn;
    });
    return read && found;
}

// A value as one printable line, its line ends shown as "\n"; false for a value that is no text.
bool Printable(const std::wstring& value, std::string& line) {
    std::wstring shown;
    for (const wchar_t c : value) {
        if (c == L'\r') continue;
        if (c == L'\n') {
            shown += L"\\n";
            continue;
        }
        if (c < L' ' || (c >= 0x7F && c < 0xA0)) return false;
        shown += c;
    }
    line = Narrow(shown);
    return true;
}

// The book's "attributes" rows; the count of rows.
std::size_t PrintAttributes(const fs::path& book) {
    std::size_t rows = 0;
    std::cout << "  attributes:\n";
    ForEachRecord(book / "attributes", [&](LxdTable& table) {
        std::string value;
        if (!Printable(Text(table, "VALUE"), value))
            value = "(" + std::to_string(table.GetFieldLength("VALUE")) + " bytes, not text)";
        std::cout << "    " << Narrow(Text(table, "NAME")) << ": " << value << "\n";
        ++rows;
    });
    return rows;
}

} // namespace

bool CompileAtlas(const HostContext& ctx) {
    const fs::path copy = ctx.work / "compile";
    if (!CopySampleLibrary(ctx, copy)) {
        std::cerr << "cannot copy the sample library\n";
        return false;
    }
    const fs::path input = copy / "atlas";
    std::error_code ec;
    fs::copy(ctx.data / "compile" / "atlas", input, fs::copy_options::recursive, ec);
    fs::path book;
    if (ec || !BookFolder(copy, kIsbn, book)) {
        std::cerr << "cannot copy the atlas input or name its book folder\n";
        return false;
    }
    fs::create_directories(book, ec);
    std::cout << "  book folder: " << fs::relative(book, copy).string() << "\n";

    bool compiled = false;
    {
        LxdBookCompiler compiler;
        compiler.Init(lxu::FromOsPath(input), lxu::FromOsPath(book), LXD_DB_CODEBASE);
        compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
        compiler.SetProgressCallback(RecordStageProgress);
        compiled = RunCompileStages(compiler, copy / "library");
    }
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (!compiled) return false;

    // Every line of "Tree.txt" is one record of the tree.
    const std::string outline = ReadFile(input / "Tree.txt");
    const auto lines = static_cast<std::size_t>(std::count(outline.begin(), outline.end(), '\n'));
    const std::size_t records = PrintTree(book);
    const bool entry = PrintLibraryEntry(book);
    const std::size_t rows = PrintAttributes(book);
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (records != lines) std::cout << "  " << records << " tree records for " << lines << " lines of Tree.txt\n";
    return records > 0 && records == lines && entry && rows > 0;
}

} // namespace host
