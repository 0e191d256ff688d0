// A whole installation, as the reader application runs it, over a library started whole with a
// bookcase: a book compiled by the real stages, with its query data, a real font, a template with
// its icon folders and tools, is packed and then installed step by step. Afterwards the library
// has its row and shelf entry, the font, template and tools are where the reader looks, the
// package's size is recorded, nothing temporary is left, and the book's words are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/install/installed_book_setup.h"
#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdLqbCompress.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "font_cache.h"
#include "local_web_server.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/internet.h"
#include "shared_table.h"
#include "storage/LxdFieldNames.h"
#include "tests/compiler/compiled_book_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::wstring kIsbn = L"TEST-0001";

// The library row of the installed book as the reader reads it.
struct Row {
    std::uint32_t id = 0;
    std::wstring isbn, path;
    int bookType = -1, tableType = -1, newStatus = -1, doType = -1, status = -1;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* out) {
    *out << "{" << r.id << ", " << testing::PrintToString(r.isbn) << ", " << testing::PrintToString(r.path)
         << ", types " << r.bookType << "/" << r.tableType << ", new " << r.newStatus << ", do " << r.doType
         << ", stat " << r.status << "}";
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class InstallSequence : public lxdtest::CompiledBookTest {
protected:
    void SetUp() override {
        CompiledBookTest::SetUp();
        installtest::UseOwnUserFolders(Root());
        library_.reset();
        ASSERT_NO_FATAL_FAILURE(installtest::CreateBookcase(DataFolder()));
        MakePackage();
        bool started = false;
        const fs::path dvd = DvdFolder();
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        library_.reset();
        installtest::DropOwnUserFolders();
        CompiledBookTest::TearDown();
    }

    fs::path Package() const { return BooksFolder() / "TEST-0001.lqb"; }
    fs::path Installed() const { return BooksFolder() / "TEST-0001"; }

    // The compiled book with its query data, a font, the template "T" with both icon folders and
    // a tool, packed by the package class into the library's "Books".
    void MakePackage() {
        {
            auto compiler = Compiled();
            ASSERT_NO_FATAL_FAILURE(installtest::BuildQueryData(*compiler));
            Done(compiler);
        }
        {
            auto entry = libtest::OpenTable(Out() / "libentry");
            ASSERT_TRUE(entry);
            entry->GotoFirstRec(nullptr);
            entry->SetField(lxd::fld::TEMPNAME, std::wstring(L"T"));
            ASSERT_EQ(0, entry->WriteRec());
        }
        CloseAllTablesFromPath(Root().wstring());
        fs::create_directories(Out() / "Fonts");
        fs::copy_file(kSans, Out() / "Fonts" / "a.ttf");
        libtest::MakePrefsTable(Out() / "T" / "preferences");
        libtest::MakePrefsTable(Out() / "T" / "English" / "preferences");
        {
            LxdPreferences store;
            ASSERT_TRUE(store.Init((Out() / "T" / "preferences").wstring()));
            ASSERT_TRUE(store.SetDWORD(L"version", 1));
        }
        libtest::WriteFile(Out() / "T" / "TreeIcons" / "tree.bmp", "tree icon");
        libtest::WriteFile(Out() / "T" / "ViewerIcons" / "viewer.bmp", "viewer icon");
        libtest::WriteFile(Out() / "tools" / "reader-tool.txt", "a tool");
        CloseAllTablesFromPath(Root().wstring());
        std::wstring folder = Out().wstring(), target = BooksFolder().wstring();
        ASSERT_TRUE(LxdLqbCompress().CompressIntoLqb(folder, target, nullptr));
        ASSERT_EQ(Package().wstring(), target);
    }

    Row StoredRow() {
        Row row;
        auto table = installtest::OpenShared(DataFolder() / "library");
        if (!table || table->NumRecs() != 1 || table->GotoFirstRec(nullptr) != 0) return row;
        unsigned char bookType = 0, tableType = 0, newStatus = 0, doType = 0, status = 0;
        table->GetField(lxd::fld::ID, row.id);
        table->GetField(lxd::fld::ISBN, row.isbn);
        table->GetField(lxd::fld::BOOKPATH, row.path);
        table->GetField(lxd::fld::BOOKTYPE, bookType);
        table->GetField(lxd::fld::TBLTYPE, tableType);
        table->GetField(lxd::fld::NEWSTAT, newStatus);
        table->GetField(lxd::fld::DOTYPE, doType);
        table->GetField(lxd::fld::BOOKSTAT, status);
        row.bookType = bookType, row.tableType = tableType, row.newStatus = newStatus, row.doType = doType;
        row.status = status;
        return row;
    }
    // The names of the books hung on the shelf "Librarian", in shelf order.
    std::vector<std::wstring> LibrarianBooks() {
        std::vector<std::wstring> books;
        LxdDS* supplier = library_->GetDS(static_cast<eDSType>(2), nullptr);
        auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
        if (!tree) return {L"<no bookcase>"};
        auto children = [](const LxdDO& node) {
            const auto* h = dynamic_cast<const LxdHierarchicalDO*>(&node);
            return h ? h->GetNumberOfChildren() : 0;
        };
        std::unique_ptr<LxdDO> root(tree->GetRoot());
        for (DWORD n = 1; root && n <= children(*root); ++n) {
            std::unique_ptr<LxdDO> shelf(tree->GetChild(*root, n));
            if (!shelf || shelf->GetName(0) != L"Librarian") continue;
            for (DWORD m = 1; m <= children(*shelf); ++m) {
                std::unique_ptr<LxdDO> book(tree->GetChild(*shelf, m));
                books.push_back(book ? book->GetName(0) : L"<none>");
            }
        }
        library_->ReleaseDS(supplier);
        return books;
    }
};

TEST_F(InstallSequence, APackageInstallsWithRowShelfFontTemplateToolsAndSize) {
    const DWORD delivered = GetSizeOfFile(Package().wstring());
    const std::set<std::string> userFolderBefore = Names(UserFolder());
    {
        LxdBookAdder adder(library_.get());
        std::wstring package = Package().wstring();
        ASSERT_TRUE(adder.Init(&package));
        EXPECT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
        ASSERT_TRUE(adder.DecompressArchive(true));
        ASSERT_TRUE(adder.InstallFonts(nullptr));
        ASSERT_TRUE(adder.InstallTemplate(nullptr));
        ASSERT_TRUE(adder.InstallTools());
        ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
        ASSERT_TRUE(adder.SetOriginalBookFileSize(delivered, kIsbn, 0));
        ASSERT_TRUE(adder.CreateBookIndices(nullptr, false));
        ASSERT_TRUE(adder.InitBookForQry());

        // While this operator lives a second one reads its own copy of the package's entry.
        LxdBookAdder second(library_.get());
        ASSERT_TRUE(second.Init(&package));
        EXPECT_EQ(L"Test Book", second.PeekBookName());
    }

    EXPECT_EQ((Row{1, kIsbn, kIsbn, 1, 1, 1, 1, 0}), StoredRow());
    EXPECT_EQ(std::vector<std::wstring>{L"Test Book"}, LibrarianBooks());
    const LxdBookID id(1);
    LxdBook* book = library_->GetBook(&id);
    ASSERT_NE(nullptr, book);

    // The font went to the user's fonts and the library's cache, with the time stamp.
    EXPECT_EQ(libtest::ReadAll(kSans), libtest::ReadAll(Root() / "xdg-data" / "fonts" / "lxd" / "a.ttf"));
    EXPECT_EQ(1, lxdtest::CachedFonts(Root() / "xdg-data" / "fonts" / "lxd"));
    EXPECT_EQ((std::set<std::string>{"a.ttf", "fonts.ini"}), Names(DataRoot() / "Fonts"));
    std::string stamp;
    GetIniValue((DataRoot() / "Fonts" / "fonts.ini").wstring(), "NetInfo", "Status", stamp);
    EXPECT_FALSE(stamp.empty());
    EXPECT_FALSE(fs::exists(Installed() / "Fonts"));

    // The template, its icons and the tools are where the reader looks; the book keeps none.
    EXPECT_TRUE(fs::exists(DataFolder() / "Template" / "T" / "preferences.dbf"));
    EXPECT_EQ("tree icon", libtest::ReadAll(Root() / "xdg-data" / "lxd" / "TreeIcons" / "tree.bmp"));
    EXPECT_EQ("viewer icon", libtest::ReadAll(DataFolder() / "Icons" / "viewer.bmp"));
    EXPECT_FALSE(fs::exists(Installed() / "T"));
    EXPECT_FALSE(fs::exists(Installed() / "tools"));
    std::wstring tools;
    library_->GetPath(tools, LXD_FT_ROOT_TOOLS, LXD_DRIVE_HARD_DISK, true);
    EXPECT_EQ("a tool", libtest::ReadAll(fs::path(tools) / "reader-tool.txt"));

    // The package's size is recorded under its name, and no temporary entry is left behind.
    {
        LxdBookAdder sizes(library_.get());
        ASSERT_TRUE(sizes.Initialize());
        std::wstring package = Package().wstring();
        sizes.SetArchivePath(package);
        DWORD recorded = 0;
        EXPECT_TRUE(sizes.GetOriginalBookFileSize(recorded));
        EXPECT_EQ(delivered, recorded);
    }
    EXPECT_EQ(userFolderBefore, Names(UserFolder()));

    // The installed book is found by its words.
    EXPECT_EQ(lxdtest::Ids{3}, FindText(*book, L"cheetah"));
}

// A package fetched from the publisher's site over verified TLS: only a complete download becomes
// a package in "Books" (the transfer writes beside it and renames at the end), and a site whose
// certificate is not trusted delivers nothing.
class DownloadedPackage : public InstallSequence {
protected:
    void SetUp() override {
        InstallSequence::SetUp();
        bytes_ = libtest::ReadAll(Package());
        ASSERT_FALSE(bytes_.empty());
        fs::remove(Package());
        testweb::BypassProxiesForLoopback();
        fs::create_directories(Root() / "tls");
        ASSERT_TRUE(testweb::MakeTestCertificate((Root() / "tls").string(), cert_, key_));
        server_ = std::make_unique<testweb::LocalWebServer>(cert_, key_);
        server_->Serve("/books/TEST-0001.lqb", bytes_, "application/octet-stream");
        // A transfer that breaks off: the announced length is never reached.
        const std::string half = bytes_.substr(0, bytes_.size() / 2);
        const std::size_t whole = bytes_.size();
        server_->Routes().Get("/books/cut.lqb", [half, whole](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(whole, "application/octet-stream",
                                     [half](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= half.size()) return false;
                                         sink.write(half.data() + offset, half.size() - offset);
                                         return true;
                                     });
        });
        ASSERT_TRUE(server_->Start());
    }
    void TearDown() override {
        server_.reset();
        InstallSequence::TearDown();
    }

    bool Download(const std::string& path, const fs::path& target) {
        LxuInetCopy connection;
        const std::string url = server_->Url(path);
        return connection.AccessSite(std::wstring(url.begin(), url.end()), L"", L"", true, nullptr) &&
               connection.DownLoadToLocalFile(target.wstring());
    }
    std::vector<std::wstring> Uninstalled() {
        std::vector<std::wstring> paths, titles;
        EXPECT_TRUE(library_->GetUninstalledBooks(paths, titles));
        return titles;
    }
    void RecordDeliveredSize() {
        LxdBookAdder sizes(library_.get());
        ASSERT_TRUE(sizes.Initialize());
        ASSERT_TRUE(sizes.SetOriginalBookFileSize(static_cast<DWORD>(bytes_.size()), kIsbn, 0));
    }

    std::string bytes_, cert_, key_;
    std::unique_ptr<testweb::LocalWebServer> server_;
};

TEST_F(DownloadedPackage, AVerifiedCompleteDownloadIsListedAndInstalls) {
    testweb::ScopedInternetSettings trusted({"CAFile=" + cert_});
    ASSERT_TRUE(Download("/books/TEST-0001.lqb", Package()));
    EXPECT_EQ(bytes_, libtest::ReadAll(Package()));
    RecordDeliveredSize();
    EXPECT_EQ(std::vector<std::wstring>{L"Test Book"}, Uninstalled());

    std::wstring package = Package().wstring();
    LxdBookAdder adder(library_.get());
    ASSERT_TRUE(adder.Init(&package));
    EXPECT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
    ASSERT_TRUE(adder.DecompressArchive(true));
    ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
    EXPECT_EQ(kIsbn, StoredRow().isbn);
    EXPECT_EQ(std::vector<std::wstring>{}, Uninstalled()) << "an installed book is no longer waiting";
}

TEST_F(DownloadedPackage, ACutOffOrUntrustedDownloadLeavesNothingToInstall) {
    RecordDeliveredSize();
    {
        testweb::ScopedInternetSettings trusted({"CAFile=" + cert_});
        EXPECT_FALSE(Download("/books/cut.lqb", Package()));
    }
    EXPECT_FALSE(fs::exists(Package()));
    EXPECT_EQ(std::vector<std::wstring>{}, Uninstalled());
    {
        testweb::ScopedInternetSettings systemOnly({});
        EXPECT_FALSE(Download("/books/TEST-0001.lqb", Package()));
    }
    for (auto& entry : fs::directory_iterator(BooksFolder()))
        EXPECT_NE(".lqb", entry.path().extension()) << entry.path();
    EXPECT_EQ(std::vector<std::wstring>{}, Uninstalled());
}

} // namespace
