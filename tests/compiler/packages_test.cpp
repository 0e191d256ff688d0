// The book's packages over a book compiled by the real stages: their names, the slim copy's
// contents, archives that other zip tools accept and that unpack to the same bytes, and an older
// package that survives every packing that fails, is cancelled or is killed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "LxdBookDO.h"
#include "LxdCompress.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "book_creation_fixture.h"
#include "file_bytes.h"
#include "tree_id_list.h"
#include "lxu/compress_progress.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;
namespace f = lxd::fld;

// Every regular file below `folder` by its relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = filebytes::ReadBytes(entry.path());
    return files;
}

// The names in a folder (nothing below it).
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What `unzip -t` says of the archive: true when every entry tests good.
bool UnzipAccepts(const fs::path& archive) {
    const std::string command = "unzip -t -qq '" + archive.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::map<std::string, std::string> Unpacked(const fs::path& archive, const fs::path& folder) {
    LxdCompress compressor;
    EXPECT_GE(compressor.GetSlot(), 0);
    EXPECT_TRUE(compressor.DecompressAll(archive.wstring(), folder.wstring())) << archive;
    return Files(folder);
}

// Sets the archive runs' progress receiver for the length of a scope.
class ProgressReceiver {
public:
    explicit ProgressReceiver(lxu::CompressProgressCallback receiver)
        : m_previous(lxu::SetCompressProgressCallback(std::move(receiver))) {}
    ~ProgressReceiver() { lxu::SetCompressProgressCallback(m_previous); }

private:
    lxu::CompressProgressCallback m_previous;
};

class Packages : public lxdtest::BookCreationTest {
protected:
    void SetUp() override {
        BookCreationTest::SetUp();
        const fs::path books = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
        fs::copy(books / "captions", In().parent_path() / "captions", fs::copy_options::recursive);
    }

    // The sample compiled into Out() on a library of the compiler's own, search data included
    // (the query folder, the query result tables of the template's value types), with a table
    // that is no result table and the purchase descriptor beside them.
    std::unique_ptr<LxdBookCompiler> Compiled() {
        auto compiler = Created();
        EXPECT_TRUE(compiler->CreateLibraryEntry());
        EXPECT_TRUE(compiler->BuildBookTables(In().wstring(), false));
        EXPECT_TRUE(compiler->CreateBookAttributes());
        EXPECT_TRUE(compiler->CreateQueryIndex());
        EXPECT_TRUE(compiler->CreateQryResultTable());
        for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"})
            EXPECT_TRUE(fs::exists(Out() / (std::string(table) + ".dbf"))) << table;
        EXPECT_FALSE(fs::is_empty(Out() / "query"));
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            libtest::WriteFile(Out() / (std::string("TITLE") + ext), std::string("TITLE") + ext);
        libtest::WriteFile(Out() / "book.lqc", "PurchaseType=3\r\nBookISBN=TEST-0001\r\n");
        EXPECT_TRUE(fs::is_directory(Out() / "Temp"));
        CloseAllTablesFromPath(Out().wstring());
        return compiler;
    }

    // The files a slim copy of Out() must hold: all of them but the rebuilt ones.
    std::map<std::string, std::string> SlimFiles() {
        std::map<std::string, std::string> files = Files(Out());
        std::erase_if(files, [](const auto& file) {
            const std::string& name = file.first;
            for (const char* gone : {"tree.cdx", "viewdata.cdx"})
                if (name == gone) return true;
            for (const char* table : {"KEYWORD.", "SUBJECT.", "MEDIA."})
                if (name.rfind(table, 0) == 0) return true;
            return name.rfind("query/", 0) == 0 || name.rfind("Temp/", 0) == 0;
        });
        return files;
    }

    fs::path PackageDir() const { return Root() / "packages"; }
    fs::path Slim() const { return Root() / "slim"; }
};

// Which package a packing writes, by mode and flag; the folder is joined with one separator
// however it was given, and the package is the only file the packing leaves.
TEST_F(Packages, NamesFollowTheUpdateModeThenTheSlimFlag) {
    libtest::WriteFile(Root() / "src" / "tree.dbf", "tree");
    libtest::WriteFile(Root() / "src" / "Fonts" / "a.ttf", "font");
    struct Case {
        bool update, slim;
        std::wstring packet, folderEnd;
        const char* name;
    };
    const Case cases[] = {
        {false, false, L"3", L"", "TEST-0001.lqb"},
        {false, false, L"3", L"/", "TEST-0001.lqb"},
        {false, true, L"3", L"", "TEST-0001-Slim.lqb"},
        {false, true, L"3", L"/", "TEST-0001-Slim.lqb"},
        {true, true, L"3", L"", "TEST-0001-U3.lqu"}, // never the slim name in update mode
        {true, false, L"12", L"/", "TEST-0001-U12.lqu"},
    };
    LxdBookCompiler compiler;
    LxdBookDO record;
    record.SetISBN(L"TEST-0001");
    for (const Case& c : cases) {
        fs::remove_all(PackageDir());
        fs::create_directories(PackageDir());
        std::wstring source = (Root() / "src").wstring();
        std::wstring folder = PackageDir().wstring() + c.folderEnd;
        // No compressor given: the stage makes one of its own.
        EXPECT_TRUE(compiler.CompressBook(source, folder, c.slim, nullptr, &record, c.update, c.packet)) << c.name;
        EXPECT_EQ(Names(PackageDir()), std::vector<std::string>{c.name});
        EXPECT_TRUE(UnzipAccepts(PackageDir() / c.name)) << c.name;
    }
}

// The slim copy is the book folder without the indexes of its two big tables, its query folder,
// its query result tables and its temporary folder; everything else, byte for byte. A second
// copy replaces what the first left.
TEST_F(Packages, SlimCopyLeavesOutOnlyWhatTheReaderRebuilds) {
    auto compiler = Compiled();
    const std::map<std::string, std::string> expected = SlimFiles();
    for (const char* kept : {"tree.dbf", "tree.fpt", "viewdata.dbf", "viewdata.fpt", "attributes.dbf", "book.lqc",
                             "libentry.dbf", "TITLE.cdx"})
        EXPECT_TRUE(expected.count(kept)) << kept;

    ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
    EXPECT_EQ(Files(Slim()), expected);
    EXPECT_FALSE(fs::exists(Slim() / "query"));
    EXPECT_FALSE(fs::exists(Slim() / "Temp"));

    // A stale copy: changed files and the removed ones back again.
    libtest::WriteFile(Slim() / "attributes.dbf", "stale");
    libtest::WriteFile(Slim() / "book.lqc", "PurchaseType=1\r\n");
    libtest::WriteFile(Slim() / "tree.cdx", "stale index");
    ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
    EXPECT_EQ(Files(Slim()), expected);

    // The book folder itself is what it was.
    EXPECT_TRUE(fs::exists(Out() / "tree.cdx"));
    EXPECT_FALSE(fs::is_empty(Out() / "query"));
}

// The full and slim packages of the compiled book pass another zip tool's test and unpack to
// exactly the folders they were made from; in update mode the packet takes the place of both.
TEST_F(Packages, PackagesUnpackToTheFoldersTheyWereMadeFrom) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
    fs::create_directories(PackageDir());
    ASSERT_TRUE(compiler->CompressBook(Out().wstring(), PackageDir().wstring(), false));
    ASSERT_TRUE(compiler->CompressBook(Slim().wstring(), PackageDir().wstring() + L"/", true));
    EXPECT_EQ(Names(PackageDir()), (std::vector<std::string>{"TEST-0001-Slim.lqb", "TEST-0001.lqb"}));
    const std::map<std::string, std::string> full = Files(Out()), slim = Files(Slim());
    const std::string first = filebytes::ReadBytes(PackageDir() / "TEST-0001.lqb");
    // Packing again replaces the package.
    libtest::WriteFile(Out() / "added.txt", "added");
    ASSERT_TRUE(compiler->CompressBook(Out().wstring(), PackageDir().wstring(), false));
    EXPECT_EQ(Names(PackageDir()), (std::vector<std::string>{"TEST-0001-Slim.lqb", "TEST-0001.lqb"}));
    std::map<std::string, std::string> again = Files(Out());
    Done(compiler); // its library holds a compressor, and only two live at once
    filebytes::WriteBytes(Root() / "first.lqb", first);

    for (const char* package : {"TEST-0001.lqb", "TEST-0001-Slim.lqb"})
        EXPECT_TRUE(UnzipAccepts(PackageDir() / package)) << package;
    EXPECT_EQ(Unpacked(Root() / "first.lqb", Root() / "unpacked-first"), full);
    EXPECT_EQ(Unpacked(PackageDir() / "TEST-0001-Slim.lqb", Root() / "unpacked-slim"), slim);
    EXPECT_EQ(Unpacked(PackageDir() / "TEST-0001.lqb", Root() / "unpacked-again"), again);
    EXPECT_EQ(again.count("added.txt"), 1u);

    auto update = Compiler(In());
    std::wstring packet = L"3", installed = Out().wstring(), root = DataRoot().wstring();
    update->InitUpdate(true, packet, installed);
    ASSERT_TRUE(update->CreateBook(root, nullptr, lxdtest::kNoBook, false, false));
    ASSERT_TRUE(update->CompressBook(Slim().wstring(), PackageDir().wstring(), true));
    EXPECT_EQ(Names(PackageDir()),
              (std::vector<std::string>{"TEST-0001-Slim.lqb", "TEST-0001-U3.lqu", "TEST-0001.lqb"}));
    EXPECT_TRUE(UnzipAccepts(PackageDir() / "TEST-0001-U3.lqu"));
}

// What the reader's installation does with a slim package: unpacked, each big table gets its
// index again from the data and memo files that travelled, and finds every record the book has.
TEST_F(Packages, SlimPackageInstallsWithItsIndexesRebuilt) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
    fs::create_directories(PackageDir());
    ASSERT_TRUE(compiler->CompressBook(Slim().wstring(), PackageDir().wstring(), true));
    Done(compiler);
    const fs::path installed = Root() / "installed";
    {
        LxdCompress compressor;
        ASSERT_TRUE(compressor.DecompressAll((PackageDir() / "TEST-0001-Slim.lqb").wstring(), installed.wstring()));
    }
    LxdTreeTable tree;
    LxdViewdataTable viewdata;
    const std::pair<LxdLQTable*, const char*> tables[] = {{&tree, "tree"}, {&viewdata, "viewdata"}};
    for (auto [table, name] : tables) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(installed / (std::string(name) + ".cdx")));
        table->Init((installed / name).wstring(), LXD_DB_CODEBASE, nullptr);
        table->CreateIndex();
        ASSERT_TRUE(table->ReBuildIndexFile(false));
        const std::vector<std::uint32_t> ids = lxdtest::IdsFoundOnTheirTag(installed / name);
        EXPECT_FALSE(ids.empty());
        EXPECT_EQ(ids, lxdtest::IdsFoundOnTheirTag(Out() / name));
    }
}

// A packing that cannot be done leaves the older package of that name as it was and nothing
// beside it: a missing source, a packing the host cancels, a name that is not one plain file
// name (nothing is written anywhere then), and no record or no book at all.
TEST_F(Packages, FailedPackingKeepsTheOlderPackage) {
    auto compiler = Compiled();
    fs::create_directories(PackageDir());
    ASSERT_TRUE(compiler->CompressBook(Out().wstring(), PackageDir().wstring(), false));
    const fs::path package = PackageDir() / "TEST-0001.lqb";
    const std::string good = filebytes::ReadBytes(package);

    EXPECT_FALSE(compiler->CompressBook((Root() / "missing").wstring(), PackageDir().wstring(), false));
    {
        ProgressReceiver cancel([](DWORD, DWORD) { return false; });
        EXPECT_FALSE(compiler->CompressBook(Out().wstring(), PackageDir().wstring(), false));
    }
    EXPECT_EQ(Names(PackageDir()), std::vector<std::string>{"TEST-0001.lqb"});
    EXPECT_EQ(filebytes::ReadBytes(package), good);

    // The ISBN comes from the book; the packet number from the host.
    struct Case {
        std::wstring isbn, packet;
        bool update;
    };
    const Case unsafe[] = {
        {L"../x", L"", false}, {L"a/b", L"", false}, {L"/tmp/x", L"", false}, {L"..", L"", false},
        {L"", L"", false},     {L"TEST-0001", L"../../y", true}, {L"TEST-0001", L"a/b", true},
    };
    fs::create_directories(PackageDir() / "a");
    const auto before = Files(Root());
    LxdBookDO record;
    for (const Case& c : unsafe) {
        record.SetISBN(c.isbn);
        std::wstring source = Out().wstring(), folder = (PackageDir() / "a").wstring();
        EXPECT_FALSE(compiler->CompressBook(source, folder, false, nullptr, &record, c.update, c.packet)) << c.isbn;
    }
    std::wstring source = Out().wstring(), folder = PackageDir().wstring();
    EXPECT_FALSE(compiler->CompressBook(source, folder, false, nullptr, nullptr, false, L""));
    EXPECT_EQ(Files(Root()), before);
    EXPECT_FALSE(fs::exists(Root() / "x.lqb"));
    Done(compiler);

    auto fresh = Compiler(In()); // no CreateBook: no book to name the package
    EXPECT_FALSE(fresh->CompressBook(Out().wstring(), PackageDir().wstring(), false));
    EXPECT_FALSE(fresh->CopyFilesForSlimBook(Slim().wstring()));
    EXPECT_FALSE(fs::exists(Slim()));
    EXPECT_EQ(filebytes::ReadBytes(package), good);
}

// A process killed while it packs leaves the older package whole: the new one was never written
// under the package's name.
TEST_F(Packages, KilledPackingLeavesTheOlderPackageWhole) {
    auto compiler = Compiled();
    // Enough to pack that the archive run reports progress before it ends.
    std::string noise(4 << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    libtest::WriteFile(Out() / "data0001" / "big.bin", noise);
    fs::create_directories(PackageDir());
    libtest::WriteFile(PackageDir() / "TEST-0001.lqb", "older package");
    ASSERT_TRUE(compiler->CopyFilesForSlimBook(Slim().wstring()));
    ASSERT_TRUE(compiler->CompressBook(Slim().wstring(), PackageDir().wstring(), true));
    const fs::path package = PackageDir() / "TEST-0001-Slim.lqb";
    const std::string good = filebytes::ReadBytes(package);

    for (const char* which : {"full", "slim"}) {
        const bool slim = std::string(which) == "slim";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProgressReceiver kill([](DWORD done, DWORD total) {
                if (done > 0 && done < total) raise(SIGKILL);
                return true;
            });
            compiler->CompressBook((slim ? Slim() : Out()).wstring(), PackageDir().wstring(), slim);
            _exit(3); // the run ended without reporting progress along the way
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << which << " " << status;
    }
    EXPECT_EQ(filebytes::ReadBytes(PackageDir() / "TEST-0001.lqb"), "older package");
    EXPECT_EQ(filebytes::ReadBytes(package), good);
    EXPECT_TRUE(UnzipAccepts(package));
}

// The slim copy is made by deleting in its folder, so a folder that is the book, lies inside it
// or holds it is refused before anything is copied or deleted; so is a folder that cannot be
// made, where the copy would be incomplete.
TEST_F(Packages, SlimCopyNeverDeletesInTheBook) {
    auto compiler = Compiled();
    fs::create_directory_symlink(Out(), Root() / "link-to-out");
    libtest::WriteFile(Root() / "plain-file", "x");
    const auto before = Files(Root());
    for (const fs::path& dest : {Out(), Out() / "", Root() / "OUT", Out() / "slim", Out() / "query", Root(),
                                 Root() / "link-to-out", Root() / "plain-file" / "slim"})
        EXPECT_FALSE(compiler->CopyFilesForSlimBook(dest.wstring())) << dest;
    EXPECT_FALSE(compiler->CopyFilesForSlimBook(L""));
    EXPECT_EQ(Files(Root()), before);
}

} // namespace
