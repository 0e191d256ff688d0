// Checking a compiled book: the sample native book goes through the creation stages into a book
// folder of a copy of the sample library, then the table checker runs every one of its checks
// over it and rebuilds the lists of who links to and embeds what. Among its findings is the
// sample's link to an article the book does not have; the list of the articles that embed the
// sample's embedded picture is printed from the tree table.
#include "compile_stages.h"
#include "host_commands.h"

#include "LxdBookCompiler.h"
#include "LxdBookTableChecker.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <cstring>
#include <iostream>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"LQ-SAMPLE-1";
constexpr DWORD kEmbeddedPicture = 6;
constexpr int kBadLink = 81;

// Prints every message and counts the bad links among them.
void PrintAndCountBadLinks(void* context, eLQMessage code, std::wstring* first, std::wstring* second,
                           std::wstring* third, bool debug) {
    PrintCompilerMessage(context, code, first, second, third, debug);
    if (static_cast<int>(code) == kBadLink) ++*static_cast<int*>(context);
}

// The ids of a record's REFLIST (32-bit ids one after the other).
std::vector<DWORD> RefList(const fs::path& book, DWORD id) {
    std::vector<DWORD> ids;
    ForEachRecord(book / "tree", [&](LxdTable& table) {
        DWORD recordId = 0;
        table.GetField("ID", recordId);
        if (recordId != id) return;
        std::string bytes(table.GetFieldLength("REFLIST"), '\0');
        if (!bytes.empty())
            bytes.resize(table.GetField("REFLIST", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        ids.resize(bytes.size() / sizeof(DWORD));
        if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * sizeof(DWORD));
    });
    return ids;
}

} // namespace

bool CheckSampleBook(const HostContext& ctx) {
    const fs::path copy = ctx.work / "check";
    const fs::path books = copy / "input" / "books";
    if (!CopySampleLibrary(ctx, copy) || !CopySampleBook(ctx, books)) {
        std::cerr << "cannot copy the sample library or book\n";
        return false;
    }
    fs::path book;
    std::error_code ec;
    if (!BookFolder(copy, kIsbn, book) || (fs::create_directories(book, ec), ec)) {
        std::cerr << "cannot make the book's folder\n";
        return false;
    }

    int badLinks = 0;
    bool checked = false;
    {
        LxdBookCompiler compiler;
        compiler.Init(lxu::FromOsPath(books / "native"), lxu::FromOsPath(book), LXD_DB_CODEBASE);
        compiler.SetMsgCallback(PrintAndCountBadLinks, &badLinks);
        compiler.SetProgressCallback(RecordStageProgress);
        if (RunCompileStages(compiler, copy / "library")) {
            std::cout << "  -- checker, every flag\n";
            CloseAllTablesFromPath(lxu::FromOsPath(book)); // the stages' own handles
            LxdBookTableChecker checker(&compiler);
            checker.SetFlags(true, true, true, true, true, true, true);
            checked = checker.CheckBook(compiler.GetBook(), LXD_DB_CODEBASE);
            PrintStageProgress();
        }
    }
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (!checked) return false;

    const std::vector<DWORD> refs = RefList(book, kEmbeddedPicture);
    std::cout << "  article " << kEmbeddedPicture << " is linked or embedded by:";
    for (DWORD id : refs) std::cout << " " << id;
    std::cout << (refs.empty() ? " nobody\n" : "\n");
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    return badLinks == 1 && !refs.empty();
}

} // namespace host
