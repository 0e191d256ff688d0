// The template compiler over a copy of the sample template sources: the list of query types, the
// template tables of the query types that keep one, the preferences table, and what each stage
// reports and leaves behind when a source or a table is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdPreferences.h"
#include "LxdQryTable.h"
#include "LxdTable.h"
#include "LxdTemplateCompiler.h"
#include "lxu/codepage.h"
#include "lxu/process.h"
#include "message_recorder.h"
#include "test_support.h"

namespace lxdtest {
// Found by the argument's namespace; local to this test file.
static void PrintTo(const RecordedMessage& m, std::ostream* out) {
    *out << m.code << "(" << (m.first ? WstringToPChar(*m.first) : std::string("null")) << ")";
}
} // namespace lxdtest

namespace {

namespace fs = std::filesystem;
using lxdtest::RecordedMessage;
using Text = std::optional<std::wstring>;

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps CR LF as it stands, which the line-end comparisons rely on. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A message as the recorder keeps it: the host context is the recorder itself.
RecordedMessage Msg(const lxdtest::MessageRecorder& recorder, int code, Text first = std::nullopt) {
    // The cast only fits the pointer to the field's type. The remaining strings are expected to be
    // absent, so a message carrying more than its first string compares unequal.
    return {const_cast<lxdtest::MessageRecorder*>(&recorder), code, std::move(first), std::nullopt,
            std::nullopt, false};
}

// Gives each test its own temporary folder, with a copy of the sample sources in "src" and an
// empty "template" folder for the output. Tests can therefore rewrite or delete sources without
// touching the samples.
class TemplateCompilerTest : public testing::Test {
protected:
    TemplateCompilerTest() {
        fs::copy(fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "template-src", in(), fs::copy_options::recursive);
        fs::create_directories(out());
        compiler.Init(in().wstring(), out().wstring(), LXD_DB_CODEBASE);
        recorder.Attach(compiler);
    }
    // The destructor body runs before the members are destroyed, so the tables are closed while
    // the folder object still exists.
    ~TemplateCompilerTest() override { CloseAllTablesFromPath(dir.wstr()); }

    // An empty output folder and no messages, for the next case.
    void StartOver() {
        // Tables are closed before their files are deleted. The sources are not restored, so
        // whatever a test wrote or removed in the source folder carries over to its next case.
        CloseAllTablesFromPath(dir.wstr());
        fs::remove_all(out());
        fs::create_directories(out());
        recorder.messages.clear();
    }
    fs::path in() const { return dir.path() / "src"; }
    fs::path out() const { return dir.path() / "template"; }
    void WriteSource(const std::string& name, const std::string& text) const {
        std::ofstream(in() / name, std::ios::binary | std::ios::trunc) << text;
    }
    // The template dump of a query table of the output folder, through its own table class.
    std::string TemplateDump(LxdQryTable&& table, const std::string& name) const {
        // The caller passes a temporary of the class that fits the table, such as LxdQryTypeTable
        // for "query" and LxdQryIdTable for "REGION"; the dump's layout comes from that class.
        table.Init((out() / name).wstring(), LXD_DB_CODEBASE, nullptr);
        const fs::path dump = dir.path() / "dump.txt";
        // EXPECT is used because a gtest ASSERT cannot return from a function that yields a value.
        // If the dump fails, the comparison in the caller still runs.
        EXPECT_TRUE(table.DumpTable(dump.wstring(), true));
        return ReadBytes(dump);
    }
    std::string PreferencesDump() const {
        LxdPreferencesTable table;
        table.Init((out() / "preferences").wstring(), LXD_DB_CODEBASE, nullptr);
        const fs::path dump = dir.path() / "dump.txt";
        EXPECT_TRUE(table.DumpTable(dump.wstring(), false));
        return ReadBytes(dump);
    }
    // The number of records of a table of the output folder; -1 when it cannot be opened.
    long Records(const std::string& name) const {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        try {
            // Both an error code and an exception end as -1, which leaves 0 to mean a table that
            // opens but has no records.
            if (table->InitFile((out() / name).wstring(), false, true, false, true) != 0) return -1;
        } catch (...) {
            return -1;
        }
        return table->NumRecs();
    }
    // The tables of the output folder, by file name without extension, sorted.
    std::vector<std::string> Tables() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(out()))
            if (entry.path().extension() == ".dbf") names.push_back(entry.path().stem().string());
        // A directory iterator promises no order. Sorting is by character code, so upper-case
        // names precede lower-case ones: "REGION", "preferences", "query".
        std::sort(names.begin(), names.end());
        return names;
    }
    // The member hides the free function of the same name, hence the "::" in the call.
    RecordedMessage Msg(int code, Text first = std::nullopt) const { return ::Msg(recorder, code, std::move(first)); }
    std::wstring InPath(const char* name) const { return (in() / name).wstring(); }
    std::wstring OutPath(const char* name) const { return (out() / name).wstring(); }

    // Declared first, so it is constructed before the compiler and the recorder and destroyed
    // after them.
    lxdtest::TempDir dir;
    LxdTemplateCompiler compiler;
    lxdtest::MessageRecorder recorder;
};

constexpr char kQueryDump[] = "Name\tQuery Name\tType\n\nRegions\tREGION\t3\nAuthors\tAUTHOR\t1\n";
// Data rows end in a tab after the name while the heading does not; the comparison is exact, so
// the tab matters.
constexpr char kRegionDump[] = "Id\tName\n\n1\tAfrica\t\n2\tAsia\t\n3\tEurope\t\n4\tThe Americas\t\n";

TEST_F(TemplateCompilerTest, TheSampleSourcesGiveTheListTheIdTableAndThePreferencesWithEitherLineEnd) {
    // The LF pass has to come second, because it strips the carriage returns from the copied
    // sources for good.
    for (const bool lfOnly : {false, true}) {
        SCOPED_TRACE(lfOnly ? "LF" : "CR LF");
        if (lfOnly) {
            StartOver();
            for (const fs::directory_entry& entry : fs::directory_iterator(in())) {
                std::string text = ReadBytes(entry.path());
                std::erase(text, '\r');
                WriteSource(entry.path().filename().string(), text);
            }
        }
        ASSERT_TRUE(compiler.BuildQueryListTable());
        ASSERT_TRUE(compiler.BuildQueryTables());
        ASSERT_TRUE(compiler.BuildPrefTable(L"preferences"));
        // The whole list is compared, so one start code per stage also means that no stage
        // reported a problem.
        EXPECT_EQ((std::vector<RecordedMessage>{Msg(32), Msg(33), Msg(34)}), recorder.messages);

        // The string type keeps no template table.
        EXPECT_EQ((std::vector<std::string>{"REGION", "preferences", "query"}), Tables());
        EXPECT_EQ(kQueryDump, TemplateDump(LxdQryTypeTable(), "query"));
        EXPECT_EQ(kRegionDump, TemplateDump(LxdQryIdTable(), "REGION"));

        // The "file" line holds the named file's text as it is, line ends included.
        const std::string about = ReadBytes(in() / "about.txt");
        // The text of about.txt is read again in each pass, since the LF pass has rewritten that
        // file too.
        EXPECT_EQ("Name\tValue\n\nTemplate Name\tSample Template\nPage Width\t800\nAbout\t" + about + "\n",
                  PreferencesDump());
        // The name tag was built over every row.
        LxdPreferences prefs;
        ASSERT_TRUE(prefs.Init(OutPath("preferences")));
        std::wstring value;
        // The stored name is "Page Width"; finding it in capitals shows that the lookup ignores
        // case.
        EXPECT_TRUE(prefs.GetString(L"PAGE WIDTH", value));
        EXPECT_EQ(L"800", value);
        EXPECT_TRUE(prefs.GetString(L"about", value));
        EXPECT_EQ(about, WstringToPChar(value));
    }
}

TEST_F(TemplateCompilerTest, OnlyTheKindsWithATemplateTableGetOne) {
    // The leading number is a level, here 0, 1, 2, 1. Each of the four lines becomes a record,
    // whatever its depth.
    WriteSource("SUBJECT.txt", "0|1|All\n1|2|Art\n2|3|Painting\n1|4|Music\n");
    WriteSource("MEDIATYPE.txt", "1|Photo\n2|Map\n");
    struct Case {
        const char* query;
        std::vector<std::string> tables; // besides "query"
        std::vector<long> records;
    } cases[] = {
        {"Authors|AUTHOR|1\nWords|KEYWORD|1\n", {}, {}},
        {"Authors|AUTHOR|1\nSubjects|SUBJECT|2\nRegions|REGION|3\nMedia|MEDIATYPE|4\n"
         "Titles|TITLE|5\nText|TEXT|6\nDates|DATE|7\nFixed|FIXED|8\nOther|OTHER|9\n",
         {"MEDIATYPE", "REGION", "SUBJECT"},
         {2, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        StartOver();
        // Only the list of queries changes between the cases; REGION.txt is still the sample's,
        // with its four regions.
        WriteSource("query.txt", c.query);
        ASSERT_TRUE(compiler.BuildQueryListTable());
        // Of the nine types in the second case only 2, 3 and 4 get a table. Types 1 and 5 to 9 are
        // passed over without a message and do not fail the stage.
        EXPECT_TRUE(compiler.BuildQueryTables());
        EXPECT_EQ((std::vector<RecordedMessage>{Msg(32), Msg(33)}), recorder.messages);
        std::vector<std::string> tables = c.tables;
        // Appending keeps the list sorted as Tables() returns it, because lower-case "query"
        // follows the upper-case names.
        tables.push_back("query");
        EXPECT_EQ(tables, Tables());
        for (std::size_t i = 0; i < c.tables.size(); ++i) EXPECT_EQ(c.records[i], Records(c.tables[i])) << c.tables[i];
    }
}

TEST_F(TemplateCompilerTest, AMissingQuerySourceStopsTheStageAndKeepsTheTablesBeforeIt) {
    // Three queries of the same kind, of which the middle one has no source file.
    WriteSource("query.txt", "First|FIRST|3\nMissing|MISSING|3\nLast|LAST|3\n");
    WriteSource("FIRST.txt", "1|One\n2|Two\n");
    WriteSource("LAST.txt", "1|One\n");
    ASSERT_TRUE(compiler.BuildQueryListTable());
    EXPECT_FALSE(compiler.BuildQueryTables());
    EXPECT_EQ((std::vector<RecordedMessage>{Msg(32), Msg(33), Msg(30, InPath("MISSING.txt"))}), recorder.messages);
    EXPECT_EQ(2, Records("FIRST"));
    // LAST.txt exists, so the absent table shows that the stage ended at MISSING and did not skip
    // over it.
    EXPECT_EQ(-1, Records("LAST"));
}

TEST_F(TemplateCompilerTest, TheTablesReportThroughTheCompiler) {
    // An id of 0 and an empty preference name are reported by the tables, and the lines kept.
    WriteSource("REGION.txt", "0|Nowhere\n");
    WriteSource("preferences.txt", "|text|nameless\n");
    ASSERT_TRUE(compiler.BuildQueryListTable());
    ASSERT_TRUE(compiler.BuildQueryTables());
    ASSERT_TRUE(compiler.BuildPrefTable(L"preferences"));
    // The tables' own codes stand right after the start code of the stage that was filling them:
    // 10 after 33 for the id, 45 after 34 for the name.
    EXPECT_EQ((std::vector<int>{32, 33, 10, 34, 45}), recorder.Codes());
    EXPECT_EQ(1, Records("REGION"));
    EXPECT_EQ(1, Records("preferences"));
}

TEST_F(TemplateCompilerTest, EachFailureIsReportedWithWhatCouldNotBeDone) {
    enum Stage { kList, kTables, kPrefs };
    struct Case {
        const char* what;
        Stage stage;
        std::wstring prefName;
        int code;
        std::wstring path; // the message's string; empty: none
    };
    const std::wstring outRoot = out().wstring(), inRoot = in().wstring();
    const Case cases[] = {
        // The list's source is not named in its message.
        {"no query source", kList, L"", 30, L""},
        {"no preferences source", kPrefs, L"settings", 30, InPath("settings.txt")},
        {"no query table yet", kTables, L"", 35, OutPath("query")},
        {"no output folder for the list", kList, L"", 31, L"missing"},
        {"no output folder for preferences", kPrefs, L"preferences", 31, L"missing"},
        {"a preferences name leading out", kPrefs, L"../outside", 31, outRoot + L"/../outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        // Gone for every case, not just the first. The case with no output folder for the list
        // still expects 31 and not 30, so the output failure is the one reported when both are
        // missing. Removing a file that is already gone is no error.
        fs::remove(in() / "query.txt");
        // A copy is redirected so that the fixture's compiler keeps its folders for the following
        // cases; the copy still reports to the same recorder.
        LxdTemplateCompiler run = compiler;
        std::wstring path = c.path;
        // "missing" is a marker, not a path: it makes the run write to a folder that does not
        // exist, and the expected path is then built from that folder and the stage's table name.
        if (path == L"missing") {
            const fs::path gone = dir.path() / "gone";
            run.Init(inRoot, gone.wstring(), LXD_DB_CODEBASE);
            path = (gone / (c.stage == kList ? "query" : "preferences")).wstring();
        }
        const bool done = c.stage == kList     ? run.BuildQueryListTable()
                          : c.stage == kTables ? run.BuildQueryTables()
                                               : run.BuildPrefTable(c.prefName);
        EXPECT_FALSE(done);
        const int start = c.stage == kList ? 32 : c.stage == kTables ? 33 : 34;
        // The stage's start code always comes first, then the failure. An empty path stands for a
        // message without a string, which is not the same as an empty string.
        EXPECT_EQ((std::vector<RecordedMessage>{Msg(start), Msg(c.code, path.empty() ? Text() : Text(path))}),
                  recorder.messages);
        EXPECT_FALSE(fs::exists(dir.path() / "outside.dbf"));
        // A stage that finds no output folder must not create one.
        EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    }
}

TEST_F(TemplateCompilerTest, AQueryNameThatIsNoPlainFileNameMakesNoTable) {
    // The names cover a step up, a subfolder, the bare parent folder and an absolute path.
    for (const char* name : {"../LEAK", "sub/LEAK", "..", "/tmp/LEAK"}) {
        SCOPED_TRACE(name);
        StartOver();
        WriteSource("query.txt", std::string("Leak|") + name + "|3\n");
        // The list stage stores the name unchecked; it is refused only when a table is to be made
        // from it.
        ASSERT_TRUE(compiler.BuildQueryListTable());
        EXPECT_FALSE(compiler.BuildQueryTables());
        std::wstring wide(name, name + std::char_traits<char>::length(name));
        // The message joins folder and name as they are, without resolving them, so the absolute
        // name gives a double slash.
        EXPECT_EQ((std::vector<RecordedMessage>{Msg(32), Msg(33), Msg(31, out().wstring() + L"/" + wide)}),
                  recorder.messages);
        // This is where "../LEAK" would end up, one level above the output folder.
        EXPECT_FALSE(fs::exists(dir.path() / "LEAK.dbf"));
        EXPECT_FALSE(fs::exists("/tmp/LEAK.dbf"));
        EXPECT_EQ((std::vector<std::string>{"query"}), Tables());
    }
}

TEST_F(TemplateCompilerTest, AListOfQueryTypesOnceMadeIsKept) {
    // The query-type table keeps an existing file: a second run neither doubles its rows nor
    // takes the changed source.
    ASSERT_TRUE(compiler.BuildQueryListTable());
    WriteSource("query.txt", "Other|OTHER|3\n");
    EXPECT_TRUE(compiler.BuildQueryListTable());
    EXPECT_EQ(kQueryDump, TemplateDump(LxdQryTypeTable(), "query"));
    // The second run sends its start code and succeeds; nothing tells the host that the existing
    // list was kept.
    EXPECT_EQ((std::vector<int>{32, 32}), recorder.Codes());
}

} // namespace
