// The one-time conversion of a briefcase table of the previous layout, over real tables: each
// starting state of the library's folders, what the call answers and what it leaves on disk.
#include <functional>
#include <memory>

#include "LxdBriefCase.h"
#include "LxdBriefCaseTable.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "cases_fixture.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace libtest {
namespace {

// Records in an order their ids do not have, with every kind of field filled somewhere.
std::vector<Node> OldRecords() {
    // Ids run 1, 7, 3, 5 down the table. A copy sorted by id, or made by walking the tree from the
    // root, would come out in another order and fail the row by row comparison. The umlaut, the
    // capitals, the leading blanks and the "!" give the sort name something to normalise.
    return {
        {1, 0, 1, 2, 2, 0, 0, L""},
        {7, 1, 2, 0, 9, 0, 0, L"Ünïcode Site!", L"http://u/"},
        {3, 1, 1, 1, 2, 0, 0, L"My Binder"},
        {5, 3, 1, 0, 4, 12, 345, L"  An Article"},
    };
}

void ExpectSameRecords(const std::vector<Node>& expected, const std::vector<Node>& stored) {
    // A differing size ends this helper, not the test that called it, and keeps stored[i] below
    // within bounds.
    ASSERT_EQ(expected.size(), stored.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Node& e = expected[i];
        const Node& s = stored[i];
        EXPECT_EQ(e.id, s.id);
        EXPECT_EQ(e.parent, s.parent);
        EXPECT_EQ(e.childNumber, s.childNumber);
        EXPECT_EQ(e.children, s.children);
        EXPECT_EQ(e.doType, s.doType);
        EXPECT_EQ(e.name, s.name);
        EXPECT_EQ(e.url, s.url);
        // Zero means that nothing is expected of the field. A blank id does not read back as 0:
        // the dump test at the end gets 538976288 for one.
        if (e.bookID) {
            EXPECT_EQ(e.bookID, s.bookID);
        }
        if (e.articleID) {
            EXPECT_EQ(e.articleID, s.articleID);
        }
    }
}

class BriefcaseConversion : public CasesTest {
protected:
    // Where the conversion builds its copy. Tests also plant a table here to imitate an earlier
    // attempt, so the name has to match the one the library uses.
    fs::path Temporary() const { return DataFolder() / "briefcasenew"; }
    fs::path Dvd() const { return Root() / "dvd" / "Data"; }

    void OpenOnDvd() {
        bool started = false;
        const fs::path dvd = Dvd();
        // Start is called directly because it also takes the DVD's data folder. That folder need
        // not exist; one case of the state table below creates it, the other tests open without
        // it.
        library_ = Start(LXD_INIT_PREFERENCES, &started, &dvd);
        ASSERT_TRUE(started);
        ASSERT_TRUE(library_->CreateBookCaseAndBriefCase());
    }
    WORD Version() { return library_->GetUserPrefs()->GetBriefcaseVersion(); }
    bool HasNameSort(const fs::path& path) {
        // A table that cannot be opened also answers false. NAMESORT is the mark of the current
        // layout, since tables of the previous one lack it.
        auto table = OpenTable(path);
        return table && table->IsFieldInTable(lxd::fld::NAMESORT);
    }
};

TEST_F(BriefcaseConversion, AnOldTableGetsTheCurrentLayoutOnce) {
    MakeLibrary({});
    MakeOldBriefcase(Briefcase(), OldRecords());
    OpenOnDvd();
    // A preference that was never stored reads as 1, the version from which the conversion starts;
    // success moves it to 2.
    ASSERT_EQ(1, Version()) << "unset";
    EXPECT_TRUE(library_->InitialBriefcaseProcessing());
    EXPECT_EQ(2, Version());
    EXPECT_FALSE(TableExists(Temporary().wstring()));
    EXPECT_TRUE(HasNameSort(Briefcase()));
    ExpectSameRecords(OldRecords(), StoredNodes(Briefcase()));
    {
        // Kept in a block of its own so that this table object is gone before the library uses the
        // same table below.
        auto table = OpenTable(Briefcase());
        ASSERT_TRUE(table);
        std::size_t i = 0;
        // Without a tag the walk follows the records as stored, which keeps i in step with
        // OldRecords().
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1), ++i) {
            std::wstring sortName;
            table->GetField(lxd::fld::NAMESORT, sortName);
            EXPECT_EQ(GetNormalizedLowerCaseName(OldRecords()[i].name), sortName) << i;
        }
        // The copy is indexed: the binder is found on its tag.
        EXPECT_EQ(0, table->Find(DWORD(3), lxd::tag::ID, true));
    }
    // The converted table serves the briefcase.
    LxdDS* tree = library_->GetDS(static_cast<eDSType>(7), nullptr);
    EXPECT_TRUE(tree);
    // Given back before the next call, since a tree supplier still held can make the conversion
    // decline, as a case of the next test shows.
    library_->ReleaseDS(tree);

    // Comparing bytes and not records also catches a second call that rewrites the table with the
    // same content.
    const std::string before = ReadAll(DataFolder() / "briefcase.dbf");
    EXPECT_TRUE(library_->InitialBriefcaseProcessing()) << "nothing left to do";
    EXPECT_EQ(before, ReadAll(DataFolder() / "briefcase.dbf"));
    EXPECT_EQ(2, Version());
}

TEST_F(BriefcaseConversion, EachStartingStateEndsSafely) {
    struct Case {
        const char* what;
        std::function<void()> prepare;       // before the library opens
        int storedVersion;                                  // 0xFFFF: left unset
        bool holdTree;
        bool result;
        WORD version;
        bool liveConverted;  // "briefcase" has the current layout afterwards
        bool temporaryLeft;
    };
    // The two rows that start with a copy under the temporary name end in success; the others
    // answer false and leave version and live table as they were. No row may leave the temporary
    // table behind.
    const Case cases[] = {
        {"only the copy of an interrupted conversion",
         [this] {
             // MakeBriefcase writes under the live name, so the rename turns its table into a
             // leftover copy with no live table beside it.
             MakeBriefcase({{2, 1, 1, 0, 2, 0, 0, L"Kept"}}, nullptr);
             ASSERT_TRUE(RenameFiles(Briefcase().wstring(), Temporary().wstring()));
         },
         0xFFFF, false, true, 2, true, false},
        {"the tree supplier held", [this] { MakeOldBriefcase(Briefcase(), OldRecords()); },
         0xFFFF, true, false, 1, false, false},
        {"an old table that cannot be read",
         [this] { WriteFile(DataFolder() / "briefcase.dbf", "not a table at all"); },
         0xFFFF, false, false, 1, false, false},
        {"a stored version below the first",
         [this] { MakeOldBriefcase(Briefcase(), OldRecords()); }, 0, false, false, 0, false,
         false},
        {"neither table", []  {}, 0xFFFF, false, false, 1, false, false},
        {"a briefcase on the DVD only",
         [this] {
             // The DVD folder is removed at the start of every round, so this case has to create
             // it. A briefcase found there is not converted: the call answers false and the
             // version stays 1.
             fs::create_directories(Dvd());
             MakeOldBriefcase(Dvd() / "briefcase", OldRecords());
         },
         0xFFFF, false, false, 1, false, false},
        {"an earlier attempt's copy beside the old table",
         [this] {
             MakeOldBriefcase(Briefcase(), OldRecords());
             MakeBriefcase({{9, 1, 1, 0, 2, 0, 0, L"Stale"}}, nullptr);
             // Moves the stale table to the temporary name and frees the live name for the old
             // table made next. This case must stay last, because the check after the loop reads
             // the table it leaves.
             ASSERT_TRUE(RenameFiles(Briefcase().wstring(), Temporary().wstring()));
             MakeOldBriefcase(Briefcase(), OldRecords());
         },
         0xFFFF, false, true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The library goes first, then the open tables are closed, and only then are the folders
        // removed: Windows does not delete files that are still open.
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        fs::remove_all(DataFolder());
        fs::remove_all(Root() / "dvd");
        // A new preferences table makes the version unset again, so one case's result does not
        // carry into the next.
        MakePrefsTable(DataFolder() / "preferences");
        MakeLibrary({});
        c.prepare();
        // A missing file is noted as an empty string. In the cases without a live table, the
        // comparison at the end therefore also catches one being written where it should not.
        const std::string live = fs::exists(DataFolder() / "briefcase.dbf") ? ReadAll(DataFolder() / "briefcase.dbf") : "";
        const std::string dvd = fs::exists(Dvd() / "briefcase.dbf") ? ReadAll(Dvd() / "briefcase.dbf") : "";
        CloseAllTablesFromPath(Root().wstring());
        OpenOnDvd();
        // The version can be stored only once the library is open, as it goes through the user
        // preferences. A stored 0 is not the same as unset, which reads as 1.
        if (c.storedVersion != 0xFFFF) {
            ASSERT_TRUE(library_->GetUserPrefs()->SetBriefcaseVersion(WORD(c.storedVersion)));
        }
        // Held across the call, so that the conversion meets a briefcase in use and has to
        // decline, then released before the tables are closed.
        LxdDS* held = c.holdTree ? library_->GetDS(static_cast<eDSType>(7), nullptr) : nullptr;
        if (c.holdTree) {
            ASSERT_TRUE(held);
        }
        EXPECT_EQ(c.result, library_->InitialBriefcaseProcessing());
        if (held) library_->ReleaseDS(held);
        EXPECT_EQ(c.version, Version());
        EXPECT_EQ(c.temporaryLeft, TableExists(Temporary().wstring()));
        // The tables are closed before the files are read, so that the bytes compared are those
        // written to disk.
        CloseAllTablesFromPath(Root().wstring());
        if (c.liveConverted) {
            EXPECT_TRUE(HasNameSort(Briefcase()));
        } else {
            EXPECT_EQ(live, fs::exists(DataFolder() / "briefcase.dbf") ? ReadAll(DataFolder() / "briefcase.dbf") : "")
                << "the live table is untouched";
        }
        EXPECT_EQ(dvd, fs::exists(Dvd() / "briefcase.dbf") ? ReadAll(Dvd() / "briefcase.dbf") : "")
            << "the DVD is never touched";
    }
    // The stale copy was replaced by a copy of the old records.
    ExpectSameRecords(OldRecords(), StoredNodes(Briefcase()));
}

// The states a process killed during the removal of the old table or the move of the copy leaves
// behind: the next call ends with the copy's records in the live table, memos included.
TEST_F(BriefcaseConversion, AConversionCutShortCompletesAtTheNextCall) {
    // The URL gives the memo file some content, so a memo that was lost or did not match its table
    // would show in the comparison.
    const Node kept = {2, 1, 1, 0, 9, 0, 0, L"Kept", L"http://kept/"};
    struct Case {
        const char* what;
        std::vector<const char*> gone;  // files of the old live table already deleted
        std::vector<const char*> moved; // files of the copy already at the live name
    } const cases[] = {
        {"removal cut short after the data file", {".dbf"}, {}},
        {"removal cut short after the index", {".dbf", ".cdx"}, {}},
        {"move cut short after the index", {".dbf", ".cdx", ".fpt"}, {".cdx"}},
        {"move cut short after the memo", {".dbf", ".cdx", ".fpt"}, {".cdx", ".fpt"}},
    };
    // In all four states the live .dbf is gone while briefcasenew.dbf is still in place: the data
    // file is the first to be removed and the last to be moved. A live .dbf thus never stands
    // there without the rest of its own table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        fs::remove_all(DataFolder());
        MakePrefsTable(DataFolder() / "preferences");
        MakeLibrary({});
        MakeBriefcase({kept}, nullptr);
        ASSERT_TRUE(RenameFiles(Briefcase().wstring(), Temporary().wstring()));
        // Read from the copy itself, because it holds the root row that MakeBriefcase adds as well
        // as the kept one, hence two records.
        const std::vector<Node> copied = StoredNodes(Temporary());
        ASSERT_EQ(2u, copied.size());
        MakeOldBriefcase(Briefcase(), OldRecords());
        CloseAllTablesFromPath(Root().wstring());
        // Deleting comes before moving, so that a moved file finds its name free. In the third
        // case all three live files go, and then briefcasenew.cdx becomes briefcase.cdx.
        for (const char* extension : c.gone)
            fs::remove(DataFolder() / (std::string("briefcase") + extension));
        for (const char* extension : c.moved)
            fs::rename(DataFolder() / (std::string("briefcasenew") + extension),
                       DataFolder() / (std::string("briefcase") + extension));
        OpenOnDvd();
        EXPECT_TRUE(library_->InitialBriefcaseProcessing());
        EXPECT_EQ(2, Version());
        // Index and memo are looked for by their own names, since a table whose .dbf alone was
        // moved would leave them here.
        EXPECT_FALSE(fs::exists(DataFolder() / "briefcasenew.cdx"));
        EXPECT_FALSE(fs::exists(DataFolder() / "briefcasenew.fpt"));
        CloseAllTablesFromPath(Root().wstring());
        ExpectSameRecords(copied, StoredNodes(Briefcase()));
    }
}

TEST_F(BriefcaseConversion, ANewTableHasTheRootBinderAndACopyOfNoVersionCopiesNothing) {
    MakeOldBriefcase(Briefcase(), OldRecords());
    const fs::path fresh = Root() / "fresh";
    LxdBriefCaseTable table;
    table.Init(fresh.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    std::wstring old = Briefcase().wstring();
    // The second argument is the version of the source. Version 2 is already current, so the call
    // succeeds without copying any of the four old records; a missing source of version 1 is a
    // failure.
    EXPECT_TRUE(table.ConvertToNewFormat(old, 2));
    std::wstring missing = (Root() / "missing").wstring();
    EXPECT_FALSE(table.ConvertToNewFormat(missing, 1));
    table.CloseTable();
    const std::vector<Node> rows = StoredNodes(fresh);
    // A single row proves that neither call above added anything. It is the root binder: parent 0,
    // child number 1, no children, type 2.
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(1u, rows[0].id);
    EXPECT_EQ(0u, rows[0].parent);
    EXPECT_EQ(1u, rows[0].childNumber);
    EXPECT_EQ(0u, rows[0].children);
    EXPECT_EQ(2, rows[0].doType);
}

TEST_F(BriefcaseConversion, TheDumpListsNumbersUrlAndName) {
    LxdBriefCaseTable table;
    table.Init(Briefcase().wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    // Closed so that AppendNodes can write to the file. After the second Init, DumpTable is called
    // with no OpenTable before it.
    table.CloseTable();
    AppendNodes(Briefcase(), {{2, 1, 1, 0, 9, 12, 345, L"Site", L"http://s/"}});
    table.Init(Briefcase().wstring(), LXD_DB_CODEBASE, nullptr);
    const fs::path dump = Root() / "briefcase.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    // The root still shows 0 children although record 2 names it as parent: appending a row does
    // not update the parent's count. The root's unset ids print as 538976288, four blank bytes.
    EXPECT_EQ("ID       \tParentID \tChildNum \tNumOfChil\tDO\tBookID   \tMOID     \tURL\tName\n"
              " 1\t 0\t 1\t 0\t2\t 538976288\t 538976288\t\t\n"
              " 2\t 1\t 1\t 0\t9\t 12\t 345\thttp://s/\tSite\n",
              ReadAll(dump));
}

} // namespace
} // namespace libtest
