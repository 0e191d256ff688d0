// The package-sizes table "LQBsizes" of the library's "Books" folder as the book adder keeps it:
// one row per package name (the package file's stem, never a prefix of another name), the
// package's delivered size and purchase record, its dump, and the library's listing of packages
// that have arrived whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookAdder.h"
#include "LxdCompress.h"
#include "LxdLibEntryTable.h"
#include "LxdLqbSizesTable.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "lib_entry_fixture.h"
#include "shared_table.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

using installtest::OpenShared;

// Drives a book adder over a fresh library and checks the package-size rows it stores. Rows are
// written by package name, while lookups and removal work on the archive path set beforehand,
// whose stem picks the row. Results are read back both through the adder and through a separately
// opened table, so the stored records are checked as well as the adder's answers. The last fixture
// packs real books into the library's folder and checks which of them the library then lists.
struct SizeRow {
    std::wstring name;
    std::uint32_t size = 0, rights = 0;
    // Compares all three members, so an expected vector of rows checks names, sizes, rights and
    // record order at once.
    bool operator==(const SizeRow&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// SizeRow. The name goes through PrintToString because a narrow stream cannot print a wide string
// as text.
void PrintTo(const SizeRow& r, std::ostream* out) {
    *out << "{" << testing::PrintToString(r.name) << ", " << r.size << ", " << r.rights << "}";
}

class PackageSizes : public libtest::BookTest {
protected:
    // The base runs first because the adder is built on its library_. A failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        BookTest::SetUp();
        adder_ = std::make_unique<LxdBookAdder>(library_.get());
        ASSERT_TRUE(adder_->Initialize());
    }
    void TearDown() override {
        // The adder was given a raw library pointer, so it goes before the base tears down.
        // Resetting twice is harmless, which the tests that drop the adder early rely on.
        adder_.reset();
        BookTest::TearDown();
    }
    fs::path SizesTable() const { return BooksFolder() / "LQBsizes"; }
    // The stored rows in record order, through the table layer.
    std::vector<SizeRow> Rows() {
        std::vector<SizeRow> rows;
        auto table = OpenShared(SizesTable());
        // A marker row makes a table that cannot be opened differ from an empty one, and it shows
        // up in the failure message.
        if (!table) return {{L"<no table>"}};
        // A nonzero return from either move ends the walk just as the end of the file does, so a
        // read error shows up as missing rows.
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            SizeRow row;
            table->GetField(lxd::fld::NAME, row.name);
            table->GetField(lxd::fld::SIZEVAL, row.size);
            table->GetField(lxd::fld::RIGHTSID, row.rights);
            rows.push_back(row);
        }
        return rows;
    }
    // Selects the package for the later calls that take no name: the size and rights lookups, the
    // removal, and GetBookFileSize without a path.
    void Archive(const std::wstring& path) {
        std::wstring archive = path;
        adder_->SetArchivePath(archive);
    }

    std::unique_ptr<LxdBookAdder> adder_;
};

// "0123" begins both other names, so a lookup comparing only leading characters would answer with
// a wrong row. Only the last extension is cut from the file name: "0123.tmp.lqb" gives "0123.tmp",
// which has no row although "0123" has one.
TEST_F(PackageSizes, APackageIsFoundByItsFileStemAndNeverByAPrefix) {
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(1000, L"0123456789", 7));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(600, L"0123456789-Slim", 8));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(50, L"0123", 9));
    struct Case {
        std::wstring archive;
        bool found;
        DWORD size, rights;
    } const cases[] = {
        {(BooksFolder() / "0123456789.lqb").wstring(), true, 1000, 7},
        {L"/dist/0123456789-Slim.lqb", true, 600, 8},
        {L"0123456789-SLIM.LQB", true, 600, 8},     // the tag's case rule
        {L"/my.dir/0123456789", true, 1000, 7},     // no extension: the whole file name
        {L"/my.dir/0123.tmp.lqb", false, 0, 0},     // stem "0123.tmp"
        {L"/dist/012345678.lqb", false, 0, 0},      // a prefix of a name
        {L"/dist/0123456789-Slimmer.lqb", false, 0, 0},
        {L"/dist/.lqb", false, 0, 0},
        {L"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.archive));
        Archive(c.archive);
        // 99 is stored in no row, so the zeros expected for a missing package prove that a failed
        // lookup clears its output.
        DWORD size = 99, rights = 99;
        EXPECT_EQ(c.found, adder_->GetOriginalBookFileSize(size));
        EXPECT_EQ(c.size, size);
        EXPECT_EQ(c.found, adder_->GetRightsID(rights));
        EXPECT_EQ(c.rights, rights);
    }

    // Removing one package's row leaves the others; a package without a row is no failure.
    Archive(L"/dist/0123456789.lqb");
    EXPECT_TRUE(adder_->RemoveBookFileSizeEntry());
    EXPECT_TRUE(adder_->RemoveBookFileSizeEntry());
    // Both survivors share leading characters with the removed name, so this also shows that
    // removal matches the whole name.
    EXPECT_EQ((std::vector<SizeRow>{{L"0123456789-Slim", 600, 8}, {L"0123", 50, 9}}), Rows());
}

// A repeated name updates its row in place: "0123456789" goes from 1000 to 2000 and stays first.
// "-slim" matches the "-Slim" row regardless of case, replaces its values with 2500 and 4, and
// leaves the stored spelling alone.
TEST_F(PackageSizes, EachNameKeepsOneRowHoldingTheLastValues) {
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(1000, L"0123456789", 7));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(600, L"0123456789-Slim", 8));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(2000, L"0123456789", 3));
    EXPECT_TRUE(adder_->SetOriginalBookFileSize(2500, L"0123456789-slim", 4)) << "the same name to the tag";
    // The 41-character name and the empty one are both refused, and the comparison below shows
    // that neither left a row.
    const std::wstring tooLong(41, L'x');
    EXPECT_FALSE(adder_->SetOriginalBookFileSize(1, L"", 1));
    EXPECT_FALSE(adder_->SetOriginalBookFileSize(1, tooLong, 1));
    EXPECT_EQ((std::vector<SizeRow>{{L"0123456789", 2000, 3}, {L"0123456789-Slim", 2500, 4}}), Rows());

    // A second adder reads what the first wrote, and so does the next start of the table.
    LxdBookAdder second(library_.get());
    // The fixture's adder still has the table open here, so this also needs both to share it.
    ASSERT_TRUE(second.Initialize());
    std::wstring archive = L"/x/0123456789.lqb";
    second.SetArchivePath(archive);
    DWORD size = 0;
    EXPECT_TRUE(second.GetOriginalBookFileSize(size));
    EXPECT_EQ(2000u, size);
}

// Rights 6 is on both "A-2" and "C-3", and the earlier row gives the file name. An unknown record
// yields an empty string, not an error.
TEST_F(PackageSizes, ThePackageOfARightsRecordIsTheFirstRowCarryingIt) {
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(1, L"B-1", 5));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(2, L"A-2", 6));
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(3, L"C-3", 6));
    EXPECT_EQ((BooksFolder() / "A-2.lqb").wstring(), fs::path(adder_->GetLqbFileName(6)).lexically_normal().wstring());
    EXPECT_EQ((BooksFolder() / "B-1.lqb").wstring(), fs::path(adder_->GetLqbFileName(5)).lexically_normal().wstring());
    EXPECT_EQ(L"", adder_->GetLqbFileName(7));
    EXPECT_EQ(L"", LxdBookAdder(library_.get()).GetLqbFileName(5)) << "no table opened";
}

// The result tells whether there was a path to measure, not whether the file exists: a missing
// file succeeds with size 0, while no path at all fails and also sets 0.
TEST_F(PackageSizes, ThePresentSizeIsTheGivenFilesElseThePackages) {
    libtest::WriteFile(Root() / "pkg.lqb", std::string(1234, 'p'));
    libtest::WriteFile(Root() / "other", std::string(77, 'o'));
    DWORD size = 5;
    EXPECT_FALSE(adder_->GetBookFileSize(size, nullptr)) << "no package";
    EXPECT_EQ(0u, size);
    std::wstring other = (Root() / "other").wstring(), missing = (Root() / "missing").wstring();
    EXPECT_TRUE(adder_->GetBookFileSize(size, &other));
    EXPECT_EQ(77u, size);
    EXPECT_TRUE(adder_->GetBookFileSize(size, &missing));
    EXPECT_EQ(0u, size);
    Archive((Root() / "pkg.lqb").wstring());
    EXPECT_TRUE(adder_->GetBookFileSize(size, nullptr));
    EXPECT_EQ(1234u, size);
}

TEST_F(PackageSizes, TheDumpIsTheTitleLineAnEmptyLineAndOneLinePerPackage) {
    ASSERT_TRUE(adder_->SetOriginalBookFileSize(1048576, L"0123456789", 7));
    // The adder and any tables still open under the folder are let go first, so the dump reads the
    // table through an object of its own.
    adder_.reset();
    CloseAllTablesFromPath(BooksFolder().wstring());
    LxdLqbSizesTable table;
    table.Init(SizesTable().wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.OpenTable(false));
    const fs::path dump = Root() / "sizes.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    EXPECT_EQ("Name\tSize\tID\n\n0123456789\t 1048576\t 7\n", libtest::ReadAll(dump));
}

TEST_F(PackageSizes, ATableThatCannotBeCreatedIsAFailure) {
    LxdLqbSizesTable table;
    table.Init((Root() / "missing" / "LQBsizes").wstring(), LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(table.CreateTable());

    // Without a "Books" folder the adder has no table to keep its rows in.
    adder_.reset();
    // Tables are closed before their folder is deleted, so the next adder cannot go on using one
    // that is still open.
    CloseAllTablesFromPath(BooksFolder().wstring());
    fs::remove_all(BooksFolder());
    LxdBookAdder adder(library_.get());
    EXPECT_FALSE(adder.Initialize());
    EXPECT_FALSE(adder.SetOriginalBookFileSize(1, L"0123456789", 1));
    EXPECT_FALSE(fs::exists(BooksFolder()));

    // In place nothing is opened, and nothing is needed.
    LxdBookAdder inPlace(library_.get());
    // The accessor returns a reference and so serves as the setter. It must be set before
    // Initialize, which then succeeds although the folder is still gone.
    inPlace.IsUsedForBuildingDelta() = true;
    EXPECT_TRUE(inPlace.Initialize());
}

// The library lists a package only when its delivered size is recorded and the file has it.
class UninstalledPackages : public libtest::BookTest {
protected:
    // Builds a one-book source folder, closes its tables so that packing reads finished files, and
    // compresses it into the library's folder under the ISBN.
    fs::path MakePackage(const std::wstring& isbn, const std::wstring& title) {
        const fs::path source = Root() / "pack" / isbn;
        fs::create_directories(source);
        libtest::MakeLibEntry(source, title, L"Classic", isbn);
        CloseAllTablesFromPath(source.wstring());
        const fs::path archive = BooksFolder() / (isbn + L".lqb");
        std::wstring target = archive.wstring();
        // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(LxdCompress().CompressDir(source.wstring(), target));
        return archive;
    }
};

TEST_F(UninstalledPackages, APackageIsListedOnlyWhenItsRecordedSizeIsItsSize) {
    const fs::path whole = MakePackage(L"0-111", L"Whole");
    const fs::path cut = MakePackage(L"0-222", L"Still arriving");
    MakePackage(L"0-333", L"Never recorded");
    const fs::path slim = MakePackage(L"0-111-Slim", L"Whole, slim");
    {
        LxdBookAdder adder(library_.get());
        ASSERT_TRUE(adder.Initialize());
        ASSERT_TRUE(adder.SetOriginalBookFileSize(GetSizeOfFile(whole.wstring()), L"0-111", 0));
        // Recording one byte more than the file holds makes the package look as if its last byte
        // had not arrived.
        ASSERT_TRUE(adder.SetOriginalBookFileSize(GetSizeOfFile(cut.wstring()) + 1, L"0-222", 0));
        // The slim package's own row, not the full package's, decides.
        ASSERT_TRUE(adder.SetOriginalBookFileSize(GetSizeOfFile(slim.wstring()), L"0-111-Slim", 0));
    }
    std::vector<std::wstring> paths, titles;
    ASSERT_TRUE(library_->GetUninstalledBooks(paths, titles));
    std::vector<std::pair<std::wstring, std::wstring>> listed;
    for (std::size_t n = 0; n < paths.size(); ++n) listed.emplace_back(fs::path(paths[n]).filename().wstring(), titles[n]);
    // Sorting makes the check independent of the order of the listing. The slim package comes
    // first because '-' sorts before '.'.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::wstring>>{{L"0-111-Slim.lqb", L"Whole, slim"},
                                                                   {L"0-111.lqb", L"Whole"}}),
              listed);
}

} // namespace
