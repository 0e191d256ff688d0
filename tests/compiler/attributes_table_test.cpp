// The book's attributes table: its rows from the metadata in the library's order, the
// publisher's product rows and the compiler's version row, and the stage that rebuilds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LxdAttributesTable.h"
#include "LxdBookCompiler.h"
#include "LxdLQMetaData.h"
#include "LxdPreferences.h"
#include "LxdTableCodebase.h"
#include "lq_metadata_fixture.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "media_codes_ini.h"
#include "message_recorder.h"

namespace {

namespace fs = std::filesystem;
using Row = std::pair<std::wstring, std::wstring>;
using Rows = std::vector<Row>;

// The fixed rows' names, in the order the table holds them.
const std::vector<std::wstring> kFixedNames = {
    L"Book Version #", L"Text Date", L"Compile Date", L"User Name", L"Merging Level", L"Open Level",
    L"Author", L"Copyright", L"Publisher", L"RealISBN", L"Search Language", L"Dewey Decimal",
    L"LOC Number", L"How Often To Check", L"Update Next Expected", L"Copyright HLink Txt",
    L"Default Bookshelf", L"Def Shelf Internal", L"Hyper-Query Status", L"WebSiteAttached",
    L"Web Site Name", L"Web Site URL", L"Body attributes", L"Background", L"Overview Page #"};

// Every row of the NAME/VALUE table at `path`, in record order (NAME without its padding).
Rows ReadRows(const std::wstring& path) {
    // A table that cannot be opened gives no rows rather than an error, so callers that index the
    // result check its size first.
    Rows rows;
    LxdTableCodebase table;
    if (table.InitFile(path, false, true, false, true) != 0) return rows;
    // Walks in record order without a tag; the first nonzero answer, as at the end of the table,
    // stops the loop.
    for (short at = table.GotoFirstRec(nullptr); at == 0; at = table.SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        table.GetField("NAME", name);
        table.GetField("VALUE", value);
        // The field comes back padded to its full width. For a name of blanks alone
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name is erased.
        name.erase(name.find_last_not_of(L' ') + 1);
        rows.emplace_back(name, value);
    }
    return rows;
}

// Keeps the order of sending, so a test can compare not only which rows were reported but also in
// which sequence. A message without a first string shows as "(null)" and not as an empty one.
std::vector<std::wstring> FirstStrings(const lxdtest::MessageRecorder& host, int code) {
    std::vector<std::wstring> strings;
    for (const auto& m : host.messages)
        if (m.code == code) strings.push_back(m.first.value_or(L"(null)"));
    return strings;
}

// Metadata given as a table of values: getter name -> value, and the further attributes.
class TableMetaData : public LxdLQMetaData {
public:
    // Read with operator[], so a getter without an entry answers an empty string. Leaving the map
    // empty thus makes every fixed value empty.
    std::map<std::string, std::wstring> values;
    // Used up while it is read: each GetAttribute call takes one pair off the front, so a second
    // fill from the same object would see none of them.
    std::deque<Row> further;
    // Counts the calls of LoadMetaData, so tests can tell whether the fill got as far as asking
    // for the metadata.
    int loads = 0;

    bool LoadMetaData() override {
        ++loads;
        return true;
    }
    bool GetAttribute(std::wstring& name, std::wstring& value) override {
        // False ends the caller's loop and leaves both outputs as they were.
        if (further.empty()) return false;
        name = further.front().first;
        value = further.front().second;
        further.pop_front();
        return true;
    }
// The name serves twice: TABLE_VALUE(Author) defines GetAuthor, which answers values["Author"].
// The strings in kGetters therefore have to match the names given to the macro letter for letter.
#define TABLE_VALUE(getter) \
    std::wstring Get##getter() override { return values[#getter]; }
    TABLE_VALUE(BookVersion) TABLE_VALUE(TextDate) TABLE_VALUE(CompileDate) TABLE_VALUE(BCUserName)
    TABLE_VALUE(MergeLevel) TABLE_VALUE(OpenLevel) TABLE_VALUE(Author) TABLE_VALUE(Copyright)
    TABLE_VALUE(Publisher) TABLE_VALUE(RealISBN) TABLE_VALUE(SearchLanguage) TABLE_VALUE(DeweyDecimal)
    TABLE_VALUE(LOCNumber) TABLE_VALUE(UpdateHowOftenToCheck) TABLE_VALUE(UpdateNextExpected)
    TABLE_VALUE(CopyrightHLinkTxt) TABLE_VALUE(DefaultBookShelf) TABLE_VALUE(HyperSearchStatus)
    TABLE_VALUE(WebSiteAttached) TABLE_VALUE(WebSiteName) TABLE_VALUE(WebSiteURL)
    TABLE_VALUE(BodyAttributes) TABLE_VALUE(Background) TABLE_VALUE(OverviewPageNum)
#undef TABLE_VALUE
};

// The getters behind the fixed rows, in row order (the internal shelf repeats the shelf).
const std::vector<std::string> kGetters = {
    "BookVersion", "TextDate", "CompileDate", "BCUserName", "MergeLevel", "OpenLevel", "Author",
    "Copyright", "Publisher", "RealISBN", "SearchLanguage", "DeweyDecimal", "LOCNumber",
    "UpdateHowOftenToCheck", "UpdateNextExpected", "CopyrightHLinkTxt", "DefaultBookShelf",
    "DefaultBookShelf", "HyperSearchStatus", "WebSiteAttached", "WebSiteName", "WebSiteURL",
    "BodyAttributes", "Background", "OverviewPageNum"};

// Fills a fresh attributes table at <dir>/attributes from `meta`, reporting to `host`.
Rows FillFrom(TableMetaData& meta, const lxdtest::TempDir& dir, lxdtest::MessageRecorder& host) {
    // The compiler only carries messages to the host here. It is declared outside the block so
    // that it outlives the table that holds its address.
    LxdBookCompiler compiler;
    host.Attach(compiler);
    const std::wstring path = (dir.path() / "attributes").wstring();
    {
        LxdAttributesTable table;
        table.Init(path, LXD_DB_CODEBASE, &compiler);
        // Both the metadata and the created table have to be in place before FillTable, which
        // answers false when either is lacking.
        table.SetMetaData(&meta);
        EXPECT_TRUE(table.CreateTable());
        EXPECT_TRUE(table.FillTable());
    }
    // The table object is gone by now, so the rows are read from the files and not shared with an
    // open table.
    return ReadRows(path);
}

TEST(AttributesTable, RowsFollowTheMetadataInTheLibrarysOrder) {
    struct Case {
        const char* what;
        bool filled;           // every getter answers a value of its own, else every one is empty
        std::deque<Row> further;
    };
    // The further "Author" must come as a row of its own, neither replacing the fixed row nor
    // being dropped. "Note" has an empty value, so it tests that such a row is kept and reported.
    const std::vector<Case> cases = {
        {"every value set, further attributes after the fixed rows, a fixed name twice", true,
         {{L"Shelf Colour", L"blue"}, {L"Author", L"second author"}, {L"Note", L""}}},
        {"every value empty: defaults for the shelves and the status, no overview row", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableMetaData meta;
        // Values such as "v-Author" differ from getter to getter, so two rows with swapped values
        // would be noticed. Only the two shelf rows share one, as both read DefaultBookShelf.
        if (c.filled)
            for (const std::string& getter : kGetters) meta.values[getter] = L"v-" + std::wstring(getter.begin(), getter.end());
        meta.further = c.further;
        lxdtest::TempDir dir;
        lxdtest::MessageRecorder host;
        const Rows rows = FillFrom(meta, dir, host);
        EXPECT_EQ(meta.loads, 1);

        Rows expected;
        std::vector<std::wstring> emptyReported;
        // Builds the expected rows by walking kFixedNames and kGetters in step, so both lists must
        // keep the same length and order. With every value empty, 25 names give 24 rows: the
        // overview row is left out, three rows get defaults, and the other 21 stay empty and are
        // reported.
        for (std::size_t n = 0; n < kFixedNames.size(); ++n) {
            std::wstring value = meta.values[kGetters[n]];
            const std::wstring& name = kFixedNames[n];
            if (value.empty()) {
                if (name == L"Overview Page #") continue;
                if (name == L"Default Bookshelf" || name == L"Def Shelf Internal") value = L"Nonfiction";
                else if (name == L"Hyper-Query Status") value = L"0";
                else emptyReported.push_back(name);
            }
            expected.emplace_back(name, value);
        }
        // Further attributes get no defaults: an empty value is stored as it is and reported by
        // name after the fixed ones.
        for (const Row& row : c.further) {
            expected.push_back(row);
            if (row.second.empty()) emptyReported.push_back(row.first);
        }
        EXPECT_EQ(rows, expected);
        // Message 45 carries the name of a row stored with an empty value. Rows filled by a
        // default are not among them.
        EXPECT_EQ(FirstStrings(host, 45), emptyReported);
    }
}

TEST(AttributesTable, FillNeedsAnOpenTableAndMetadata) {
    lxdtest::TempDir dir;
    TableMetaData meta;
    // Init alone does not open the table. The load count of 0 shows that the fill gives up before
    // it touches the metadata.
    LxdAttributesTable unopened;
    unopened.Init((dir.path() / "unopened").wstring(), LXD_DB_CODEBASE, nullptr);
    unopened.SetMetaData(&meta);
    EXPECT_FALSE(unopened.FillTable());
    EXPECT_EQ(meta.loads, 0);

    // The opposite case: the table is there, but SetMetaData was never called.
    LxdAttributesTable withoutMeta;
    withoutMeta.Init((dir.path() / "attributes").wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(withoutMeta.CreateTable());
    EXPECT_FALSE(withoutMeta.FillTable());
}

// A copy of the sample native book as input, an output folder, the publisher's product rows.
class AttributesStage : public ::testing::Test {
protected:
    fs::path Out() const { return book_.Root() / "out"; }
    std::wstring TablePath() const { return (Out() / "attributes").wstring(); }
    // Appends in binary so that the "\r\n" given by the tests stays as it is. The tests begin
    // their text with a line end, so the first new line cannot run on from the last one of the
    // sample.
    void AppendToAttributes(const std::string& lines) {
        std::ofstream(book_.In() / "attributes.txt", std::ios::app | std::ios::binary) << lines;
    }
    // One compiler's run of the stage; true when the stage answered true.
    bool Run(lxdtest::MessageRecorder& host) {
        // A new compiler for each run, so what a second run finds can only come from the files.
        // The host is attached before Init so that messages sent from there on are caught.
        LxdBookCompiler compiler;
        host.Attach(compiler);
        compiler.Init(book_.InW(), Out().wstring(), LXD_DB_CODEBASE);
        return compiler.CreateBookAttributes();
    }

    lqmetatest::SampleBook book_;
    // The two sections are joined by their keys: 1 gives the name Reader and the value 5.0, which
    // become one product row.
    lxdtest::MediaCodesIni ini_{"[Product Version]\r\n1=Reader\r\n2=Engine\r\n"
                                "[Product Version Values]\r\n1=5.0\r\n2=7.3\r\n3=orphan\r\n"};

    // The stage writes into this folder. One test replaces it with a plain file to make the
    // creation of the table fail.
    void SetUp() override { fs::create_directories(Out()); }
};

TEST_F(AttributesStage, NativeBookGivesMetadataRowsThenProductRowsThenTheCompilersVersion) {
    // Each line reads name, kind and value, parted by bars. Giving the overview page a number
    // brings in the one fixed row that is left out when empty, so all 25 names are present.
    AppendToAttributes("\r\nShelf Colour|Field|blue\r\nOverview Page #|Field|3\r\n");
    lxdtest::MessageRecorder host;
    ASSERT_TRUE(Run(host));
    const Rows rows = ReadRows(TablePath());
    // The 4 rows beyond the fixed ones are one further attribute, two products and the compiler's
    // version, 29 in all. The ASSERT guards the indexing below.
    ASSERT_EQ(rows.size(), kFixedNames.size() + 4);
    for (std::size_t n = 0; n < kFixedNames.size(); ++n) EXPECT_EQ(rows[n].first, kFixedNames[n]) << n;
    // Built from the fixed rows only, so a later row with the same name cannot stand in for a
    // fixed one.
    std::map<std::wstring, std::wstring> value(rows.begin(), rows.begin() + kFixedNames.size());
    EXPECT_EQ(value[L"Book Version #"], L"1");
    EXPECT_EQ(value[L"Search Language"], L"english");
    // The author is compared with the sample's own file instead of a copy of its text. The check
    // that it is not empty keeps two empty strings from passing as equal.
    std::wstring author;
    ReadFileToWstring((book_.In() / "Author.txt").wstring(), author);
    EXPECT_EQ(value[L"Author"], author);
    EXPECT_FALSE(author.empty());
    EXPECT_EQ(value[L"Overview Page #"], L"3");
    EXPECT_EQ(value[L"Default Bookshelf"], L"Nonfiction");
    EXPECT_EQ(value[L"Def Shelf Internal"], L"Nonfiction");
    const std::size_t after = kFixedNames.size();
    EXPECT_EQ(rows[after], Row(L"Shelf Colour", L"blue"));
    // Keys 1 and 2 name products; 3 has a value but no name, so it is no row.
    EXPECT_EQ(rows[after + 1], Row(L"Reader", L"5.0"));
    EXPECT_EQ(rows[after + 2], Row(L"Engine", L"7.3"));
    EXPECT_EQ(rows[after + 3].first, L"BookCompiler Version");

    const std::vector<int> codes = host.Codes();
    ASSERT_FALSE(codes.empty());
    // Messages 143 and 144 frame the stage: whatever it reports about single rows has to lie
    // between them.
    EXPECT_EQ(codes.front(), 143);
    EXPECT_EQ(codes.back(), 144);
    // The sample leaves e.g. the Dewey number empty: reported by name.
    const std::vector<std::wstring> empty = FirstStrings(host, 45);
    EXPECT_NE(std::find(empty.begin(), empty.end(), L"Dewey Decimal"), empty.end());
    // The shelf has its default here, so it must not be reported as empty, unlike the Dewey
    // number.
    EXPECT_EQ(std::find(empty.begin(), empty.end(), L"Default Bookshelf"), empty.end());
}

TEST_F(AttributesStage, BackgroundPictureIsStoredByteForByte) {
    // Two leading bytes and then each value from 0 to 255, 258 bytes in all. With zero, CR and LF
    // among them, a store that stops at a zero byte or converts line ends would be caught.
    std::string picture = "\xFF\xD8";
    for (int b = 0; b < 256; ++b) picture.push_back(static_cast<char>(b));
    lqmetatest::WriteBytes(book_.In() / "Background.jpg", picture);
    // The kind File makes the last part the name of a file in the input folder, whose content
    // becomes the value.
    AppendToAttributes("\r\nBackground|File|Background.jpg\r\n");
    lxdtest::MessageRecorder host;
    ASSERT_TRUE(Run(host));
    // The picture is read back through the preferences class, which opens the same table, and
    // dumped to a file, so the bytes never pass through a wide string.
    LxdPreferences store;
    ASSERT_TRUE(store.Init(TablePath()));
    const fs::path dump = book_.Root() / "dump.jpg";
    ASSERT_TRUE(store.DumpToFile(L"Background", dump.wstring()));
    EXPECT_EQ(lqmetatest::ReadBytes(dump), picture);
}

TEST_F(AttributesStage, SecondRunRebuildsFromNothing) {
    lxdtest::MessageRecorder first;
    ASSERT_TRUE(Run(first));
    const Rows before = ReadRows(TablePath());
    {
        // Plants a row no run would write. If the second run added to the old table instead of
        // making a new one, this row would still be there.
        LxdPreferences store;
        ASSERT_TRUE(store.Init(TablePath()));
        ASSERT_TRUE(store.AppendString(L"Stale", L"left over"));
    }
    lxdtest::MessageRecorder second;
    ASSERT_TRUE(Run(second));
    // The version row's value is another test's business.
    Rows after = ReadRows(TablePath());
    // Needed before back(), which must not be called on an empty vector.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().first, L"BookCompiler Version");
    // The version value is taken over from the first run, so the comparison covers all other rows,
    // their order and their number.
    after.back().second = before.back().second;
    EXPECT_EQ(after, before);
}

TEST_F(AttributesStage, SameCompilerAgainKeepsTheFurtherAttributes) {
    AppendToAttributes("\r\nShelf Colour|Field|blue\r\n");
    // One compiler serves both runs, unlike in Run. Further attributes are handed out one by one,
    // so a second stage on the same object gets them only if the reading starts afresh.
    LxdBookCompiler compiler;
    lxdtest::MessageRecorder host;
    host.Attach(compiler);
    compiler.Init(book_.InW(), Out().wstring(), LXD_DB_CODEBASE);
    std::vector<Rows> runs;
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(compiler.CreateBookAttributes());
        runs.push_back(ReadRows(TablePath()));
        // The sample gives no overview page, so only 24 fixed rows are stored and the further
        // attribute is at index 24, which is kFixedNames.size() - 1. The size check makes sure
        // that this index exists.
        ASSERT_GT(runs.back().size(), kFixedNames.size() - 1);
        EXPECT_EQ(runs.back()[kFixedNames.size() - 1], Row(L"Shelf Colour", L"blue")) << "run " << n + 1;
    }
}

TEST_F(AttributesStage, TableThatCannotBeCreatedIsReportedAndTheStageStillSucceeds) {
    // With a plain file in place of the folder, no table can be made at the path below it.
    fs::remove_all(Out());
    std::ofstream(Out()) << "a file where the book folder should be";
    lxdtest::MessageRecorder host;
    EXPECT_TRUE(Run(host));
    // Message 31 with the table's path takes the place of the closing 144, yet the stage answers
    // true, so callers learn of the failure from the messages alone.
    EXPECT_EQ(host.Codes(), (std::vector<int>{143, 31}));
    EXPECT_EQ(FirstStrings(host, 31), std::vector<std::wstring>{TablePath()});
}

TEST_F(AttributesStage, InputFormWithoutMetadataReportsTheUnfilledTableAndStillAddsTheVersionRows) {
    LxdBookCompiler compiler(static_cast<eBCInputType>(2));
    lxdtest::MessageRecorder host;
    host.Attach(compiler);
    compiler.Init(book_.InW(), Out().wstring(), LXD_DB_CODEBASE);
    EXPECT_TRUE(compiler.CreateBookAttributes());
    // Message 30 names the table that could not be filled. Unlike a failed creation it does not
    // end the stage: the product and version rows are still added and 144 closes the run.
    EXPECT_EQ(host.Codes(), (std::vector<int>{143, 30, 144}));
    EXPECT_EQ(FirstStrings(host, 30), std::vector<std::wstring>{TablePath()});
    const Rows rows = ReadRows(TablePath());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], Row(L"Reader", L"5.0"));
    EXPECT_EQ(rows[1], Row(L"Engine", L"7.3"));
    EXPECT_EQ(rows[2].first, L"BookCompiler Version");

    // Preset so that a write to any of the three outputs would show. The call answers true
    // although it found nothing, so its result does not tell whether the strings were set.
    std::wstring title = L"kept", isbn = L"kept", version = L"kept";
    EXPECT_TRUE(compiler.GetbookInfoFromFile(title, isbn, version));
    EXPECT_EQ(title + isbn + version, L"keptkeptkept");
}

// The only test that writes the side file of this program's version, so that the other tests,
// which run beside it, do not look at the version row's value.
TEST_F(AttributesStage, CompilerVersionRowFromTheProgramsFileVersion) {
    std::wstring program;
    ASSERT_TRUE(GetFullExePath(program));
    // concat adds the suffix to the file name itself, without a separator, so the side file lies
    // next to the program.
    const fs::path side = fs::path(program).concat(".version");
    // Stops before anything is written if a side file is already there, since the test would
    // overwrite it and delete it at the end.
    ASSERT_FALSE(fs::exists(side)) << side;
    struct Case {
        const char* version; // null: no side file
        std::wstring text;
    };
    const std::vector<Case> cases = {
        {"3.1.0.42\n", L"Version 3.1 (Build 42)"},
        {"3.1\n", L"Version 3.1 (Build **D**)"},
        {nullptr, L"Unknown"},
    };
    std::vector<std::wstring> texts;
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of the statement, so the version is in
        // the file before the stage reads it.
        if (c.version) std::ofstream(side) << c.version;
        else fs::remove(side);
        lxdtest::MessageRecorder host;
        Run(host);
        const Rows rows = ReadRows(TablePath());
        // The texts are gathered now and compared only after the side file is removed, so a wrong
        // one cannot leave that file behind for other tests.
        texts.push_back(rows.empty() ? L"(no rows)" : rows.back().second);
    }
    fs::remove(side);
    for (std::size_t n = 0; n < cases.size(); ++n) EXPECT_EQ(texts[n], cases[n].text) << cases[n].version;
}

// The using declarations make two inherited methods public, so the test can call them directly.
class QueryProbe : public LxdBookCompiler {
public:
    using LxdBookCompiler::GetIsbnFromMetaData;
    using LxdBookCompiler::GetVersionFromMetaData;
};

TEST_F(AttributesStage, BookInfoComesFromTheInput) {
    {
        QueryProbe probe;
        // Init is all these queries need: no stage has run, so the answers come from the input
        // folder and not from an attributes table.
        probe.Init(book_.InW(), Out().wstring(), LXD_DB_CODEBASE);
        std::wstring isbn, version;
        EXPECT_TRUE(probe.GetIsbnFromMetaData(isbn));
        EXPECT_EQ(isbn, L"LQ-SAMPLE-1");
        EXPECT_TRUE(probe.GetVersionFromMetaData(version));
        EXPECT_EQ(version, L"1");
    }
    LxdBookCompiler compiler;
    compiler.Init(book_.InW(), Out().wstring(), LXD_DB_CODEBASE);
    std::wstring title, isbn, version;
    // Gives the same ISBN and version as the two single queries and adds the title, all from one
    // call on a new compiler.
    EXPECT_TRUE(compiler.GetbookInfoFromFile(title, isbn, version));
    EXPECT_EQ(title, L"Sample Book");
    EXPECT_EQ(isbn, L"LQ-SAMPLE-1");
    EXPECT_EQ(version, L"1");
}

} // namespace
