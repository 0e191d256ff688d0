// The template steps of the book operator over a real library: a book's template is installed
// once (built beside its place, so a failed copy installs nothing), replaced only by a higher
// version, its icon folders go where the reader looks, and names from outside never choose a path.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>

#include "book_fixture.h"
#include "folder_snapshot.h"
#include "lib_entry_fixture.h"
#include "library/LibraryOpen.h"
#include "library_fixture.h"
#include "LxdBookAdder.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTemplatePrefs.h"

namespace {

namespace fs = std::filesystem;

using installtest::Files;
using installtest::Snapshot;

// Files only, for comparing template content without the table files' bytes.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : Snapshot(folder))
        if (bytes != "<dir>") names.insert(name);
    return names;
}

// While it lives, no file this process writes may grow past `bytes`: a copy of a larger file
// fails midway, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

class BookTemplate : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        setenv("XDG_DATA_HOME", (Root() / "xdg-data").c_str(), 1);
        fs::create_directories(Book());
        libtest::MakeLibEntry(Book(), L"Sample Book", L"T", L"0-123");
        bool started = false;
        library_ = Start(LXD_INIT_NEW_LIBRARY, &started);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        library_.reset();
        unsetenv("XDG_DATA_HOME");
        LibraryTest::TearDown();
    }

    fs::path Book() const { return DataFolder() / "Books" / "0-123"; }
    fs::path Installed() const { return DataFolder() / "Template" / "T"; }
    fs::path TreeIcons(const char* name = "TreeIcons") const { return Root() / "xdg-data" / "lxd" / name; }
    fs::path ViewerIcons() const { return DataFolder() / "Icons"; }

    // A template folder of that version, with a page, a deeper page and both icon folders.
    static void MakeTemplate(const fs::path& folder, DWORD version, const std::string& page) {
        libtest::MakePrefsTable(folder / "preferences");
        libtest::MakePrefsTable(folder / "English" / "preferences");
        LxdPreferences store;
        ASSERT_TRUE(store.Init((folder / "preferences").wstring()));
        ASSERT_TRUE(store.SetDWORD(L"version", version));
        libtest::WriteFile(folder / "page.htm", page);
        libtest::WriteFile(folder / "English" / "sub" / "deep.htm", "deep " + page);
        libtest::WriteFile(folder / "TreeIcons" / "tree.bmp", "tree " + page);
        libtest::WriteFile(folder / "ViewerIcons" / "viewer.bmp", "viewer " + page);
    }

    // An operator on the book folder in place, reading the book's own library entry.
    std::unique_ptr<LxdBookAdder> Operator(const std::wstring& folder) {
        auto adder = std::make_unique<LxdBookAdder>(library_.get());
        adder->IsUsedForBuildingDelta() = true;
        adder->SetBookPathAndID(Book().wstring(), 0);
        EXPECT_TRUE(adder->Init(nullptr));
        // The folder the steps then work in (Init needs the book's own to open its entry).
        if (folder != Book().wstring()) adder->SetBookPathAndID(folder, 0);
        return adder;
    }
    std::unique_ptr<LxdBookAdder> Operator() { return Operator(Book().wstring()); }

    // The version the library's cached preferences of "T" read; 0 when they cannot be read.
    DWORD InstalledVersion() {
        DWORD version = 0;
        LxdTemplatePrefs* prefs = library_->GetTemplatePrefs(L"T");
        return prefs && lxd::OpenOrFail([&] { return prefs->GetVersion(version); }) ? version : 0;
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(BookTemplate, InstalledOnceWithItsIconsWhereTheReaderLooks) {
    MakeTemplate(Book() / "T", 1, "first");
    // The reader asked for the template before it was there: its cached preferences follow.
    EXPECT_EQ(0u, InstalledVersion());

    std::set<std::string> expected = FileNames(Book() / "T");
    std::erase_if(expected, [](const std::string& name) { return name.find("Icons/") != std::string::npos; });
    ASSERT_TRUE(expected.count("English/sub/deep.htm"));

    ASSERT_TRUE(Operator()->InstallTemplate(nullptr));
    EXPECT_EQ(expected, FileNames(Installed()));
    EXPECT_EQ("first", libtest::ReadAll(Installed() / "page.htm"));
    EXPECT_EQ("tree first", libtest::ReadAll(TreeIcons() / "tree.bmp"));
    EXPECT_EQ("viewer first", libtest::ReadAll(ViewerIcons() / "viewer.bmp"));
    EXPECT_FALSE(fs::exists(Book() / "T"));
    EXPECT_EQ(Snapshot(DataFolder() / "Template").count("T.installing"), 0u);
    EXPECT_EQ(1u, InstalledVersion());

    // Another book's copy never overwrites it, and stays in its book untouched, icons and all.
    MakeTemplate(Book() / "T", 9, "second");
    const Files bookBefore = Snapshot(Book());
    EXPECT_TRUE(Operator()->InstallTemplate(nullptr));
    EXPECT_EQ("first", libtest::ReadAll(Installed() / "page.htm"));
    EXPECT_EQ(bookBefore, Snapshot(Book()));
    EXPECT_EQ("tree first", libtest::ReadAll(TreeIcons() / "tree.bmp"));
}

TEST_F(BookTemplate, TheSettingsNameTheTreeIconsFolder) {
    struct Case {
        const char* settings;
        const char* folder;
    } cases[] = {
        {"", "TreeIcons"},
        {"[TreeIcons]\r\nInfoViewPath=MyIcons\r\n", "MyIcons"},
        {"[TreeIcons]\r\nInfoViewPath=../escape\r\n", "TreeIcons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SetSettings(c.settings);
        fs::remove_all(Installed());
        fs::remove_all(Root() / "xdg-data");
        MakeTemplate(Book() / "T", 1, "page");
        ASSERT_TRUE(Operator()->InstallTemplate(nullptr));
        EXPECT_EQ(std::set<std::string>{"tree.bmp"}, FileNames(TreeIcons(c.folder)));
        EXPECT_EQ(std::set<std::string>{"lxd/" + std::string(c.folder) + "/tree.bmp"},
                  FileNames(Root() / "xdg-data"));
    }
}

TEST_F(BookTemplate, ABookWithoutTemplateFolder) {
    EXPECT_FALSE(Operator()->InstallTemplate(nullptr));
    EXPECT_TRUE(Operator()->UpdateTemplate(nullptr)) << "nothing to update";
    EXPECT_FALSE(fs::exists(Installed()));
}

TEST_F(BookTemplate, AnUpdateReplacesTheTemplateOnlyWithAHigherVersion) {
    struct Case {
        DWORD installed, brought;
        bool replaces;
    } cases[] = {{3, 3, false}, {3, 2, false}, {3, 4, true}, {3, 0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.installed) + " then " + std::to_string(c.brought));
        fs::remove_all(Installed());
        MakeTemplate(Book() / "T", c.installed, "old");
        ASSERT_TRUE(Operator()->InstallTemplate(nullptr));
        libtest::WriteFile(Installed() / "only-installed.htm", "kept");
        MakeTemplate(Book() / "T", c.brought, "new");
        libtest::WriteFile(Book() / "T" / "English" / "added.htm", "added");

        ASSERT_TRUE(Operator()->UpdateTemplate(nullptr));
        EXPECT_FALSE(fs::exists(Book() / "T")) << "the book's copy goes either way";
        EXPECT_EQ("kept", libtest::ReadAll(Installed() / "only-installed.htm"));
        EXPECT_EQ(c.replaces ? "new" : "old", libtest::ReadAll(Installed() / "page.htm"));
        EXPECT_EQ(c.replaces ? "deep new" : "deep old",
                  libtest::ReadAll(Installed() / "English" / "sub" / "deep.htm"));
        EXPECT_EQ(c.replaces, fs::exists(Installed() / "English" / "added.htm"));
        EXPECT_EQ(c.replaces ? c.brought : c.installed, InstalledVersion());
        EXPECT_EQ(c.replaces ? "tree new" : "tree old", libtest::ReadAll(TreeIcons() / "tree.bmp"));
    }
    // A template the library does not have cannot be compared: refused, the book's copy kept.
    fs::remove_all(Installed());
    MakeTemplate(Book() / "T", 1, "new");
    EXPECT_FALSE(Operator()->UpdateTemplate(nullptr));
    EXPECT_TRUE(fs::exists(Book() / "T" / "page.htm"));
}

TEST_F(BookTemplate, ASuffixRenamesTheBooksFolderFirst) {
    MakeTemplate(Book() / "T", 1, "packet");
    std::wstring suffix = L"3";
    ASSERT_TRUE(Operator()->InstallTemplate(&suffix));
    EXPECT_EQ("packet", libtest::ReadAll(Installed() / "page.htm"));
    EXPECT_FALSE(fs::exists(Book() / "T"));
    EXPECT_FALSE(fs::exists(Book() / "T3"));

    MakeTemplate(Book() / "T", 2, "update");
    suffix = L"4";
    ASSERT_TRUE(Operator()->UpdateTemplate(&suffix));
    EXPECT_EQ("update", libtest::ReadAll(Installed() / "page.htm"));
    EXPECT_FALSE(fs::exists(Book() / "T4"));
}

TEST_F(BookTemplate, ACopyFailingMidwayInstallsNothingAndALaterInstallDoes) {
    MakeTemplate(Book() / "T", 1, "page");
    libtest::WriteFile(Book() / "T" / "English" / "big.bin", std::string(2 << 20, 'b'));
    // What a killed run left beside the template's place.
    libtest::WriteFile(DataFolder() / "Template" / "T.installing" / "half.htm", "half");
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_FALSE(Operator()->InstallTemplate(nullptr));
    }
    EXPECT_FALSE(fs::exists(Installed()));
    EXPECT_FALSE(fs::exists(DataFolder() / "Template" / "T.installing"));
    EXPECT_TRUE(fs::exists(Book() / "T" / "English" / "big.bin")) << "the book keeps its template";

    ASSERT_TRUE(Operator()->InstallTemplate(nullptr));
    EXPECT_EQ(2u << 20, fs::file_size(Installed() / "English" / "big.bin"));
    EXPECT_FALSE(fs::exists(Installed() / "half.htm"));
    EXPECT_EQ(1u, InstalledVersion());
}

TEST_F(BookTemplate, NamesFromOutsideChooseNoPath) {
    // What unchecked names would reach: a book "T" beside this one, the library's templates.
    MakeTemplate(Book() / "T", 2, "book");
    MakeTemplate(DataFolder() / "Books" / "T", 2, "other book");
    MakeTemplate(DataFolder() / "Template" / "Other", 1, "other template");
    // The library entry is written anew for each name; everything else stays as it was.
    const auto outsideEntry = [](Files files) {
        std::erase_if(files,
                      [](const auto& file) { return file.first.find("libentry") != std::string::npos; });
        return files;
    };
    const Files before = outsideEntry(Snapshot(Root()));

    const std::wstring templateNames[] = {L"../T", L"a/b", L"/abs", L"", L"T\r", L"..", L"./T"};
    for (const std::wstring& name : templateNames) {
        for (const wchar_t* suffix : {static_cast<const wchar_t*>(nullptr), L"3"}) {
            SCOPED_TRACE(fs::path(name).string() + (suffix ? " +3" : ""));
            libtest::MakeLibEntry(Book(), L"Sample Book", name, L"0-123");
            std::wstring text = suffix ? suffix : L"";
            EXPECT_FALSE(Operator()->InstallTemplate(suffix ? &text : nullptr));
            EXPECT_FALSE(Operator()->UpdateTemplate(suffix ? &text : nullptr));
            EXPECT_EQ(before, outsideEntry(Snapshot(Root())));
            fs::remove(Book() / "libentry.dbf"), fs::remove(Book() / "libentry.cdx"),
                fs::remove(Book() / "libentry.fpt");
        }
    }
    libtest::MakeLibEntry(Book(), L"Sample Book", L"T", L"0-123");
    const Files withEntry = Snapshot(Root());
    // A safe template name in a folder that is no single book's.
    const std::wstring folders[] = {L"", L"..", L"a/b", (DataFolder() / "Books").wstring(), L"/"};
    for (const std::wstring& folder : folders) {
        SCOPED_TRACE(fs::path(folder).string());
        std::wstring suffix = L"3";
        EXPECT_FALSE(Operator(folder)->InstallTemplate(nullptr));
        EXPECT_FALSE(Operator(folder)->InstallTemplate(&suffix));
        EXPECT_FALSE(Operator(folder)->UpdateTemplate(nullptr));
        EXPECT_EQ(withEntry, Snapshot(Root()));
    }
    // Unsafe suffixes.
    for (const wchar_t* bad : {L"/x", L"/../../Other", L"\n"}) {
        std::wstring suffix = bad;
        EXPECT_FALSE(Operator()->InstallTemplate(&suffix));
        EXPECT_EQ(withEntry, Snapshot(Root()));
    }
}

} // namespace
