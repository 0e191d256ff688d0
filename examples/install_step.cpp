// Installing a downloaded book the way a reader's host does: the atlas book of the "compile"
// command, with a font added, is packed into a package, served from the host's own server on
// 127.0.0.1 and downloaded into the sample library's "Books"; its delivered size is recorded and
// the packages waiting there listed. Then the adder installs it step by step (a re-install when
// the library lists its ISBN already), and the library table, the bookcase's "Librarian" shelf,
// where the font went and the book's first articles are printed.
//
// Fonts go to the user's own font folder, which the command moves into the work folder first:
// the fonts of the person running the host stay untouched.
#include "host_commands.h"

#include "case_views.h"
#include "compile_stages.h"
#include "local_site.h"
#include "site_outline.h"

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLibrary.h"
#include "LxdLqbCompress.h"
#include "lxu/files.h"
#include "lxu/fonts.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"ATLAS-0001";
const fs::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr eDSType kBookcaseTree = static_cast<eDSType>(2);
constexpr std::size_t kFirstArticles = 5;

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// A copy of the compiled book in `scratch`/book with the font in its "Fonts", packed into
// `scratch`/served; `package` names the package.
bool PackCompiledBook(const HostContext& ctx, const fs::path& scratch, fs::path& package) {
    fs::path compiled;
    std::error_code ec;
    if (!BookFolder(ctx.work / "compile", kIsbn, compiled) || !fs::is_directory(compiled, ec)) {
        std::cerr << "the book of the compile command is missing\n";
        return false;
    }
    const fs::path book = scratch / "book", served = scratch / "served";
    fs::remove_all(scratch, ec);
    fs::create_directories(served, ec);
    fs::copy(compiled, book, fs::copy_options::recursive, ec);
    if (!ec) fs::create_directories(book / "Fonts", ec);
    if (!ec) fs::copy_file(kFont, book / "Fonts" / kFont.filename(), ec);
    if (ec) {
        std::cerr << "cannot copy the compiled book with " << kFont << ": " << ec.message() << "\n";
        return false;
    }
    std::wstring folder = lxu::FromOsPath(book), target = lxu::FromOsPath(served);
    const bool packed = LxdLqbCompress().CompressIntoLqb(folder, target, nullptr);
    CloseAllTablesFromPath(lxu::FromOsPath(scratch));
    if (!packed) {
        std::cerr << "cannot pack " << book << "\n";
        return false;
    }
    package = lxu::ToOsPath(target);
    std::cout << "  packed the compiled book with " << kFont.filename().string() << " in its Fonts: "
              << package.filename().string() << " (" << SizeOf(package) << " bytes)\n";
    return true;
}

// The package's delivered size recorded, then the packages the library finds waiting printed;
// true when the package is listed exactly when its book is not installed yet.
bool RecordAndListPackages(LxdLibrary& library, const fs::path& downloaded, bool installed) {
    std::wstring path = lxu::FromOsPath(downloaded);
    const DWORD size = GetSizeOfFile(path);
    {
        LxdBookAdder adder(&library);
        adder.SetArchivePath(path);
        if (!adder.Initialize() || !adder.SetOriginalBookFileSize(size, kIsbn, 0)) {
            std::cerr << "cannot record the size of " << downloaded.filename() << "\n";
            return false;
        }
    }
    std::cout << "  recorded " << Narrow(kIsbn) << ": " << size << " bytes\n";
    std::vector<std::wstring> paths, titles;
    if (!library.GetUninstalledBooks(paths, titles)) {
        std::cerr << "cannot list the packages waiting\n";
        return false;
    }
    std::cout << "  packages not installed (" << paths.size() << "):\n";
    bool listed = false;
    for (std::size_t n = 0; n < paths.size(); ++n) {
        std::cout << "    " << lxu::ToOsPath(paths[n]).filename().string() << "  \"" << Narrow(titles[n]) << "\"\n";
        listed = listed || lxu::ToOsPath(paths[n]) == downloaded;
    }
    return listed != installed;
}

// The package installed as a new book or, when the library lists its ISBN already, over it.
bool InstallPackage(LxdLibrary& library, const fs::path& downloaded, bool& reinstalled) {
    LxdBookAdder adder(&library);
    adder.SetProgressCallback(RecordStageProgress);
    std::wstring package = lxu::FromOsPath(downloaded);
    if (!adder.Init(&package)) {
        std::cerr << "the adder cannot open the package's tables\n";
        return false;
    }
    reinstalled = adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS);
    std::cout << "  \"" << Narrow(adder.PeekBookName()) << "\": "
              << (reinstalled ? "the library lists it already, a re-install" : "a new book") << "\n";
    std::vector<CompileStage> steps{
        {"DecompressArchive", [&] { return adder.DecompressArchive(true); }},
        {"InstallFonts", [&] { return adder.InstallFonts(nullptr); }},
        {"InstallTemplate", [&] { return adder.InstallTemplate(nullptr); }},
    };
    // A book without tools has none to install (the step answers false for it).
    steps.push_back({"InstallTools", [&] {
                         std::wstring book;
                         adder.GetBookPath(book);
                         std::error_code ec;
                         if (fs::is_directory(lxu::ToOsPath(book) / "tools", ec)) return adder.InstallTools();
                         std::cout << "  the book brings no tools\n";
                         return true;
                     }});
    steps.push_back({"AddBookToLibrary", [&] { return adder.AddBookToLibrary(reinstalled, true, false); }});
    steps.push_back({"CreateBookIndices", [&] { return adder.CreateBookIndices(RecordStageProgress, false); }});
    steps.push_back({"InitBookForQry", [&] { return adder.InitBookForQry(); }});
    return RunStages(steps);
}

// The bookcase, then the children of its "Librarian" shelf; true when the book is the last one.
bool PrintLibrarian(LxdLibrary& library) {
    std::cout << "  bookcase:\n";
    const std::vector<TreeEntry> entries = PrintTree(library, kBookcaseTree);
    std::vector<std::wstring> children;
    const auto shelf = std::find_if(entries.begin(), entries.end(), [](const TreeEntry& entry) {
        return entry.depth == 0 && entry.kind == LXD_DO_BOOKSHELF && entry.name == L"Librarian";
    });
    for (auto at = shelf == entries.end() ? shelf : shelf + 1; at != entries.end() && at->depth > 0; ++at)
        if (at->depth == 1) children.push_back(at->name);
    std::cout << "  \"Librarian\" holds:";
    for (const std::wstring& name : children) std::cout << " \"" << Narrow(name) << "\"";
    std::cout << (children.empty() ? " nothing\n" : "\n");
    LxdBookDO* record = library.GetBookDO(kIsbn);
    return record && !children.empty() && children.back() == record->GetName(0);
}

// The files of the user's font folder and of the library's font cache; true when the font is in
// both.
bool PrintFontPlaces(LxdLibrary& library) {
    std::wstring cache;
    library.GetPath(cache, LXD_FT_ROOT_FONTS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    bool found = true;
    for (const auto& [what, folder] : {std::pair<const char*, fs::path>{"user font folder", lxu::ToOsPath(GetUserFontFolder())},
                                       std::pair<const char*, fs::path>{"library font cache", lxu::ToOsPath(cache)}}) {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        std::cout << "  " << what << " " << folder.string() << ":";
        for (const std::string& file : files) std::cout << " " << file;
        std::cout << (files.empty() ? " (empty)\n" : "\n");
        found = found && std::find(files.begin(), files.end(), kFont.filename().string()) != files.end();
    }
    return found;
}

// The first articles of the installed book in outline order; true when it has any.
bool PrintFirstArticles(LxdLibrary& library) {
    LxdBookDO* record = library.GetBookDO(kIsbn);
    LxdBook* book = record ? library.GetBook(record->GetBookID()) : nullptr;
    std::vector<site::OutlineItem> outline;
    if (!book || !site::ReadOutline(*book, outline)) {
        std::cerr << "the library does not open the installed book\n";
        return false;
    }
    std::cout << "  first articles of \"" << Narrow(record->GetName(0)) << "\" (book " << book->GetID()->GetID()
              << "):\n";
    for (std::size_t n = 0; n < outline.size() && n < kFirstArticles; ++n)
        std::cout << "    " << std::string(2 * outline[n].level, ' ') << Narrow(outline[n].name) << "\n";
    return !outline.empty();
}

} // namespace

bool InstallDownloadedBook(const HostContext& ctx) {
    const fs::path xdg = ctx.work / "xdg";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // The font configuration's cache of that folder stays in the work folder as well.
    setenv("XDG_CACHE_HOME", (ctx.work / "xdg-cache").c_str(), 1);

    fs::path package, downloaded;
    if (!PackCompiledBook(ctx, ctx.work / "install", package)) return false;
    auto library = StartSampleLibrary(ctx, LXD_INIT_COMPLETE);
    if (!library) return false;
    std::wstring books;
    library->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    const fs::path booksFolder = lxu::ToOsPath(books);
    if (!DownloadFromOwnSite(package, booksFolder, "Books", downloaded)) return false;
    const bool listedAlready = library->GetBookDO(kIsbn) != nullptr;
    if (!RecordAndListPackages(*library, downloaded, listedAlready)) return false;

    bool reinstalled = false;
    if (!InstallPackage(*library, downloaded, reinstalled)) return false;
    const bool dumped = PrintLibraryDump(*library, ctx.work / "install-library.tsv");
    const bool shelved = PrintLibrarian(*library);
    const bool fonts = PrintFontPlaces(*library);
    const bool articles = PrintFirstArticles(*library);
    return reinstalled == listedAlready && dumped && shelved && fonts && articles;
}

} // namespace host
