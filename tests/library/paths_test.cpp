// The library's paths: every layout type by name and drive, the remembered existence answers,
// stored book folders with location tokens and the help files.
#include "library_fixture.h"

#include "LxdUserPreferences.h"

namespace libtest {
namespace {

// The protected helpers, for the cases that name them.
class ExposedLibrary : public LxdLibrary {
public:
    using LxdLibrary::RemoveSubPath;
    using LxdLibrary::WhichBucket;
};

// The library is not opened in SetUp: each test first prepares settings, language and files, then
// calls Open, because a library remembers what it found on disk.
class Paths : public LibraryTest {
protected:
    // Neither this folder nor Media is created here; a test that needs one on disk makes it.
    fs::path Dvd() const { return Root() / "dvd" / "Data"; }
    fs::path Media() const { return Root() / "media"; }

    std::unique_ptr<ExposedLibrary> Open(eInitType mode = LXD_INIT_FOLDERS) {
        auto library = std::make_unique<ExposedLibrary>();
        std::wstring root = DataRoot().wstring(), user = UserFolder().wstring();
        std::wstring media = Media().wstring(), dvd = Dvd().wstring();
        // The result is stored instead of asserted, since a fatal gtest assertion cannot be used
        // in a function that returns a value. Tests that depend on a good start check started_
        // themselves.
        started_ = library->Init(root, user, mode, &media, &dvd);
        return library;
    }

    bool started_ = false;
};

std::wstring W(const fs::path& path) { return path.wstring(); }

TEST_F(Paths, EveryTypeBuildsItsPath) {
    struct Case {
        eFileType type;
        const wchar_t* name; // null: the unnamed form
        eDriveType drive;
        // True skips the look at the disk, so the result tells only whether a path could be built.
        // False also requires the file or folder to exist, except for the types answered at once.
        bool noCheck;
        bool result;
        // Expected even when the result is false: a missing file still yields its full path, while
        // a type or name that cannot be built yields an empty string.
        std::wstring path;
    };
    // German is set on purpose: the template rows below still expect the "English" folder, so this
    // setting must not reach those paths.
    SetLanguage("Deutsch");
    fs::create_directories(DataFolder() / "Icons");
    fs::create_directories(Dvd());
    // The only copy of the library table is on the DVD. Paths carry no extension, yet the check
    // finds "library" through "library.dbf".
    WriteFile(Dvd() / "library.dbf", "");
    auto library = Open();
    const fs::path base = DataFolder(), books = base / "Books";
    // The data root is returned with a closing separator, unlike the user folder.
    const std::wstring root = W(DataRoot()) + L"/";
    const Case cases[] = {
        // The DVD serves drive 0 only.
        {LXD_FT_LIBRARY, nullptr, LXD_DRIVE_HARD_DISK_OR_DVD, false, true, W(Dvd() / "library")},
        {LXD_FT_LIBRARY, nullptr, LXD_DRIVE_HARD_DISK, false, false, W(base / "library")},
        {LXD_FT_LIBRARY, nullptr, LXD_DRIVE_DVD, false, true, W(Dvd() / "library")},
        {LXD_FT_LIBRARY, L"ignored", LXD_DRIVE_HARD_DISK, false, false, W(base / "library")},
        {LXD_FT_BOOK_DIR, L"/srv/B", LXD_DRIVE_HARD_DISK, true, true, L"/srv/B/"},
        {LXD_FT_BOOK_DIR, L"", LXD_DRIVE_HARD_DISK, true, true, W(books) + L"/"},
        {LXD_FT_BOOK_DIR, L"B", LXD_DRIVE_DVD, true, true, W(Dvd() / "Books" / "B") + L"/"},
        {LXD_FT_BOOK_UPDATE_VIEWDATA, L"B", LXD_DRIVE_HARD_DISK, true, true, W(books / "B" / "Update" / "viewdata")},
        {LXD_FT_BOOK_UPDATE_DIR, L"B", LXD_DRIVE_HARD_DISK, true, true, W(books / "B" / "Update")},
        {LXD_FT_BOOK_ATTRIBUTES, L"B", LXD_DRIVE_HARD_DISK, true, true, W(books / "B" / "attributes")},
        {LXD_FT_BOOK_ATTRIBUTES, L"/srv/B", LXD_DRIVE_HARD_DISK, true, true, L"/srv/B/attributes"},
        {LXD_FT_BOOK_ATTRIBUTES, L"", LXD_DRIVE_HARD_DISK, true, true, W(base / "attributes")},
        {LXD_FT_LIBENTRY, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(base / "libentry")},
        {LXD_FT_LIBENTRY, L"B", LXD_DRIVE_HARD_DISK, true, true, W(books / "B" / "libentry")},
        {LXD_FT_TEMPLATE_LANGUAGE_DIR, L"T", LXD_DRIVE_HARD_DISK, true, true,
         W(base / "Template" / "T" / "English") + L"/"},
        {LXD_FT_TEMPLATE_DIR, L"T", LXD_DRIVE_HARD_DISK, true, true, W(base / "Template" / "T")},
        {LXD_FT_TEMPLATE_QUERY, L"T", LXD_DRIVE_HARD_DISK, true, true, W(base / "Template" / "T" / "English" / "query")},
        {LXD_FT_BINDER_IMPORTS, L"X", LXD_DRIVE_HARD_DISK, true, true, W(base / "BinderImports" / "X") + L"/"},
        {LXD_FT_ICONS, nullptr, LXD_DRIVE_HARD_DISK_OR_DVD, false, true, W(base / "Icons")},
        {LXD_FT_MEDIA, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(Media() / "MediaDB" / "media")},
        {LXD_FT_MEDIA, nullptr, LXD_DRIVE_DVD, true, true, W(Dvd() / "MediaDB" / "media")},
        {LXD_FT_MEDIADB_DIR, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(Media() / "MediaDB") + L"/"},
        {LXD_FT_COPYRIGHT, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(base / "MediaDB" / "copyright")},
        {LXD_FT_PUBLISHER_PREFERENCES, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(base / "Publisher" / "PublisherPrefs")},
        {LXD_FT_ADMIN_PREFERENCES, nullptr, LXD_DRIVE_HARD_DISK, true, true, W(base / "preferences")},
        {LXD_FT_BINDER_IMPORTS_QUERY, nullptr, LXD_DRIVE_HARD_DISK, false, true, W(base / "BinderImports" / "query")},
        // Answered at once, whatever the disk holds.
        {LXD_FT_DATA_ROOT, nullptr, LXD_DRIVE_DVD, false, true, root},
        {LXD_FT_USER_DIR, nullptr, LXD_DRIVE_HARD_DISK, false, true, W(UserFolder())},
        {LXD_FT_BACKGROUNDS, nullptr, LXD_DRIVE_HARD_DISK, false, true, W(UserFolder() / "Backgrounds")},
        {LXD_FT_EXPORT_ANNOTATIONS, nullptr, LXD_DRIVE_HARD_DISK, false, true, W(UserFolder() / "Export" / "anofpackt")},
        {LXD_FT_DATA_DIR, nullptr, LXD_DRIVE_HARD_DISK, false, true, W(base) + L"/"},
        {LXD_FT_ROOT_TOOLS, nullptr, LXD_DRIVE_HARD_DISK, false, true, root + L"tools"},
        {LXD_FT_ROOT_FONTS, nullptr, LXD_DRIVE_HARD_DISK, false, true, root + L"Fonts"},
        // Nothing, or a name that would leave its folder.
        {LXD_FT_NONE_30, nullptr, LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_TEMPLATE_DIR, nullptr, LXD_DRIVE_HARD_DISK, true, false, L""},
        {eFileType{99}, L"B", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_BOOK_TREE, L"../x", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_BOOK_TREE, L"a\\b", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_BOOK_TREE, L"/srv/../etc", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_BOOK_DIR, L"/", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_BINDER_IMPORTS, L"../x", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_TEMPLATE_PREFERENCES, L"", LXD_DRIVE_HARD_DISK, true, false, L""},
        {LXD_FT_TEMPLATE_PREFERENCES, L"/abs", LXD_DRIVE_HARD_DISK, true, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " drive " << c.drive);
        // Starts non-empty, so the rows expecting an empty path prove that a refused request
        // clears the caller's string.
        std::wstring path = L"stale";
        // A null name selects the overload without a name, which is a different request from an
        // empty name: LXD_FT_LIBENTRY with null, for one, gives the data folder's own entry table.
        const bool result = c.name ? library->GetPath(path, c.type, c.name, c.drive, c.noCheck)
                                   : library->GetPath(path, c.type, c.drive, c.noCheck);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.path, path);
    }
    // Folders of the type's own kind are found by the existence check too.
    fs::create_directories(books / "B" / "Fonts");
    std::wstring path;
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BOOK_FONTS, L"B", LXD_DRIVE_HARD_DISK, false));
    EXPECT_EQ(L"Backgrounds", library->GetBackgroudsDirName());
    EXPECT_EQ(L"annotation", library->GetFileName(LXD_FT_BOOK_ANNOTATIONS));
    // Types that stand for a folder with no file of its own give an empty name, as does a number
    // outside the enumeration.
    EXPECT_EQ(L"", library->GetFileName(LXD_FT_TEMPLATE_LANGUAGE_DIR));
    EXPECT_EQ(L"", library->GetFileName(eFileType{99}));
}

TEST_F(Paths, NetworkUsersHaveFoldersOfTheirOwn) {
    // Written before Open, so the library starts with network use enabled and the administrator's
    // name known.
    SetSettings("[Product]\r\nNetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n");
    auto library = Open();
    const fs::path base = DataFolder();
    std::wstring path;
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(W(base / "briefcase"), path) << "no user: the library's own";
    // The name takes effect on the open library: the briefcase asked for above moves from the data
    // folder to "Network/u" on the next request.
    library->SetNetworkUserName(L"u");
    EXPECT_TRUE(library->GetPath(path, LXD_FT_USER_BINDER_IMPORTS, L"X", LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(W(base / "Network" / "u" / "BinderImports" / "X") + L"/", path);
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(W(base / "Network" / "u" / "briefcase"), path);
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BINDER_IMPORTS_QUERY, LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(W(base / "Network" / "u" / "BinderImports" / "query"), path);
    // The administrator's preferences ignore the current user "u" and follow the name given in the
    // settings.
    EXPECT_TRUE(library->GetPath(path, LXD_FT_ADMIN_PREFERENCES, LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(W(base / "Network" / "Admin" / "preferences"), path);
    library->SetNetworkUserName(L"../u");
    // A user name is held to the same rule as a book name: "../u" would climb out of the Network
    // folder, so no path is built and the previous one is cleared.
    EXPECT_FALSE(library->GetPath(path, LXD_FT_USER_BINDER_IMPORTS, L"X", LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ(L"", path);
}

TEST_F(Paths, AnswersAreRememberedUntilCorrected) {
    auto library = Open();
    const fs::path books = DataFolder() / "Books";
    std::wstring b1, b2;
    // Asking while nothing exists stores a "missing" answer for both books. The path is filled in
    // all the same, and b2 serves later as the key for correcting its answer.
    EXPECT_FALSE(library->GetPath(b1, LXD_FT_BOOK_TREE, L"B1", LXD_DRIVE_HARD_DISK, false));
    EXPECT_FALSE(library->GetPath(b2, LXD_FT_BOOK_TREE, L"B2", LXD_DRIVE_HARD_DISK, false));
    WriteFile(books / "B1" / "tree.dbf", "");
    WriteFile(books / "B2" / "tree.dbf", "");
    std::wstring path;
    EXPECT_FALSE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B1", LXD_DRIVE_HARD_DISK, false))
        << "made after it was found missing";
    // Only the entries of B1 are forgotten.
    std::wstring part = L"Books/B1";
    // The argument is only a piece of the stored path, so a relative "Books/B1" is enough to
    // forget the answers of that book.
    EXPECT_TRUE(library->ClearPathFromLocationsArray(part));
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B1", LXD_DRIVE_HARD_DISK, false));
    EXPECT_FALSE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B2", LXD_DRIVE_HARD_DISK, false));
    // Overwrites the stored "missing" of B2 directly; it needs the full path exactly as GetPath
    // returned it, without an extension.
    EXPECT_TRUE(library->UpdateLocationsArray(b2, true));
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B2", LXD_DRIVE_HARD_DISK, false));
    // Removed: the disk is asked again.
    fs::remove(books / "B2" / "tree.dbf");
    // The deletion goes unnoticed, because the stored "exists" is returned without a look at the
    // disk. Code that creates or deletes such files has to report it through UpdateLocationsArray.
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B2", LXD_DRIVE_HARD_DISK, false));
    EXPECT_TRUE(library->UpdateLocationsArray(b2, false));
    EXPECT_FALSE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B2", LXD_DRIVE_HARD_DISK, false));
    // The typed form builds the book's path itself.
    EXPECT_FALSE(library->GetPath(path, LXD_FT_BOOK_ATTRIBUTES, L"B3", LXD_DRIVE_HARD_DISK, false));
    std::wstring b3 = L"B3", unsafe = L"../B3";
    EXPECT_TRUE(library->UpdateLocationsArray(LXD_FT_BOOK_ATTRIBUTES, b3, true));
    EXPECT_TRUE(library->GetPath(path, LXD_FT_BOOK_ATTRIBUTES, L"B3", LXD_DRIVE_HARD_DISK, false));
    // The typed form fails when the name cannot give a path, here because of "..".
    EXPECT_FALSE(library->UpdateLocationsArray(LXD_FT_BOOK_ATTRIBUTES, unsafe, true));
    // A path never asked about is not added.
    std::wstring unknown = W(books / "B4" / "tree");
    // Succeeds although it stores nothing. Had it added the path, the next request would be true;
    // instead it goes to the disk and finds no file.
    EXPECT_TRUE(library->UpdateLocationsArray(unknown, true));
    EXPECT_FALSE(library->GetPath(path, LXD_FT_BOOK_TREE, L"B4", LXD_DRIVE_HARD_DISK, false));
    std::wstring all;
    EXPECT_TRUE(library->ClearPathFromLocationsArray(all));

    std::wstring empty, a = L"A";
    // An empty path must land in a valid bucket too. These two values pin the choice of bucket, so
    // a change to its calculation shows up here.
    EXPECT_EQ(0, library->WhichBucket(empty));
    EXPECT_EQ(5, library->WhichBucket(a));
}

TEST_F(Paths, StoredBookFoldersResolveTheirLocationTokens) {
    // The table must exist before Open, which in this mode also loads the user preferences.
    MakePrefsTable(DataFolder() / "preferences");
    auto library = Open(LXD_INIT_PREFERENCES);
    ASSERT_TRUE(started_);
    // Fills slots 0 to 7 in order, so that slot n holds "/cn/". The assertion after the loop
    // confirms the numbering on which token <7> relies.
    for (int slot = 0; slot <= 7; ++slot) {
        std::wstring folder = L"/c" + std::to_wstring(slot) + L"/";
        ASSERT_TRUE(library->GetUserPrefs()->AddBookCustomFolder(folder, true));
    }
    ASSERT_EQ(L"/c7/", library->GetUserPrefs()->GetBookCustomFolder(7));
    const fs::path cdrw = Root() / "cdrw", iomega = Root() / "iomega";
    fs::create_directories(cdrw / "Books");
    fs::create_directories(iomega / "Books");
    struct Case {
        const char* disks; // "c", "i": a CD-RW, an Iomega disk in its drive; "C", "I": the drive empty
        std::wstring stored;
        bool result;
        // On failure this equals the stored text: a folder that cannot be resolved is handed back
        // unchanged.
        std::wstring folder;
        eBookStorageLocation location;
    };
    // A number picks a custom folder: <7> is "/c7/", and joined with "/Book" it gives "/c7/Book"
    // with a single separator. Text without a token passes through. An unknown slot, an empty
    // token or an unpaired bracket fails. The disk tokens are read in either case, but they differ
    // when no disk is there: <CDW> fails, while <IOM> succeeds with the token left in place, so a
    // true result does not by itself mean a usable folder.
    const Case cases[] = {
        {"", L"<7>/Book", true, L"/c7/Book", LXD_BOOK_IN_CUSTOM_DIR},
        {"", L"Book", true, L"Book", LXD_BOOK_IN_LIBRARY},
        {"", L"<1000>/x", false, L"<1000>/x", LXD_BOOK_IN_LIBRARY},
        {"", L"<>x", false, L"<>x", LXD_BOOK_IN_LIBRARY},
        {"", L"x<", false, L"x<", LXD_BOOK_IN_LIBRARY},
        {"", L"<7", false, L"<7", LXD_BOOK_IN_LIBRARY},
        {"c", L"<cdw>/B", true, W(cdrw / "Books") + L"/B", LXD_BOOK_ON_CDRW},
        {"", L"<CDW>/B", false, L"<CDW>/B", LXD_BOOK_ON_CDRW},
        {"C", L"<CDW>/B", false, L"<CDW>/B", LXD_BOOK_ON_CDRW},
        {"", L"<IOM>/B", true, L"<IOM>/B", LXD_BOOK_ON_IOMEGA},
        {"I", L"<IOM>/B", true, L"<IOM>/B", LXD_BOOK_ON_IOMEGA},
        {"i", L"<iom>/B", true, W(iomega / "Books") + L"/B", LXD_BOOK_ON_IOMEGA},
    };
    // Never created, so a drive with this root is present but has no disk in it.
    const fs::path emptyDrive = Root() / "empty-drive";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.stored.begin(), c.stored.end()));
        // Turns the letters of a case into the roots of one kind of drive: the lower-case letter
        // gives the real folder, the upper-case one the empty drive, neither gives no drive. For
        // "C" the CD list holds the empty drive and the removable list nothing.
        const auto drive = [&](char in, char empty, const fs::path& root) {
            const std::string disks = c.disks;
            if (disks.find(in) != std::string::npos) return std::vector<fs::path>{root};
            if (disks.find(empty) != std::string::npos) return std::vector<fs::path>{emptyDrive};
            return std::vector<fs::path>{};
        };
        // Both lists are set again for every case, even to nothing, or the CD-RW of one case would
        // still be there in the next.
        SetDiskRoots("LXD_CDROM_ROOTS", drive('c', 'C', cdrw));
        SetDiskRoots("LXD_REMOVABLE_ROOTS", drive('i', 'I', iomega));
        std::wstring folder = c.stored;
        eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;
        EXPECT_EQ(c.result, library->CompleteBookDirName(location, folder));
        EXPECT_EQ(c.folder, folder);
        // A missing CD-RW still tells where the book lies.
        if (c.result || c.location == LXD_BOOK_ON_CDRW) {
            EXPECT_EQ(c.location, location);
        }
    }
    // Without user preferences a custom folder cannot be known.
    auto bare = Open();
    std::wstring folder = L"<7>/Book";
    eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;
    EXPECT_FALSE(bare->CompleteBookDirName(location, folder));
    EXPECT_EQ(L"<7>/Book", folder);
}

TEST_F(Paths, HelpLiesBesideTheDataFolderOrOnTheDisk) {
    SetLanguage("Deutsch");
    auto library = Open();
    std::wstring path = L"stale";
    // No help folder exists yet on either side, and the stale path is cleared.
    EXPECT_FALSE(library->GetHelpPath(path, LXD_HELP_FILE));
    EXPECT_EQ(L"", path);
    // The DVD's help lies beside its Data folder, not inside it, just as on the hard disk.
    const fs::path dvdHelp = Dvd().parent_path() / "Help";
    fs::create_directories(dvdHelp);
    // Only the folder was made, not the contents file, so a true answer here does not promise that
    // the file exists.
    EXPECT_TRUE(library->GetHelpPath(path, LXD_HELP_CONTENTS));
    EXPECT_EQ(W(dvdHelp / "Lexiquill.cnt"), path);
    const fs::path help = DataRoot() / "Help";
    // Once the hard disk has a help folder it takes precedence, although the one on the DVD is
    // still there.
    WriteFile(help / "Deutsch" / "Lexiquill.hlp", "");
    EXPECT_TRUE(library->GetHelpPath(path, LXD_HELP_FILE));
    EXPECT_EQ(W(help / "Deutsch" / "Lexiquill.hlp"), path);
    EXPECT_TRUE(library->GetHelpPath(path, LXD_HELP_CONTENTS));
    EXPECT_EQ(W(help / "Lexiquill.cnt"), path) << "no German copy";
    // An unknown help type fails even though both help folders exist, and the path is cleared.
    EXPECT_FALSE(library->GetHelpPath(path, eHelpType{2}));
    EXPECT_EQ(L"", path);

    std::wstring out = L"stale";
    // The last match is the one cut off: of the two "Data" parts the first stays, and the
    // separator before the removed one is kept.
    EXPECT_TRUE(library->RemoveSubPath(L"/a/Data/b/Data", L"Data", out));
    EXPECT_EQ(L"/a/Data/b/", out);
    // Without a match the output is emptied, not set to the input path.
    EXPECT_FALSE(library->RemoveSubPath(L"/a/b", L"Data", out));
    EXPECT_EQ(L"", out);
}

} // namespace
} // namespace libtest
