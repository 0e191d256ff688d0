// The book operator over a real library and real packages: the package's library entry in a
// temporary folder of each operator's own, the book's identity and folder by the user's storage
// location, and the book's row in the library table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LxdBookOperator.h"
#include "LxdCompress.h"
#include "LxdLibraryTable.h"
#include "LxdUserPreferences.h"
#include "LxdFactory.h"
#include "book_fixture.h"
#include "lib_entry_fixture.h"
#include "library_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

// The operator with its protected steps and identity fields in reach of the tests.
class Operator : public LxdBookOperator {
public:
    using LxdBookOperator::LxdBookOperator;
    using LxdBookOperator::CreateBookDir;
    using LxdBookOperator::CreateTemporaryLibentry;
    using LxdBookOperator::TransferFieldsInfo;
    // These read what the steps have settled so far: the folder of the book, the form of it meant
    // for BOOKPATH, and the id of its row.
    const std::wstring& Folder() const { return m_bookFolder; }
    const std::wstring& Stored() const { return m_storedBookPath; }
    DWORD ID() const { return m_bookID; }
};

// Holds the columns the tests compare. The defaulted comparison lets whole tables be checked as
// vectors of rows in one expectation.
struct Row {
    std::uint32_t id = 0;
    std::wstring name, isbn, path;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Row. Without it a failed comparison would print raw bytes.
void PrintTo(const Row& r, std::ostream* out) {
    *out << "{" << r.id << ", " << testing::PrintToString(r.name) << ", " << testing::PrintToString(r.isbn) << ", "
         << testing::PrintToString(r.path) << "}";
}

// Every file under the folder with its bytes, and every folder (bytes "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Names are relative to the root and sorted by the map, so two snapshots differ only when
        // the content does. Folders are entered too, so an empty folder made by mistake also shows
        // up.
        const std::string name = entry.path().lexically_relative(root).string();
        all[name] = entry.is_directory() ? std::string("<dir>") : libtest::ReadAll(entry.path());
    }
    return all;
}

// A library entry whose ISBN and TEMPNAME fields are wider than the library's: a package made
// elsewhere may bring any names.
// Without `types` the entry has no BOOKTYPE and TBLTYPE fields; with them it holds those values.
void MakeWideLibEntry(const fs::path& folder, const std::wstring& isbn, const std::wstring& templ,
                      const std::pair<unsigned char, unsigned char>* types = nullptr) {
    // The name fields are 40 wide so that an ISBN of 31 characters or a template name of 21
    // arrives uncut. In narrower fields the overlong names would be shortened before the operator
    // could refuse them.
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // A failed ASSERT leaves only this helper and not the calling test, which then goes on with an
    // incomplete entry.
    ASSERT_EQ(0, table->AddField("NAME", 'M', 10, 0));
    ASSERT_EQ(0, table->AddField("TEMPNAME", 'C', 40, 0));
    ASSERT_EQ(0, table->AddField("ISBN", 'C', 40, 0));
    if (types) {
        ASSERT_EQ(0, table->AddField("BOOKTYPE", 'C', 1, 0));
        ASSERT_EQ(0, table->AddField("TBLTYPE", 'C', 1, 0));
    }
    ASSERT_EQ(0, table->InitFile((folder / "libentry").wstring(), true, false, false, true));
    // The fields are set between StartAppend and Append. The result of Append is checked last
    // because it completes the record.
    ASSERT_EQ(0, table->StartAppend());
    table->Blank();
    table->SetField("NAME", std::wstring(L"Bad"));
    table->SetField("TEMPNAME", templ);
    table->SetField("ISBN", isbn);
    if (types) {
        table->SetField("BOOKTYPE", types->first);
        table->SetField("TBLTYPE", types->second);
    }
    ASSERT_EQ(0, table->Append());
}

// Sets up the folders and preferences, but each test starts the library itself, because the
// table's rows and the disk roots have to be in place first.
class BookOperator : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        libtest::MakePrefsTable(DataFolder() / "preferences");
        fs::create_directories(DataFolder() / "Books");
    }
    void TearDown() override {
        // The library is released before the base class clears away the surroundings it works in.
        library_.reset();
        LibraryTest::TearDown();
    }

    // A library table holding these rows, and the library started with the user's preferences.
    void StartLibrary(const std::vector<libtest::LibraryRow>& rows = {}) {
        {
            // The scope ends the life of the creating object before the same table is opened below
            // to receive its rows.
            LxdLibraryTable table;
            table.Init((DataFolder() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        {
            // Here too the table is closed by the end of the scope, so the library starts with the
            // rows already written.
            auto opened = libtest::OpenTable(DataFolder() / "library");
            ASSERT_TRUE(opened);
            for (const libtest::LibraryRow& row : rows)
                libtest::AppendLibraryRow(*opened, row);
        }
        bool started = false;
        library_ = Start(LXD_INIT_PREFERENCES, &started);
        ASSERT_TRUE(started);
        // Tests use the preferences without checking them again, so a missing object has to stop
        // here.
        ASSERT_TRUE(library_->GetUserPrefs());
    }

    // A package of one book: an archive made by the compressor, or (`compressed` false) the
    // book's folder itself.
    fs::path MakePackage(const std::string& label, const std::wstring& name, const std::wstring& isbn,
                         bool compressed = true, const std::wstring* wideTemplate = nullptr) {
        // The label names both the folder and the archive, so two packages that exist at the same
        // time need different labels.
        const fs::path folder = Root() / "packages" / label;
        fs::create_directories(folder);
        // With a wide template the `name` argument is not used: that helper writes "Bad" as the
        // book's name.
        if (wideTemplate)
            MakeWideLibEntry(folder, isbn, *wideTemplate);
        else
            libtest::MakeLibEntry(folder, name, L"Classic", isbn);
        // A second file makes sure that the library entry has to be picked out of a package
        // holding more than that.
        libtest::WriteFile(folder / "tree.dbf", "not a table, only a passenger");
        if (!compressed) return folder;
        std::wstring archive = (Root() / "packages" / (label + ".lqb")).wstring();
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        // The source folder stays beside the archive, and some tests use it as an unpacked
        // package.
        EXPECT_TRUE(LxdCompress().CompressDir(folder.wstring(), archive));
        return fs::path(archive);
    }

    // Lists the rows in the order the table yields them, which need not be the order of the ids: a
    // row that fills a gap in the ids is still found at the end.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        auto table = libtest::OpenTable(DataFolder() / "library");
        // A table that cannot be opened gives the same empty list as a table without rows.
        if (!table) return rows;
        // Moving past the last row can show as an error or as the end-of-file state, so both end
        // the loop.
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
             at = table->SkipRecs(nullptr, 1)) {
            Row r;
            table->GetField(lxd::fld::ID, r.id);
            table->GetField(lxd::fld::NAME, r.name);
            table->GetField(lxd::fld::ISBN, r.isbn);
            table->GetField(lxd::fld::BOOKPATH, r.path);
            rows.push_back(r);
        }
        return rows;
    }

    // What the operators left in the user folder.
    std::set<std::string> UserFolderEntries() {
        std::set<std::string> names;
        // Only the top level is listed, which is enough to notice a temporary folder left behind.
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<LxdLibrary> library_;
};

// If operators shared one temporary folder, the second Init would replace the first one's entry,
// or the end of one would remove the other's. The test provokes both.
TEST_F(BookOperator, TwoLiveOperatorsEachReadTheirOwnLibraryEntry) {
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "archive" : "folder");
        StartLibrary();
        // Taken after the start, so files the library itself puts there are not mistaken for
        // leftovers.
        const std::set<std::string> before = UserFolderEntries();
        std::wstring first = MakePackage("one", L"First Book", L"0-111", compressed).wstring();
        std::wstring second = MakePackage("two", L"Second Book", L"0-222", compressed).wstring();
        {
            // Held by a pointer so that it can be destroyed in the middle of the test while the
            // other operator lives on.
            auto one = std::make_unique<Operator>(library_.get());
            Operator two(library_.get());
            // BookIsCompressed returns a reference, and the kind has to be set before Init opens
            // the package.
            one->BookIsCompressed() = compressed;
            two.BookIsCompressed() = compressed;
            ASSERT_TRUE(one->Init(&first));
            ASSERT_TRUE(two.Init(&second));
            // Read only after both Inits have run. With a shared folder this would already return
            // "Second Book".
            EXPECT_EQ(L"First Book", one->GetBookName(first));
            EXPECT_EQ(L"Second Book", two.GetBookName(second));
            // The answer is no for an empty library, yet the call also settles the book's folder,
            // which the next line reads.
            EXPECT_FALSE(one->IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
            EXPECT_EQ(L"0-111", one->Folder());
            // The first one gone, the second still reads its own entry and writes its row from it.
            one.reset();
            EXPECT_FALSE(two.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
            EXPECT_EQ(L"0-222", two.Folder());
            EXPECT_TRUE(two.TransferFieldsInfo(false));
        }
        // The first operator never wrote a row, so the second book gets id 1. Its BOOKPATH is the
        // bare ISBN, because the folder lies directly under "Books".
        EXPECT_EQ((std::vector<Row>{{1, L"Second Book", L"0-222", L"0-222"}}), Rows());
        // Checked after the inner scope, when both operators have been destroyed and have had
        // their chance to clean up.
        EXPECT_EQ(before, UserFolderEntries()) << "no temporary library entry is left";
        // The next round creates the table again, so the library must have let go of it by then.
        library_.reset();
        fs::remove_all(Root() / "packages");
    }
}

// Each query uses a fresh operator, so a name cannot come from an entry that an earlier call
// unpacked.
TEST_F(BookOperator, TheBookNameNeedsNoInitAndFailsEmpty) {
    StartLibrary();
    const std::set<std::string> before = UserFolderEntries();
    std::wstring package = MakePackage("one", L"Atlas of Rivers", L"0-111").wstring();
    std::wstring missing = (Root() / "packages" / "none.lqb").wstring();
    std::wstring folder = (Root() / "packages" / "one").wstring();
    {
        Operator named(library_.get());
        EXPECT_EQ(L"Atlas of Rivers", named.GetBookName(package));
        Operator nothing(library_.get());
        EXPECT_EQ(L"", nothing.GetBookName(missing));
        Operator wrongKind(library_.get());
        // The operator is left in its default mode, which expects an archive. The same folder
        // gives its name below once the mode is switched.
        EXPECT_EQ(L"", wrongKind.GetBookName(folder)) << "a folder is no archive";
        Operator unpacked(library_.get());
        unpacked.BookIsCompressed() = false;
        EXPECT_EQ(L"Atlas of Rivers", unpacked.GetBookName(folder));
    }
    EXPECT_EQ(before, UserFolderEntries());
}

// Names a package brings never reach a path: no identity is settled, no folder is made and no row
// written, and the library's data folder stays byte for byte as it was.
TEST_F(BookOperator, UnsafeNamesFromThePackageStopEveryStep) {
    struct Case {
        std::wstring isbn, templ;
    };
    // The 31-character ISBN and the 21-character template are each one over the limit. The last
    // two cases have a good ISBN, so a bad template name alone must be enough to stop the steps.
    const Case cases[] = {
        {L"", L"Classic"},      {L"../x", L"Classic"},          {L"a/b", L"Classic"},
        {L"/abs", L"Classic"},  {std::wstring(31, L'7'), L"Classic"}, {L"0-1\r2", L"Classic"},
        {L"..", L"Classic"},    {L"0-1", L"../T"},              {L"0-1", std::wstring(21, L'T')},
    };
    // The library already holds "0-1", the ISBN of the cases with a bad template. The rewriting
    // call therefore has a row it could damage, and the file in the book's folder would show a
    // change on disk.
    StartLibrary({{1, L"Installed", L"0-1", L"Classic", L"0-1"}});
    fs::create_directories(DataFolder() / "Books" / "0-1");
    libtest::WriteFile(DataFolder() / "Books" / "0-1" / "keep.txt", "installed book");
    library_->GetUserPrefs()->SetCurrentBooksLocation(LXD_BOOK_IN_LIBRARY);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.isbn) + " " + testing::PrintToString(c.templ));
        // The counter gives each package its own label, as earlier ones stay on disk during the
        // loop.
        std::wstring package = MakePackage("bad" + std::to_string(n++), L"Bad", c.isbn, true, &c.templ).wstring();
        // Both snapshots are taken once the package exists, so whatever differs later was done by
        // the operator.
        const auto data = Snapshot(DataRoot());
        const auto outside = Snapshot(Root() / "packages");
        {
            Operator op(library_.get());
            // Init accepts the package. The names are refused later, by the steps that would use
            // them.
            ASSERT_TRUE(op.Init(&package));
            for (auto kind : {Operator::LXD_BOOK_DIR_IN_BOOKS, Operator::LXD_BOOK_DIR_OF_ROW, Operator::LXD_BOOK_DIR_NEW})
                EXPECT_FALSE(op.IsBookInLibrary(kind));
            EXPECT_EQ(L"", op.Folder());
            EXPECT_EQ(L"", op.Stored());
            // This step settles a folder without asking the library first, so it is tried on its
            // own and must leave the folder empty too.
            op.BuildNewBookPath();
            EXPECT_EQ(L"", op.Folder());
            EXPECT_FALSE(op.CreateBookDir());
            // Neither a new row nor a rewrite of the installed one may succeed.
            EXPECT_FALSE(op.TransferFieldsInfo(false));
            EXPECT_FALSE(op.TransferFieldsInfo(true));
        }
        // Compared after the operator is gone, so its clean-up is covered as well.
        EXPECT_EQ(data, Snapshot(DataRoot()));
        EXPECT_EQ(outside, Snapshot(Root() / "packages"));
    }
    EXPECT_EQ((std::vector<Row>{{1, L"Installed", L"0-1", L"0-1"}}), Rows());
}

// The user's storage location decides the new book's folder and what BOOKPATH keeps of it; the
// stored path turns back into the same folder through the library.
TEST_F(BookOperator, TheStorageLocationSettlesTheFolderAndTheStoredPath) {
    // Two of these roots stand in for disks, and each disk counts as a place for books only when
    // it has a "Books" folder. The custom folder needs no such subfolder but must be in the user's
    // list.
    const fs::path cdrw = Root() / "cdrw", iomega = Root() / "iomega", custom = Root() / "custom";
    fs::create_directories(custom);
    const std::wstring isbn = L"0-555", longIsbn(30, L'5');
    struct Case {
        const char* what;
        eBookStorageLocation location;
        bool cdrwBooks, iomegaBooks; // the disk's books folder in place
        bool listedCustom;           // the custom folder in the user's list
        std::wstring isbn;
        std::wstring folder; // "" for the ISBN under "Books"
        std::wstring stored;
        bool written;
    };
    const std::wstring iomegaBooks = (iomega / "Books").wstring(), cdrwBooks = (cdrw / "Books").wstring();
    // The widest ISBN shows the limit of BOOKPATH. Its 30 characters fit alone, but "<7>/" makes
    // them 34 and "<CDW>/" makes them 36, and both are refused. An unavailable location falls back
    // to the folder under "Books", where the bare ISBN is stored.
    const Case cases[] = {
        {"hard disk", LXD_BOOK_IN_LIBRARY, true, true, false, isbn, L"", isbn, true},
        {"Iomega", LXD_BOOK_ON_IOMEGA, false, true, false, isbn, iomegaBooks + L"/" + isbn, L"<IOM>/" + isbn, true},
        {"Iomega without books", LXD_BOOK_ON_IOMEGA, true, false, false, isbn, L"", isbn, true},
        {"CD-RW", LXD_BOOK_ON_CDRW, true, false, false, isbn, cdrwBooks + L"/" + isbn, L"<CDW>/" + isbn, true},
        {"CD-RW without books", LXD_BOOK_ON_CDRW, false, true, false, isbn, L"", isbn, true},
        // (the user's list of custom folders is kept: the folder joins it only from here on)
        {"custom not listed", LXD_BOOK_IN_CUSTOM_DIR, false, false, false, isbn, L"", isbn, true},
        {"custom", LXD_BOOK_IN_CUSTOM_DIR, false, false, true, isbn, custom.wstring() + L"/" + isbn,
         L"<7>/" + isbn, true},
        {"hard disk, widest ISBN", LXD_BOOK_IN_LIBRARY, false, false, false, longIsbn, L"", longIsbn, true},
        {"custom, widest ISBN", LXD_BOOK_IN_CUSTOM_DIR, false, false, true, longIsbn,
         custom.wstring() + L"/" + longIsbn, L"<7>/" + longIsbn, false},
        {"CD-RW, widest ISBN", LXD_BOOK_ON_CDRW, true, false, false, longIsbn, cdrwBooks + L"/" + longIsbn,
         L"<CDW>/" + longIsbn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its disks built anew, so a "Books" folder from the case before cannot
        // make a missing one look present.
        fs::remove_all(cdrw);
        fs::remove_all(iomega);
        fs::create_directories(c.cdrwBooks ? cdrw / "Books" : cdrw);
        fs::create_directories(c.iomegaBooks ? iomega / "Books" : iomega);
        // The roots are set before the library starts, so it never runs with those of the previous
        // case.
        SetDiskRoots("LXD_CDROM_ROOTS", {cdrw});
        SetDiskRoots("LXD_REMOVABLE_ROOTS", {iomega});
        StartLibrary();
        LxdUserPreferences& prefs = *library_->GetUserPrefs();
        // Seven other folders take slots 0 to 6, which puts the custom folder in slot 7 and
        // explains the "<7>" in the cases. The list outlives the round, so this also relies on a
        // folder that is added again not taking another slot.
        for (int slot = 0; slot < 7; ++slot) {
            std::wstring other = (Root() / ("other" + std::to_string(slot))).wstring() + L"/";
            ASSERT_TRUE(prefs.AddBookCustomFolder(other, true));
        }
        std::wstring customFolder = custom.wstring() + L"/";
        if (c.listedCustom) {
            ASSERT_TRUE(prefs.AddBookCustomFolder(customFolder, true));
        }
        prefs.SetCurrentBooksLocation(c.location);
        // Set in every case, listed or not. "custom not listed" depends on it: the folder is
        // chosen as current and is still passed over because the list lacks it.
        prefs.SetCurrentBooksCustomFolder(customFolder);
        std::wstring package = MakePackage("book", L"New Book", c.isbn).wstring();

        const fs::path expectedFolder =
            c.folder.empty() ? DataFolder() / "Books" / std::wstring(c.isbn) : fs::path(c.folder);
        {
            Operator op(library_.get());
            ASSERT_TRUE(op.Init(&package));
            EXPECT_FALSE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_NEW)) << "the library is empty";
            // Under "Books" the operator keeps the bare ISBN as the folder. Elsewhere it keeps the
            // full path.
            EXPECT_EQ(c.folder.empty() ? c.isbn : c.folder, op.Folder());
            EXPECT_EQ(c.stored, op.Stored());
            std::wstring path;
            op.GetBookPath(path);
            // fs::path treats "a/b/" and "a/b" as different, so slashes at the end are removed
            // before the comparison. The size check keeps a lone "/" from becoming empty.
            while (path.size() > 1 && path.back() == L'/')
                path.pop_back();
            EXPECT_EQ(expectedFolder, fs::path(path));
            EXPECT_EQ(c.written, op.TransferFieldsInfo(false));
        }
        const std::vector<Row> rows = Rows();
        if (!c.written) {
            EXPECT_TRUE(rows.empty()) << "a stored path BOOKPATH cannot hold is never written";
        } else {
            // ASSERT, because the lines below read the first row and must not run on an empty
            // list.
            ASSERT_EQ(1u, rows.size());
            EXPECT_EQ((Row{1, L"New Book", c.isbn, c.stored}), rows[0]);
            eBookStorageLocation location{};
            // The call replaces its argument with the resolved folder, so it works on a copy of
            // the stored path.
            std::wstring resolved = rows[0].path;
            EXPECT_TRUE(library_->CompleteBookDirName(location, resolved));
            EXPECT_EQ(c.folder.empty() ? c.isbn : c.folder, resolved);
        }
        library_.reset();
        fs::remove_all(Root() / "packages");
        // The table and its index are removed together, so that the next case starts from neither
        // old rows nor old keys.
        fs::remove(DataFolder() / "library.dbf");
        fs::remove(DataFolder() / "library.cdx");
    }
}

TEST_F(BookOperator, ARowOfTheBookFoundEarlierIsRewrittenAfterTheTableMoved) {
    // The ids leave a gap at 3. The free id is therefore 3 and not 5, which both the call in the
    // middle of the test and the new row at its end depend on.
    StartLibrary({{1, L"Old One", L"0-1", L"Classic", L"0-1"},
                  {2, L"Old Two", L"<CDW>/0-2", L"Classic", L"0-2"},
                  {4, L"Old Four", L"0-4", L"Classic", L"0-4"}});
    std::wstring package = MakePackage("two", L"New Two", L"0-2").wstring();
    {
        Operator op(library_.get());
        ASSERT_TRUE(op.Init(&package));
        // With this kind the stored path comes from the row found by ISBN. The token stays in it
        // as written, although this test sets up no disk.
        ASSERT_TRUE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_OF_ROW));
        EXPECT_EQ(2u, op.ID());
        EXPECT_EQ(L"<CDW>/0-2", op.Stored());
        // Another call walks the table to its end before the row is written.
        EXPECT_EQ(3u, op.GetNextID());
        // GetNextID has moved the table away from the row. The rewrite must go back to the book
        // with id 2, or it would change another row or none.
        EXPECT_TRUE(op.TransferFieldsInfo(true));
        EXPECT_EQ(2u, op.ID());
    }
    // Only the name of the second row changes. Its BOOKPATH keeps the token, so the library still
    // knows where the book lies.
    EXPECT_EQ((std::vector<Row>{{1, L"Old One", L"0-1", L"0-1"},
                                {2, L"New Two", L"0-2", L"<CDW>/0-2"},
                                {4, L"Old Four", L"0-4", L"0-4"}}),
              Rows());

    // A package whose ISBN has no row has nothing to rewrite; a new row takes the free id, and
    // BOOKPATH the id when no folder was settled.
    std::wstring other = MakePackage("nine", L"Nine", L"0-9").wstring();
    {
        Operator op(library_.get());
        ASSERT_TRUE(op.Init(&other));
        EXPECT_FALSE(op.TransferFieldsInfo(true));
        // Nothing has settled a folder on this operator, so the id serves as the path: the free id
        // 3 gives BOOKPATH "3".
        EXPECT_TRUE(op.TransferFieldsInfo(false));
    }
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(4u, rows.size());
    // The new row comes last although its id is lower than the 4 before it.
    EXPECT_EQ((Row{3, L"Nine", L"0-9", L"3"}), rows[3]);
    EXPECT_EQ(L"New Two", rows[1].name);
}

// A re-install goes where the book's row says it lies; a token whose disk is not in place names no
// folder at all.
TEST_F(BookOperator, TheRowsStoredPathResolvesItsLocationToken) {
    const fs::path cdrw = Root() / "cdrw", iomega = Root() / "iomega", custom = Root() / "custom";
    fs::create_directories(cdrw / "Books");
    fs::create_directories(iomega / "Books");
    fs::create_directories(custom);
    struct Case {
        std::wstring stored;
        bool disks;
        std::wstring folder;
    };
    // An empty folder means that the token resolves to nothing. The "?" is only a mark of this
    // test: the folder's text is then not compared, but it must not be possible to make it.
    const Case cases[] = {
        {L"<CDW>/0-2", true, (cdrw / "Books" / "0-2").wstring()},
        {L"<IOM>/0-2", true, (iomega / "Books" / "0-2").wstring()},
        {L"<7>/0-2", true, (custom / "0-2").wstring()},
        {L"0-2", true, L"0-2"},
        {L"<CDW>/0-2", false, L""},
        {L"<IOM>/0-2", false, L""},
        {L"<9>/0-2", true, L"?"}, // a slot past the user's list: no place for books
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored) + (c.disks ? " disks in" : " no disks"));
        // Without disks only the lists of roots are emptied. The folders themselves remain on
        // disk, so a folder that still resolved would show that the roots were not consulted.
        SetDiskRoots("LXD_CDROM_ROOTS", c.disks ? std::vector<fs::path>{cdrw} : std::vector<fs::path>{});
        SetDiskRoots("LXD_REMOVABLE_ROOTS", c.disks ? std::vector<fs::path>{iomega} : std::vector<fs::path>{});
        StartLibrary({{1, L"Other", L"0-1", L"Classic", L"0-1"}, {2, L"Two", c.stored, L"Classic", L"0-2"}});
        // Eight folders fill slots 0 to 7 with the custom one last, so "<7>" finds it and "<9>"
        // points past the end.
        for (int slot = 0; slot < 8; ++slot) {
            std::wstring folder = slot == 7 ? custom.wstring() + L"/" : L"/c" + std::to_wstring(slot) + L"/";
            ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(folder, true));
        }
        std::wstring package = MakePackage("two", L"Two again", L"0-2").wstring();
        {
            Operator op(library_.get());
            ASSERT_TRUE(op.Init(&package));
            EXPECT_TRUE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_OF_ROW));
            EXPECT_EQ(2u, op.ID());
            EXPECT_EQ(c.stored, op.Stored());
            // True only where a real folder is expected, which leaves out both the empty text and
            // the "?" mark.
            const bool placed = !c.folder.empty() && c.folder != L"?";
            if (c.folder != L"?") {
                EXPECT_EQ(c.folder, op.Folder());
            }
            EXPECT_EQ(placed, op.CreateBookDir());
            // The row can be updated even when its folder cannot be reached, because the stored
            // path is kept as it was.
            EXPECT_TRUE(op.TransferFieldsInfo(true));
        }
        EXPECT_EQ((std::vector<Row>{{1, L"Other", L"0-1", L"0-1"}, {2, L"Two again", L"0-2", c.stored}}), Rows());
        // A token that cannot be resolved must not be taken for a folder name and created under
        // "Books".
        EXPECT_FALSE(fs::exists(DataFolder() / "Books" / "<CDW>"));
        EXPECT_FALSE(fs::exists(DataFolder() / "Books" / "<IOM>"));
        library_.reset();
        fs::remove_all(Root() / "packages");
        fs::remove(DataFolder() / "library.dbf");
        fs::remove(DataFolder() / "library.cdx");
    }
}

// A folder's own library entry serves without a temporary copy; another Init of the same operator
// never reads the entry of the package before.
TEST_F(BookOperator, TheEntryIsTheFoldersOwnOrThatOfTheLatestPackage) {
    StartLibrary({{1, L"Installed", L"0-1", L"Classic", L"0-1"}});
    const std::set<std::string> before = UserFolderEntries();
    std::wstring folder = MakePackage("one", L"Installed again", L"0-1", false).wstring();
    std::wstring empty = (Root() / "empty").wstring();
    fs::create_directories(empty);
    {
        Operator op(library_.get());
        // Reads the entry of an unpacked book folder directly, without Init and without setting
        // the package kind.
        ASSERT_TRUE(op.InitFromBookDir(folder));
        EXPECT_EQ(before, UserFolderEntries()) << "the folder's own entry is read where it lies";
        EXPECT_TRUE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
        EXPECT_EQ(1u, op.ID());
        // A folder without a library entry is refused at once.
        Operator none(library_.get());
        EXPECT_FALSE(none.InitFromBookDir(empty));
    }
    std::wstring first = MakePackage("first", L"First", L"0-1").wstring();
    std::wstring missing = (Root() / "packages" / "gone.lqb").wstring();
    {
        Operator op(library_.get());
        ASSERT_TRUE(op.Init(&first));
        EXPECT_TRUE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
        // The failed Init must also drop the entry of the package before. Otherwise the following
        // calls would find "0-1" and act on the wrong book.
        EXPECT_FALSE(op.Init(&missing));
        EXPECT_FALSE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
        EXPECT_FALSE(op.TransferFieldsInfo(false));
        EXPECT_EQ(L"", op.GetBookName(missing));
        // A package with an unsafe ISBN after a good one: the good one's folder does not stay.
        std::wstring bad = MakePackage("bad", L"Bad", L"../x").wstring();
        // The operator can be used again after a failure, and the folder it settles here is what
        // the bad package must then clear.
        ASSERT_TRUE(op.Init(&first));
        ASSERT_TRUE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
        ASSERT_EQ(L"0-1", op.Folder());
        ASSERT_TRUE(op.Init(&bad));
        EXPECT_FALSE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
        // Left in place, "0-1" would send the files of the bad package into the folder of the
        // installed book.
        EXPECT_EQ(L"", op.Folder());
        EXPECT_EQ(L"", op.Stored());
    }
    EXPECT_EQ(before, UserFolderEntries());
    EXPECT_EQ((std::vector<Row>{{1, L"Installed", L"0-1", L"0-1"}}), Rows());
}

// The row takes the entry's book and table types, 1 for each the entry lacks, and the fixed
// statuses of a newly installed book.
TEST_F(BookOperator, TheRowTakesTheEntrysTypesAndTheStatusesOfANewBook) {
    StartLibrary();
    // Both values differ from the fallback of 1 and from each other, so neither a missed field nor
    // a swap of the two can pass unnoticed.
    const std::pair<unsigned char, unsigned char> given{3, 2};
    struct Case {
        const std::pair<unsigned char, unsigned char>* types;
        int bookType, tableType;
    } const cases[] = {{&given, 3, 2}, {nullptr, 1, 1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const fs::path folder = Root() / "packages" / std::to_string(n);
        fs::create_directories(folder);
        // The counter is raised here, after it has named the folder: folder "0" holds ISBN "0-1"
        // and folder "1" holds "0-2". The second book is thus new to the library as well.
        const std::wstring isbn = L"0-" + std::to_wstring(++n);
        MakeWideLibEntry(folder, isbn, L"Classic", c.types);
        std::wstring package = folder.wstring();
        {
            Operator op(library_.get());
            op.BookIsCompressed() = false;
            ASSERT_TRUE(op.Init(&package));
            EXPECT_FALSE(op.IsBookInLibrary(Operator::LXD_BOOK_DIR_IN_BOOKS));
            ASSERT_TRUE(op.TransferFieldsInfo(false));
        }
        auto table = libtest::OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        std::wstring key = isbn;
        // Index keys of a character field cover its full width, so the ISBN is padded with the
        // field's own rule before the search.
        table->PadField(lxd::fld::ISBN, key);
        ASSERT_EQ(0, table->Find(key, lxd::tag::ISBN, true));
        std::map<std::string, int> values;
        for (const char* field : {"BOOKTYPE", "TBLTYPE", "BOOKSTAT", "DOTYPE", "NEWSTAT"}) {
            // 99 is none of the expected values, so a field that is not read shows up as 99 and
            // cannot pass for a correct 0 or 1.
            unsigned char byte = 99;
            table->GetField(field, byte);
            values[field] = byte;
        }
        // Only the first two values follow the entry. The other three are the same in both cases.
        EXPECT_EQ((std::map<std::string, int>{{"BOOKTYPE", c.bookType},
                                              {"TBLTYPE", c.tableType},
                                              {"BOOKSTAT", 0},
                                              {"DOTYPE", 1},
                                              {"NEWSTAT", 1}}),
                  values);
    }
}

TEST_F(BookOperator, TheBookFolderIsMadeOnlyInsideAPlaceForBooks) {
    StartLibrary();
    const fs::path custom = Root() / "custom";
    fs::create_directories(custom);
    std::wstring customFolder = custom.wstring() + L"/";
    ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(customFolder, true));
    struct Case {
        std::wstring folder;
        bool made;
        fs::path where;
    };
    // A bare name goes under "Books", and a full path has to lie below a listed place. The custom
    // folder itself is refused, since a book needs a folder of its own inside it. Resolved without
    // a check, "../x" would end beside "Books".
    const Case cases[] = {
        {L"0-1", true, DataFolder() / "Books" / "0-1"},
        {(custom / "0-2").wstring(), true, custom / "0-2"},
        {L"", false, {}},
        {L"../x", false, DataFolder() / "x"},
        {(Root() / "elsewhere" / "0-3").wstring(), false, Root() / "elsewhere"},
        {custom.wstring(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.folder));
        Operator op(library_.get());
        // The folder is handed over directly, with no package involved, so the refusal has to come
        // from CreateBookDir itself.
        op.SetBookPathAndID(c.folder, 1);
        EXPECT_EQ(c.made, op.CreateBookDir());
        // Cases without a place to look at are judged by the return value alone. For "elsewhere"
        // the parent is checked, so not even part of the path may have been created.
        if (!c.where.empty()) {
            EXPECT_EQ(c.made, fs::is_directory(c.where));
        }
    }
}

TEST_F(BookOperator, TheNewArchivePathDropsTheNamesFirstCharacter) {
    StartLibrary();
    Operator op(library_.get());
    std::wstring books;
    ASSERT_TRUE(library_->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, false));
    // Copies character by character, which keeps the text intact as long as the path is plain
    // ASCII.
    const std::string folder(books.begin(), books.end());
    // The first character is dropped whatever it is: "/0-1.lqb" and "x0-1.lqb" both end as
    // "0-1.lqb". An empty name and a single character both leave just the folder.
    for (const std::string name : {"/0-1.lqb", "x0-1.lqb", "", "a"}) {
        SCOPED_TRACE(name);
        // Filled beforehand to show that the result replaces the old text and is not appended to
        // it.
        std::string out = "stale";
        ASSERT_TRUE(op.GetNewArchivePath(out, name));
        // substr(1) throws on an empty string, so that case is handled apart. For "a" it returns
        // an empty string.
        EXPECT_EQ(folder + (name.empty() ? "" : name.substr(1)), out);
    }
    // With the folder gone and the library's array of locations cleared, the books folder is not
    // found. The call then fails and leaves the output string untouched.
    fs::remove_all(DataFolder() / "Books");
    std::wstring none;
    library_->ClearPathFromLocationsArray(none);
    std::string out = "kept";
    EXPECT_FALSE(op.GetNewArchivePath(out, "/0-1.lqb"));
    EXPECT_EQ("kept", out);
}

TEST_F(BookOperator, ProgressGoesToTheCallbackWhenOneIsSet) {
    // Static, because the callback is a lambda without captures and can still reach a static
    // variable. It is cleared at the start because its content would survive a repeated run in the
    // same process.
    static std::vector<DWORD> seen;
    seen.clear();
    // Reporting progress needs no library, so the operator is made with a null one.
    Operator op(nullptr);
    // Without a callback the answer is true, which lets the work go on.
    EXPECT_TRUE(op.Progress(1, 2, eContextProgressIndicator{3}, 4));
    op.SetProgressCallback([](DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                              std::wstring* text) {
        // The last entry records whether a text pointer came along. The expected 0 means that
        // Progress passes null.
        seen = {current, total, static_cast<DWORD>(context), static_cast<DWORD>(value), text ? 1u : 0u};
        // The callback's answer is handed back to the caller: 1 is below 5 and continues, while 5
        // is not and stops the work.
        return current < 5;
    });
    EXPECT_TRUE(op.Progress(1, 2, eContextProgressIndicator{3}, 4));
    EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 4, 0}), seen);
    EXPECT_FALSE(op.Progress(5, 9, eContextProgressIndicator{0}, 0)) << "the host cancels";
    // Once the callback is removed, the same values that were refused just before are accepted
    // again.
    op.SetProgressCallback(nullptr);
    EXPECT_TRUE(op.Progress(5, 9, eContextProgressIndicator{0}, 0));
}

} // namespace
