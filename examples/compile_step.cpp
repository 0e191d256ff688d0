// Compiling a whole native book with the book compiler: the atlas sample of "compile/atlas" goes
// through the creation stages, its tables and its attributes into a book folder of a copy of the
// sample library, then through the book check, its search data, the template copy, the purchase
// descriptor and the full and slim packages, with every message and progress report of each
// stage; the compiled book is searched for a sample word and given a new title. Then the book's
// tree, library entry, attributes and purchase-descriptor title are printed as they are stored,
// and the packages with the slim one's entries.
#include "host_commands.h"
#include "compile_stages.h"

#include "LxdBookCompiler.h"
#include "LxdCompress.h"
#include "LxdLQCFile.h"
#include "LxdQryPacket.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"ATLAS-0001";
const std::wstring kSampleWord = L"mountains";
const std::wstring kNewTitle = L"Atlas of the Whole World";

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

// The stages after the creation stages, up to the packages of the book folder `book` in
// `packages` (the slim one packed from its copy `slim`).
bool RunFinishingStages(LxdBookCompiler& compiler, const fs::path& book, const fs::path& slim,
                        const fs::path& packages) {
    std::wstring out = lxu::FromOsPath(book), slimDir = lxu::FromOsPath(slim), packageDir = lxu::FromOsPath(packages);
    std::error_code ec;
    fs::create_directories(packages, ec);
    return RunStages({
        {"CheckBookTables", [&] { return compiler.CheckBookTables(true, true, true, true, true, true, true); }},
        {"CreateQueryIndex", [&] { return compiler.CreateQueryIndex(); }},
        {"CreateQryResultTable", [&] { return compiler.CreateQryResultTable(); }},
        {"IndexMedia", [&] { return compiler.IndexMedia(); }},
        {"FillSortName", [&] { return compiler.FillSortName(); }},
        {"CopyPCTemplate", [&] { return compiler.CopyPCTemplate(); }},
        {"CreateLQCFile",
         [&] { return compiler.CreateLQCFile(out, L"Sample store", L"12", LXD_PURCHASE_WITH_UPDATES); }},
        {"CompressBook (full)", [&] { return compiler.CompressBook(out, packageDir, false); }},
        {"CopyFilesForSlimBook", [&] { return compiler.CopyFilesForSlimBook(slimDir); }},
        {"CompressBook (slim)", [&] { return compiler.CompressBook(slimDir, packageDir, true); }},
    });
}

// The compiled book searched for the sample word through its query supplier; the hits.
int SearchCompiledBook(LxdBookCompiler& compiler) {
    LxdBook* book = compiler.GetBook();
    if (!book) return -1;
    std::cout << "  \"" << Narrow(kSampleWord) << "\" in the compiled book:\n";
    LxdQryPacket words = TextPacket(kSampleWord);
    return RunOnBook(*book, words);
}

// Name and size of each package in `packages`; then the slim one unpacked into `unpacked` and
// its entries listed. False when either package is missing or the slim one does not unpack.
bool PrintPackages(const fs::path& packages, const fs::path& unpacked) {
    const fs::path full = packages / (Narrow(kIsbn) + ".lqb"), slim = packages / (Narrow(kIsbn) + "-Slim.lqb");
    std::cout << "  packages in " << packages.filename().string() << ":\n";
    std::error_code ec;
    for (const fs::path& package : {full, slim}) {
        const std::uintmax_t size = fs::file_size(package, ec);
        if (ec) {
            std::cout << "    " << package.filename().string() << " missing\n";
            return false;
        }
        std::cout << "    " << package.filename().string() << "  " << size << " bytes\n";
    }
    fs::remove_all(unpacked, ec);
    LxdCompress compressor;
    if (compressor.GetSlot() < 0 || !compressor.DecompressAll(lxu::FromOsPath(slim), lxu::FromOsPath(unpacked))) {
        std::cout << "    " << slim.filename().string() << " does not unpack\n";
        return false;
    }
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(unpacked))
        if (entry.is_regular_file()) entries.push_back(fs::relative(entry.path(), unpacked).generic_string());
    std::sort(entries.begin(), entries.end());
    std::cout << "  " << slim.filename().string() << " entries (" << entries.size() << "):\n";
    for (const std::string& entry : entries) std::cout << "    " << entry << "\n";
    return !entries.empty();
}

// The title line of the book's "book.lqc"; true when it holds the new title.
bool PrintLqcTitle(const fs::path& book) {
    const std::string text = ReadFile(book / "book.lqc"), key = "BookTitle=";
    const std::size_t at = text.find(key);
    const std::string title = at == std::string::npos ? "" : text.substr(at + key.size(), text.find('\r', at) - at - key.size());
    std::cout << "  book.lqc title: " << title << "\n";
    return title == Narrow(kNewTitle);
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
    // The copy brings the book folder an earlier run installed (and updated): start from an empty one.
    fs::remove_all(book, ec);
    fs::create_directories(book, ec);
    std::cout << "  book folder: " << fs::relative(book, copy).string() << "\n";

    const fs::path packages = ctx.work / "packages";
    bool compiled = false;
    int hits = 0;
    {
        LxdBookCompiler compiler;
        compiler.Init(lxu::FromOsPath(input), lxu::FromOsPath(book), LXD_DB_CODEBASE);
        compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
        compiler.SetProgressCallback(RecordStageProgress);
        compiled = RunCompileStages(compiler, copy / "library") &&
                   RunFinishingStages(compiler, book, copy / "slim", packages);
        if (compiled) hits = SearchCompiledBook(compiler);
        compiled = compiled && RunStages({{"ChangeBookTitle", [&] { return compiler.ChangeBookTitle(kNewTitle); }}});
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
    const bool packed = PrintPackages(packages, copy / "slim-unpacked");
    const bool retitled = PrintLqcTitle(book);
    if (records != lines) std::cout << "  " << records << " tree records for " << lines << " lines of Tree.txt\n";
    return records > 0 && records == lines && entry && rows > 0 && hits > 0 && packed && retitled;
}

} // namespace host
