// The sample library: built in the work folder from the sample texts (a new library, its rows
// appended through the table layer, attribute records, a template and user preferences built with
// the preference table class), then opened the way a reader opens it.
#include "host_commands.h"

#include "LxdBookAttribs.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdLibraryTable.h"
#include "LxdPreferences.h"
#include "LxdQryTable.h"
#include "LxdTable.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "LxdTextFiles.h"
#include "sample_book.h"
#include "lxu/exception.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace host {
namespace {

// One line of "books.txt": id|title|folder|template|ISBN|book type.
struct SampleBook {
    DWORD id = 0;
    std::wstring title, folder, templateName, isbn;
    BYTE type = 1;
};

// The sample texts are read from the data folder, while everything built from them goes into the
// work folder. CopySampleLibrary also relies on the last parts of the two work paths, "library"
// and "reader", to name the folders of a copy.
fs::path SampleFolder(const HostContext& ctx) { return ctx.data / "library"; }
fs::path LibraryRoot(const HostContext& ctx) { return ctx.work / "library"; }
fs::path UserFolder(const HostContext& ctx) { return ctx.work / "reader"; }

// A file that does not open and a file without any line both give false, so a caller that gets
// true has at least one book. Books are appended to `books` in file order; what it held before
// stays.
bool ReadBooks(const HostContext& ctx, std::vector<SampleBook>& books) {
    LxdInputFile in;
    if (!in.Open(lxu::FromOsPath(SampleFolder(ctx) / "books.txt"))) return false;
    while (in.NextLine()) {
        SampleBook book;
        std::wstring id, type;
        // Each call takes the next field of the current line, so the order of these six calls is
        // the column order of the file. A new column needs its call at the matching place, or the
        // later values land in the wrong members.
        in.GetField(id);
        in.GetField(book.title);
        in.GetField(book.folder);
        in.GetField(book.templateName);
        in.GetField(book.isbn);
        in.GetField(type);
        book.id = WstrToDWORD(id);
        book.type = WstrToBYTE(type);
        books.push_back(book);
    }
    return !books.empty();
}

// A NAME/VALUE table at `table`, filled from a "name|kind|value" text.
bool BuildPreferenceTable(const fs::path& text, const fs::path& table) {
    // The folder of the table has to exist before the table is created in it; folders that are
    // there already are no error.
    fs::create_directories(table.parent_path());
    LxdPreferencesTable builder;
    builder.Init(lxu::FromOsPath(table), LXD_DB_CODEBASE, nullptr);
    // The three calls run in this order and stop at the first failure: the table is created, the
    // text opened, and then the rows are filled from it. The message is the same for all three.
    if (!builder.CreateTable() || !builder.SetInputFile(lxu::FromOsPath(text)) || !builder.FillTable()) {
        std::cerr << "cannot build " << table << " from " << text << "\n";
        return false;
    }
    return true;
}

// The template's list of query types at `table`, made anew from a "name|query name|type" text.
bool BuildQueryList(const fs::path& text, const fs::path& table) {
    // The table may still be open from earlier work in this process, so it is closed before its
    // files are removed.
    CloseAllTablesFromPath(lxu::FromOsPath(table));
    // `table` has no extension, and += adds one to a temporary copy of the path: a table "query"
    // leads to the removal of "query.dbf" and then "query.cdx", while `table` itself stays as it
    // is for Init below.
    for (const char* extension : {".dbf", ".cdx"}) {
        std::error_code ec;
        // The error code form does not throw, and a file that is not there, as on a first run, is
        // no error.
        fs::remove(fs::path(table) += extension, ec);
    }
    LxdQryTypeTable list;
    list.Init(lxu::FromOsPath(table), LXD_DB_CODEBASE, nullptr);
    if (!list.CreateTemplateTable() || !list.FillTemplateTable(lxu::FromOsPath(text))) {
        std::cerr << "cannot build " << table << " from " << text << "\n";
        return false;
    }
    return true;
}

// The folder is stored as the text gives it, location token included. The token is resolved when
// the row is used: OpenSampleLibrary reads BOOKPATH back and passes it to CompleteBookDirName.
bool AppendBook(LxdTable& table, const SampleBook& book) {
    return sample::AppendLibraryRow(table, {book.id, book.title, book.folder, book.templateName, book.isbn, book.type, 1});
}

// The book's folder name in the sample texts: the stored folder without its location token.
std::wstring SampleName(const std::wstring& folder) {
    // Everything up to the first '>' is dropped, then any leading slashes: "<token>/Atlas" becomes
    // "/Atlas" and then "Atlas". A folder without a token is kept whole apart from leading
    // slashes.
    const std::size_t close = folder.find(L'>');
    std::wstring name = close == std::wstring::npos ? folder : folder.substr(close + 1);
    while (!name.empty() && name.front() == L'/') name.erase(0, 1);
    return name;
}

// The removable disk stands in as a folder of the work folder, unless the host's settings name one.
void PlaceIomegaDisk(const HostContext& ctx) {
    const fs::path disk = ctx.work / "iomega";
    fs::create_directories(disk / "Books");
    // The last argument 0 keeps a value that is set already, so the host's own setting wins.
    // StartSampleLibrary calls this before the library's Init, so the variable is in place by
    // then.
    setenv("LXD_REMOVABLE_ROOTS", disk.c_str(), 0);
}

// `name` chooses between the two forms of GetPath: null for a file of the library as a whole,
// otherwise the book folder or template the file belongs to. A path that is not found is still
// printed, with a mark, and does not count as a failure.
void PrintPath(LxdLibrary& library, const char* what, eFileType type, const std::wstring* name) {
    std::wstring path;
    const bool found = name ? library.GetPath(path, type, *name, LXD_DRIVE_HARD_DISK_OR_DVD, false)
                            : library.GetPath(path, type, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    std::cout << "  " << what << " (type " << static_cast<int>(type) << "): " << Narrow(path)
              << (found ? "" : "  [not found]") << "\n";
}

} // namespace

// Both a refused Init and an LxuException end in a message and a null pointer, so callers test
// only for null. An error while making the folders comes before the try and reaches the caller as
// an exception. The caller owns the library it gets.
std::unique_ptr<LxdLibrary> StartLibrary(const fs::path& root, const fs::path& userFolder, eInitType mode) {
    auto library = std::make_unique<LxdLibrary>();
    std::wstring data = lxu::FromOsPath(root), user = lxu::FromOsPath(userFolder);
    fs::create_directories(root);
    fs::create_directories(userFolder);
    try {
        if (!library->Init(data, user, mode, nullptr, nullptr)) {
            std::cerr << "the library " << root << " does not start in mode " << static_cast<int>(mode) << "\n";
            return nullptr;
        }
    } catch (const LxuException& e) {
        std::cerr << e.what() << "\n";
        return nullptr;
    }
    return library;
}

// The starts that go through here set up the removable disk first; StartLibrary alone, as used for
// a copy of the library, does not.
std::unique_ptr<LxdLibrary> StartSampleLibrary(const HostContext& ctx, eInitType mode) {
    PlaceIomegaDisk(ctx);
    return StartLibrary(LibraryRoot(ctx), UserFolder(ctx), mode);
}

// The copy holds two folders side by side, "library" and "reader", which the caller passes to
// StartLibrary as root and user folder. The folder standing in for the removable disk is not part
// of it.
bool CopySampleLibrary(const HostContext& ctx, const fs::path& copy) {
    // Tables left open by earlier work are closed first, so that the copy is made from files no
    // longer in use here.
    CloseAllTablesFromPath(lxu::FromOsPath(LibraryRoot(ctx)));
    std::error_code ec;
    // An older copy has to go first: fs::copy without an overwrite option reports an error for a
    // file that exists, and files of a former run would otherwise mix with the new ones.
    fs::remove_all(copy, ec);
    fs::create_directories(copy, ec);
    for (const fs::path& folder : {LibraryRoot(ctx), UserFolder(ctx)}) {
        fs::copy(folder, copy / folder.filename(), fs::copy_options::recursive, ec);
        if (ec) return false;
    }
    return true;
}

// The steps depend on each other: the new library creates the table, the rows go into it, and the
// path of that table then gives the data folder under which the preferences are placed. The first
// failure ends the build and leaves what was written so far.
bool BuildSampleLibrary(const HostContext& ctx) {
    std::vector<SampleBook> books;
    if (!ReadBooks(ctx, books)) {
        std::cerr << "cannot read the sample books\n";
        return false;
    }
    // Mode 6 makes the data folder and an empty "library" table (replacing one from a former run).
    auto library = StartSampleLibrary(ctx, LXD_INIT_NEW_LIBRARY);
    if (!library) return false;
    std::wstring tablePath;
    library->GetPath(tablePath, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true);
    {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        // InitFile reports success with 0, unlike the bool methods around it. The block ends the
        // life of the table object before the attribute and preference tables are built.
        if (!table || table->InitFile(tablePath, false, false, true, false) != 0) {
            std::cerr << "cannot open the new library table\n";
            return false;
        }
        for (const SampleBook& book : books) {
            if (!AppendBook(*table, book)) {
                std::cerr << "cannot append " << Narrow(book.title) << "\n";
                return false;
            }
        }
    }
    const fs::path sample = SampleFolder(ctx);
    // The folder that holds the "library" table is the data folder; the English template
    // preferences and the user preferences are placed below it by name, without asking GetPath.
    const fs::path data = lxu::ToOsPath(tablePath).parent_path();
    for (const SampleBook& book : books) {
        // A book stored on the Iomega disk gets its folder there.
        std::wstring folder = book.folder, attributes;
        eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;
        // The order matters: `folder` is completed first, then used to find the attribute table,
        // which is filled last. The text is looked up through book.folder, which still has its
        // token, so a stored "<token>/Atlas" is filled from "Atlas.txt".
        if (!library->CompleteBookDirName(location, folder) ||
            !library->GetPath(attributes, LXD_FT_BOOK_ATTRIBUTES, folder, LXD_DRIVE_HARD_DISK, true) ||
            !BuildPreferenceTable(sample / (Narrow(SampleName(book.folder)) + ".txt"), lxu::ToOsPath(attributes)))
            return false;
    }
    std::wstring classic = L"Classic", general, queryList;
    library->GetPath(general, LXD_FT_TEMPLATE_PREFERENCES, classic, LXD_DRIVE_HARD_DISK, true);
    library->GetPath(queryList, LXD_FT_TEMPLATE_QUERY, classic, LXD_DRIVE_HARD_DISK, true);
    const fs::path english = sample / "Template" / "Classic" / "English";
    if (!BuildPreferenceTable(sample / "Template" / "Classic" / "preferences.txt", lxu::ToOsPath(general)) ||
        !BuildPreferenceTable(english / "preferences.txt", data / "Template" / "Classic" / "English" / "preferences") ||
        !BuildQueryList(english / "query.txt", lxu::ToOsPath(queryList)) ||
        !BuildPreferenceTable(sample / "preferences.txt", data / "preferences"))
        return false;
    std::cout << "  " << books.size() << " books in " << Narrow(tablePath) << ", their attributes, template "
              << "\"Classic\" with its query types and the user preferences built\n";
    return true;
}

bool OpenSampleLibrary(const HostContext& ctx) {
    CloseAllTablesFromPath(lxu::FromOsPath(LibraryRoot(ctx)));
    // Mode 3: the folders, the user preferences and the interface language.
    auto library = StartSampleLibrary(ctx, LXD_INIT_PREFERENCES);
    if (!library) return false;
    std::cout << "  language " << Narrow(library->GetLanguage()) << ", product disk "
              << Narrow(library->GetDVDPath()) << "\n";
    PrintPath(*library, "library table", LXD_FT_LIBRARY, nullptr);
    PrintPath(*library, "user preferences", LXD_FT_USER_PREFERENCES, nullptr);
    // A language without a folder of its own in the template: the English folder serves.
    std::wstring language = L"Deutsch", classic = L"Classic";
    library->SetLanguage(language);
    PrintPath(*library, "template \"Classic\" in Deutsch", LXD_FT_TEMPLATE_LANGUAGE_DIR, &classic);
    LxdTemplatePrefs* prefs = library->GetTemplatePrefs(classic);
    std::cout << "  template \"Classic\": Flash " << prefs->GetDefaultFlashWidth() << "x"
              << prefs->GetDefaultFlashHeight() << ", alignment " << Narrow(prefs->GetDefaultAlignment()) << "\n";

    std::wstring tablePath;
    library->GetPath(tablePath, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, false);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(tablePath, false, false, true, false) != 0) return false;
    // The rows come in the order of the "ID" index, not in the order they were appended. Both
    // GotoFirstRec and SkipRecs answer 0 when they moved to a record; another answer or the end of
    // the table ends the loop, so an empty table prints no book.
    for (short at = table->GotoFirstRec("ID"); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs("ID", 1)) {
        std::wstring title, folder;
        table->GetField("NAME", title);
        table->GetField("BOOKPATH", folder);
        eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;
        // A token that is not resolved is only noted in the output; the attributes are then looked
        // up with the folder as it stands, and it is their Init that ends the command if they
        // cannot be read.
        const bool resolved = library->CompleteBookDirName(location, folder);
        std::cout << "  book \"" << Narrow(title) << "\" (location " << static_cast<int>(location)
                  << (resolved ? "" : ", token not resolved") << ")\n";
        PrintPath(*library, "  attributes", LXD_FT_BOOK_ATTRIBUTES, &folder);
        LxdBookAttribs attribs;
        std::wstring author, version, recheck;
        eSearchLanguage searchLanguage{};
        if (!attribs.Init(library.get(), folder, LXD_DRIVE_HARD_DISK)) {
            std::cerr << "cannot read the attributes of " << Narrow(title) << "\n";
            return false;
        }
        attribs.GetAuthor(author);
        attribs.GetBookVersion(version);
        attribs.GetSearchLanguage(searchLanguage);
        attribs.GetUpdateHowOftenToRecheck(recheck);
        std::cout << "    author \"" << Narrow(author) << "\", version \"" << Narrow(version)
                  << "\", search language " << static_cast<int>(searchLanguage) << ", recheck every "
                  << Narrow(recheck) << " days\n";
    }
    // This table object is released before PrintLibraryDump reaches the same table through an
    // LxdLibraryTable of its own.
    table.reset();
    return PrintLibraryDump(*library, ctx.work / "library.tsv");
}

// The table is written to the file `dump`, which is then read back and printed, so the text also
// stays in the work folder. The result is false only when the dump itself fails.
bool PrintLibraryDump(LxdLibrary& library, const fs::path& dump) {
    std::wstring tablePath, dumpPath = lxu::FromOsPath(dump);
    library.GetPath(tablePath, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, false);
    LxdLibraryTable table;
    table.Init(tablePath, LXD_DB_CODEBASE, nullptr);
    if (!table.DumpTable(dumpPath, false)) return false;
    std::ifstream in(dump);
    std::stringstream text;
    // Streaming an empty file buffer sets the fail state of `text`, but str() still gives an empty
    // string, so only the heading is printed.
    text << in.rdbuf();
    std::cout << "  library dump:\n" << text.str();
    return true;
}

} // namespace host
