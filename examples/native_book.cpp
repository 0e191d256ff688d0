// Compiling the sample native book's tree and viewdata tables in a work copy, with every
// message the build reports, the media count and both table dumps.
#include "host_commands.h"

#include "LxdCompiler.h"
#include "LxdLQBookContent.h"
#include "LxdLqTreeTable.h"
#include "LxdViewdataTable.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

namespace host {

// Has external linkage because other steps register it with SetMsgCallback too. The leading
// pointer is unused, and any of the three strings may be null.
void PrintCompilerMessage(void*, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third,
                          bool debug) {
    // The strings stand in the text's "%1" to "%3"; one the text has no place for follows it.
    std::string text = LxuRCString::GetString(code), rest;
    const std::wstring* strings[] = {first, second, third};
    for (int n = 0; n < 3; ++n) {
        if (!strings[n]) continue;
        const std::string place = "%" + std::to_string(n + 1), value = Narrow(*strings[n]);
        const std::size_t at = text.find(place);
        // For the text "cannot open %1" with first "tree" and second "x", the line reads "cannot
        // open tree [x]".
        if (at == std::string::npos) rest += " [" + value + "]";
        else text.replace(at, place.size(), value);
    }
    std::cout << "  " << (debug ? "debug " : "message ") << static_cast<int>(code) << ": " << text << rest << "\n";
}

namespace {

// The dump goes to a file first and is then read back, so a failed dump prints nothing.
bool PrintDump(LxdLQTable& table, const fs::path& path) {
    if (!table.DumpTable(lxu::FromOsPath(path), false)) return false;
    std::cout << "  " << path.filename().string() << ":\n" << ReadFile(path);
    return true;
}

} // namespace

// The work copy: books/native and books/captions beside it, as the book's caption lines expect;
// the large picture is written here rather than shipped.
bool CopySampleBook(const HostContext& ctx, const fs::path& books) {
    std::error_code ec;
    // The parent is the whole native-book folder, so this also removes the previous run's "out".
    // CompileNativeBook must therefore create "out" after this call, not before. A failed removal
    // is not checked here, but copying without an overwrite option then fails on a leftover file.
    fs::remove_all(books.parent_path(), ec);
    fs::create_directories(books, ec);
    for (const char* folder : {"native", "captions"}) {
        fs::copy(ctx.data / "books" / folder, books / folder, fs::copy_options::recursive, ec);
        if (ec) {
            std::cerr << "cannot copy the sample book: " << ec.message() << "\n";
            return false;
        }
    }
    // Six signature bytes and 199995 zeros make exactly 200001 bytes. The temporary stream closes
    // at the end of the statement, so the file is complete before the build reads it.
    std::ofstream(books / "native" / "pic4.gif", std::ios::binary) << "GIF89a" << std::string(200001 - 6, '\0');
    return true;
}

bool CompileNativeBook(const HostContext& ctx) {
    const fs::path books = ctx.work / "native-book" / "books";
    const fs::path in = books / "native", out = ctx.work / "native-book" / "out";
    if (!CopySampleBook(ctx, books)) return false;
    fs::create_directories(out);

    // Declared before the tables, which receive its address, so that it is destroyed after them.
    LxdCompiler compiler;
    compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
    LxdLQBookContent content;
    content.SetInputDir(lxu::FromOsPath(in));
    content.SetBookDir(lxu::FromOsPath(out));

    LxdViewdataTable viewdata;
    viewdata.Init(lxu::FromOsPath(out / "viewdata"), LXD_DB_CODEBASE, &compiler);
    if (!viewdata.CreateTable()) return false;
    // Closed so that this object holds no open table while BuildTables works in the same folder;
    // the object itself is kept for the dump at the end.
    viewdata.CloseTable();

    LxdLqTreeTable tree;
    tree.Init(lxu::FromOsPath(out / "tree"), LXD_DB_CODEBASE, &compiler);
    tree.SetBookContent(&content);
    // A failed build does not return here: the count, the dumps and the file list still run and
    // show how far it got.
    const bool built = tree.CreateTable() && tree.BuildTables(lxu::FromOsPath(in), lxu::FromOsPath(out));
    std::cout << "  built: " << (built ? "yes" : "no") << "\n  media count:\n";
    const bool counted = tree.CountMedia();
    const bool dumped = PrintDump(tree, out / "tree.txt") && PrintDump(viewdata, out / "viewdata.txt");

    std::vector<std::string> files;
    std::error_code ec;
    // A missing data0001 only sets ec and gives an empty loop, which the final files.empty() test
    // turns into failure.
    for (const auto& entry : fs::directory_iterator(out / "data0001", ec))
        files.push_back(entry.path().filename().string() + " (" + std::to_string(entry.file_size()) + " bytes)");
    // Directory order is unspecified, so sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    std::cout << "  data0001:";
    for (const std::string& file : files) std::cout << " " << file;
    std::cout << "\n";
    return built && counted && dumped && !files.empty();
}

} // namespace host
