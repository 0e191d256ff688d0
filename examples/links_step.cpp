// Checking a book's article links, in a copy of the sample library: the sample native book is
// compiled into a book folder of the copy and registered with a row of its "library" table, and
// chapter 1's links are checked without changing any list; its link to an article the book does
// not have is reported with message 81.
#include "host_commands.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "LxdLQBookContent.h"
#include "LxdLibrary.h"
#include "LxdLqTreeTable.h"
#include "LxdMEListUpdater.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "sample_book.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"NATIVE-SAMPLE-1";
// The folder has no location token; RegisterBook uses the same name to ask for the book's path and
// to fill the row, so the two have to stay equal.
const std::wstring kFolder = L"NativeSample";
constexpr DWORD kBookId = 40;
// The ID of the article in the compiled viewdata table. It selects the text to check and is also
// handed to the updater as the article the links belong to.
constexpr DWORD kChapterOne = 2;

// One compiler message, with its texts held by value so that it can be examined after the callback
// has returned.
struct Sent {
    int code;
    std::vector<std::wstring> texts;
};

// `context` has to be the vector given to SetMsgCallback together with this function. Null texts
// are left out, so an index in `texts` counts only the texts that were given: with a null first
// and a set second, the second is at index 0.
void Record(void* context, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third, bool) {
    Sent sent{static_cast<int>(code), {}};
    for (const std::wstring* text : {first, second, third})
        if (text) sent.texts.push_back(*text);
    static_cast<std::vector<Sent>*>(context)->push_back(sent);
}

// The row of the book in the copy's "library" table, and the book's folder.
bool RegisterBook(LxdLibrary& library, fs::path& folder) {
    std::wstring tablePath, bookFolder;
    library.GetPath(tablePath, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true);
    std::wstring name = kFolder;
    library.GetPath(bookFolder, LXD_FT_BOOK_DIR, name, LXD_DRIVE_HARD_DISK, true);
    folder = lxu::ToOsPath(bookFolder);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // Members after the ISBN are not given here, so they take the defaults of the row type.
    // `folder` is set above even when the row cannot be written.
    return table && table->InitFile(tablePath, false, false, true, false) == 0 &&
           sample::AppendLibraryRow(*table, {kBookId, L"Native Sample", kFolder, L"Classic", kIsbn});
}

// The sample native book's tree and viewdata tables, built into `out`.
bool CompileInto(const HostContext& ctx, const fs::path& out) {
    const fs::path books = ctx.work / "links-input" / "books";
    if (!CopySampleBook(ctx, books)) return false;
    fs::create_directories(out);
    // The compiler object and the content are declared before the tables that are given their
    // addresses, so they are destroyed after them.
    LxdCompiler quiet;
    LxdLQBookContent content;
    content.SetInputDir(lxu::FromOsPath(books / "native"));
    content.SetBookDir(lxu::FromOsPath(out));
    LxdViewdataTable viewdata;
    viewdata.Init(lxu::FromOsPath(out / "viewdata"), LXD_DB_CODEBASE, &quiet);
    if (!viewdata.CreateTable()) return false;
    viewdata.CloseTable(); // the build opens it itself
    LxdLqTreeTable tree;
    tree.Init(lxu::FromOsPath(out / "tree"), LXD_DB_CODEBASE, &quiet);
    // The content, with its input and book folders set, is attached before BuildTables runs.
    tree.SetBookContent(&content);
    return tree.CreateTable() &&
           tree.BuildTables(lxu::FromOsPath(books / "native"), lxu::FromOsPath(out));
}

// The table from GetViewDataTable is owned here and released on return. Find answers 0 for a hit;
// without a table or a matching ID the text is empty.
std::wstring ArticleText(LxdBook& book, DWORD id) {
    std::unique_ptr<LxdTable> viewdata(book.GetViewDataTable());
    std::wstring text;
    if (viewdata && viewdata->Find(static_cast<std::uint32_t>(id), "ID", true) == 0) viewdata->GetField("VIEWDATA", text);
    return text;
}

} // namespace

// The library is started twice. The first start finds the paths and adds the row, and is over
// before the book is compiled; the second reads the finished row and opens the book. The sample
// library itself is not changed, as both work on the copy.
bool CheckSampleLinks(const HostContext& ctx) {
    const fs::path copy = ctx.work / "links-copy";
    if (!CopySampleLibrary(ctx, copy)) return false;
    fs::path folder;
    {
        auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
        if (!library || !RegisterBook(*library, folder)) {
            std::cerr << "the book's row was not written\n";
            return false;
        }
    }
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (!CompileInto(ctx, folder)) {
        std::cerr << "the sample native book was not compiled\n";
        return false;
    }
    std::cout << "  the sample native book compiled into the book folder " << Narrow(kFolder)
              << " and registered as " << Narrow(kIsbn) << "\n";

    auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
    // The list of books is built before the lookup by ISBN. A library that did not start, a failed
    // list and an unknown ISBN all lead to the same null book below.
    LxdBookDO* record = library && library->CreateBookList() ? library->GetBookDO(kIsbn) : nullptr;
    LxdBook* book = record ? record->GetBook() : nullptr;
    if (!book) {
        std::cerr << "the registered book is not open\n";
        return false;
    }
    std::wstring text = ArticleText(*book, kChapterOne);
    std::cout << "  chapter 1 (article " << kChapterOne << "):\n";
    for (std::size_t at = 0; at < text.size();) {
        // For the last line find gives npos, and min turns that into the text's size. With
        // "ab\r\ncd" the first end is 2 and `at` becomes 4; the next end is 6 and `at` becomes 8,
        // which ends the loop.
        const std::size_t end = std::min(text.find(L"\r\n", at), text.size());
        std::cout << "    " << Narrow(text.substr(at, end - at)) << "\n";
        at = end + 2;
    }

    std::vector<Sent> sent;
    LxdCompiler compiler;
    compiler.SetMsgCallback(Record, &sent);
    LxdMEListUpdater updater(book, &compiler);
    updater.SetCheckOnly(true);
    const bool valid = updater.AddToLists(text, kChapterOne, false);
    std::cout << "  links checked (no list changed): " << (valid ? "all valid" : "some are bad") << "\n";
    bool missingReported = false;
    for (Sent& m : sent) {
        // Texts that a message does not have stay null.
        std::wstring* texts[3] = {};
        for (std::size_t n = 0; n < m.texts.size() && n < 3; ++n) texts[n] = &m.texts[n];
        PrintCompilerMessage(nullptr, eLQMessage{m.code}, texts[0], texts[1], texts[2], false);
        missingReported = missingReported || (m.code == 81 && m.texts.size() == 2 && m.texts[1] == L"99");
    }
    // The check has to fail for this command to succeed: exactly one message, number 81, with "99"
    // as the second of its two texts.
    return !valid && missingReported && sent.size() == 1;
}

} // namespace host
