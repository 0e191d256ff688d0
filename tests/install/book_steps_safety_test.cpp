// Book folder names come from packages and library rows: a step that would create, fill or delete
// anything but a folder strictly inside a place where books live refuses and touches nothing, and
// a package entry that climbs out of the folder fails the unpacking with the installed book kept.
#include "book_steps_fixture.h"

#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "tests/platform/archive/raw_zip.h"

namespace {

using namespace steptest;

// Every step that writes in a book folder, by name.
const std::pair<const char*, bool (*)(StepsOperator&)> kWritingSteps[] = {
    {"DecompressArchive(true)", [](StepsOperator& op) { return op.DecompressArchive(true); }},
    {"DecompressArchive(false)", [](StepsOperator& op) { return op.DecompressArchive(false); }},
    {"CopyArchive", [](StepsOperator& op) { return op.CopyArchive(true, 0, nullptr); }},
    {"CopyBookExceptViewdataTable", [](StepsOperator& op) { return op.CopyBookExceptViewdataTable(0, nullptr); }},
    {"CopyViewdataTable", [](StepsOperator& op) { return op.CopyViewdataTable(true, 0, nullptr); }},
    {"DeleteViewdataTable", [](StepsOperator& op) { return op.DeleteViewdataTable(); }},
    {"InstallTools", [](StepsOperator& op) { return op.InstallTools(); }},
};

class StepFolderSafety : public BookStepsTest {
protected:
    void SetUp() override {
        BookStepsTest::SetUp();
        Pack(Unpacked());
        // Books that a wrong folder would reach: one beside the library, and an installed one
        // whose viewdata index is missing, so that every step has something to do.
        fs::create_directories(Root() / "elsewhere");
        fs::copy(Unpacked(), Root() / "elsewhere" / "book", fs::copy_options::recursive);
        Install();
        fs::remove(Installed() / "viewdata.cdx");
        std::wstring custom = (Root() / "custom").wstring() + L"/";
        fs::create_directories(Root() / "custom");
        ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(custom, true));
    }
};

TEST_F(StepFolderSafety, StepsRefuseFoldersOutsideTheBookPlaces) {
    const std::wstring books = BooksFolder().wstring();
    const std::wstring names[] = {
        L"",
        L"../x",
        L"..",
        L".",
        L"a/b",
        L"0123456789/..",
        L"/abs",
        L"0123456789012345678901234567890", // wider than the ISBN field
        L"0123\r456789",
        books,
        books + L"/",
        books + L"/../Books/",
        books + L"/../../elsewhere/book",
        DataFolder().wstring(),
        (Root() / "elsewhere" / "book").wstring(),
        (Root() / "custom").wstring(),
        (Root() / "custom").wstring() + L"/../elsewhere/book",
        Installed().wstring() + L"/\x01",
    };
    for (const auto& [step, run] : kWritingSteps) {
        for (const std::wstring& name : names) {
            SCOPED_TRACE(std::string(step) + " on " + testing::PrintToString(name));
            const auto before = Tree(Root());
            // Both the package and the unpacked book as the archive, so that every step could run.
            for (const fs::path& archive : {Package(), Unpacked()}) {
                StepsOperator op(library_.get(), archive, name);
                EXPECT_FALSE(run(op));
            }
            EXPECT_EQ(Tree(Root()), before);
        }
    }
}

// A full path is a book folder when it lies strictly inside the Books folder or a custom book
// folder.
TEST_F(StepFolderSafety, FullPathsInsideTheBookPlacesAreBookFolders) {
    const fs::path places[] = {Installed(), Root() / "custom" / "0123456789"};
    for (const fs::path& folder : places) {
        SCOPED_TRACE(folder);
        StepsOperator unpack(library_.get(), Package(), folder.wstring());
        ASSERT_TRUE(unpack.DecompressArchive(true));
        EXPECT_EQ(Files(folder), Files(Unpacked()));
        fs::remove(folder / "viewdata.cdx");
        StepsOperator rebuild(library_.get(), Package(), folder.wstring());
        EXPECT_TRUE(rebuild.ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA));
        EXPECT_TRUE(fs::exists(folder / "viewdata.cdx"));
    }
}

// An index is rebuilt beside its table wherever a book folder in place lies (the in-place road
// names compiled books anywhere), but never for a name that is empty or unsafe.
TEST_F(StepFolderSafety, IndexRebuildNeedsASafeNameOnly) {
    const fs::path elsewhere = Root() / "elsewhere" / "book";
    fs::remove(elsewhere / "viewdata.cdx");
    const auto before = Tree(Root());
    for (const std::wstring name : {L"", L"../x", L"a/b", L".", L"0123456789012345678901234567890", L"0123\r4"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        StepsOperator op(library_.get(), Package(), name);
        EXPECT_FALSE(op.ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA));
        EXPECT_EQ(Tree(Root()), before);
    }
    StepsOperator inPlace(library_.get(), Package(), elsewhere.wstring());
    EXPECT_TRUE(inPlace.ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA));
    EXPECT_TRUE(fs::exists(elsewhere / "viewdata.cdx"));
}

// The archive layer refuses the whole package before it writes: the unpacking fails, nothing
// lands outside, the installed book stays as it was and no sibling is left.
TEST_F(StepFolderSafety, ClimbingEntryFailsTheUnpackingAndKeepsTheBook) {
    const auto installed = Tree(Installed());
    const fs::path evil = Root() / "evil.lqb";
    for (const char* name : {"../evil", "../../evil", "data0001/../../evil", "/tmp/lxd-steps-evil"}) {
        SCOPED_TRACE(name);
        lxdtest::WriteBytes(evil.string(), lxdtest::RawZip({{"libentry.dbf", "harmless"}, {name, "payload"}}));
        for (bool makeFolder : {true, false}) {
            StepsOperator op(library_.get(), evil, kIsbn);
            EXPECT_FALSE(op.DecompressArchive(makeFolder));
            EXPECT_EQ(Tree(Installed()), installed);
            EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));
            EXPECT_FALSE(fs::exists(BooksFolder() / "evil"));
            EXPECT_FALSE(fs::exists(DataFolder() / "evil"));
            EXPECT_FALSE(fs::exists("/tmp/lxd-steps-evil"));
        }
    }
    // A damaged package fails the same way.
    libtest::WriteFile(evil, "PK\x03\x04 not really an archive");
    EXPECT_FALSE(StepsOperator(library_.get(), evil, kIsbn).DecompressArchive(true));
    EXPECT_EQ(Tree(Installed()), installed);
    EXPECT_EQ(Names(BooksFolder()), (std::set<std::string>{"0123456789"}));
}

} // namespace
