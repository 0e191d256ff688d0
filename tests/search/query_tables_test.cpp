// The query tables: template fills from text files, the counting of values in book tables, the
// tree of values, the dumps, and what creating a table file answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "LxdQryHierarchicalTable.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/process.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A query table class whose engine table the test can read.
template <class Base> class Open : public Base {
public:
    LxdTable& Table() { return *this->m_pTable; }
};

// One call of the compiler's message callback. An absent third argument stays apart from an empty
// one, but for the first two Record turns a null pointer into an empty string. The defaulted
// comparison covers all four members.
struct Message {
    int code;
    std::wstring first, second;
    std::optional<std::wstring> third;
    bool operator==(const Message&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Message.
// A failed comparison then shows, for example, 10( 1, 0,zero), without the last part when the
// third argument is absent.
void PrintTo(const Message& m, std::ostream* out) {
    *out << m.code << "(" << WstringToPChar(m.first) << "," << WstringToPChar(m.second);
    if (m.third) *out << "," << WstringToPChar(*m.third);
    *out << ")";
}

// The context is the address of the fixture's vector. The strings are copied, so nothing rests on
// how long the caller keeps its own.
void Record(void* context, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c, bool) {
    static_cast<std::vector<Message>*>(context)->push_back(
        {code, a ? *a : L"", b ? *b : L"", c ? std::optional<std::wstring>(*c) : std::nullopt});
}

// Message arguments carry their numbers with one blank before the digits.
Message Msg(int code, const wchar_t* first, const wchar_t* second, std::optional<std::wstring> third = std::nullopt) {
    return {code, first, second, std::move(third)};
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the record the table stands on, so the caller must first go there with GotoFirstRec or
// Find.
std::wstring TextField(LxdTable& table, const char* field) {
    std::wstring text;
    table.GetField(field, text);
    return text;
}

std::uint32_t NumberField(LxdTable& table, const char* field) {
    // A start value that no test expects: a GetField that writes nothing fails the comparison
    // instead of passing for a count of zero.
    std::uint32_t value = 0xDEADBEEF;
    table.GetField(field, value);
    return value;
}

// The field names of a table, in declaration order.
std::vector<std::string> FieldNames(LxdTable& table) {
    std::vector<std::string> names;
    // Each layout is owned here and deleted. The table keeps the position between calls, and reset
    // fetches the next layout before it deletes the last one; null ends the list.
    for (std::unique_ptr<LxdFieldLayout> f(table.GetFirstField()); f; f.reset(table.GetNextField()))
        names.emplace_back(f->name);
    return names;
}

// The worked tree of values: All > (Art > (Painting, Sculpture), Music).
constexpr char kSubjects[] = "0|1|All\n1|2|Art\n2|3|Painting\n2|4|Sculpture\n1|5|Music\n";

// GoogleTest builds a new fixture for each test, so no messages carry over. Template tables and
// book tables lie in separate folders, which lets both carry the same name, as SUBJECT does in the
// tree tests.
class QueryTables : public ::testing::Test {
protected:
    QueryTables() {
        compiler.SetMsgCallback(Record, &messages);
        fs::create_directories(templateDir());
        fs::create_directories(bookDir());
    }
    // Runs before the members are destroyed, so the tables are closed while dir is still alive.
    ~QueryTables() override { CloseAllTablesFromPath(dir.wstr()); }

    fs::path templateDir() const { return dir.path() / "Template"; }
    fs::path bookDir() const { return dir.path() / "Books"; }
    std::wstring Input(const std::string& text) {
        // Each call overwrites the same file, so a returned path is good until the next call. The
        // temporary stream closes at the end of this statement, before the path is handed out.
        std::ofstream(dir.path() / "input.txt", std::ios::binary) << text;
        return (dir.path() / "input.txt").wstring();
    }
    // The table's dump as it is on disk.
    std::string Dump(LxdQryTable& table, bool templateDump) {
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // string. After a failed dump the result may be what an earlier one left in the file.
        const fs::path out = dir.path() / "dump.txt";
        EXPECT_TRUE(table.DumpTable(out.wstring(), templateDump));
        return ReadBytes(out);
    }
    // A template table filled from `text`, named `name` in the template folder.
    template <class T> void FillTemplate(T& table, const char* name, const std::string& text) {
        // The table needs its path before it can be created, and must exist before lines go in. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        table.Init((templateDir() / name).wstring(), templateDir().wstring(), LXD_DB_CODEBASE, &compiler);
        ASSERT_TRUE(table.CreateTemplateTable());
        ASSERT_TRUE(table.FillTemplateTable(Input(text)));
    }
    // A new book table named `name`, opened for an update series on the template folder's tree.
    template <class T> void StartBook(T& table, const char* name) {
        // A tree table finds its parents through the template folder given here, so its template
        // table must be filled first. Tables that are kept when they exist keep their old rows
        // too, so a test that wants an empty one needs a new name or an emptied folder.
        table.Init((bookDir() / name).wstring(), templateDir().wstring(), LXD_DB_CODEBASE, &compiler);
        ASSERT_TRUE(table.CreateTable());
        ASSERT_TRUE(table.StartUpdateQryData(WstrFromNarrow(name)));
    }
    static std::wstring WstrFromNarrow(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

    lxdtest::TempDir dir;
    LxdCompiler compiler;
    std::vector<Message> messages;
};

// All five values share one record, because the key NAMESORT is the lower-case text without tags
// and punctuation. NAME still reads Art after ART has counted under the same key.
TEST_F(QueryTables, StringValuesCountUnderTheirCleanedFormUntilTheLastIsDeleted) {
    Open<LxdQryStringTable> table;
    StartBook(table, "AUTHOR");
    for (const wchar_t* value : {L"Art", L"Art", L"ART", L"Art"}) EXPECT_TRUE(table.AddQryData(value));
    // HTML tags and punctuation are not part of the key either.
    EXPECT_TRUE(table.AddQryData(L"<b>Art</b>!"));
    ASSERT_EQ(1, table.Table().NumRecs());
    table.Table().GotoFirstRec(nullptr);
    EXPECT_EQ(L"art", TextField(table.Table(), "NAMESORT"));
    EXPECT_EQ(L"Art", TextField(table.Table(), "NAME"));
    EXPECT_EQ(5u, NumberField(table.Table(), "COUNT"));

    // Four of the five deletions: COUNT goes from 5 down to 1 and the record stays. Asking for
    // "art" shows that values to delete are cleaned like values to add.
    for (int left = 4; left >= 1; --left) {
        ASSERT_TRUE(table.DeleteQryData(L"art"));
        table.Table().GotoFirstRec(nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(left), NumberField(table.Table(), "COUNT"));
    }
    EXPECT_TRUE(table.DeleteQryData(L"ART"));
    // Packed at once: no record is left, not even a marked one.
    EXPECT_EQ(0, table.Table().NumRecs());
    EXPECT_FALSE(table.DeleteQryData(L"Art"));
    EXPECT_TRUE(table.FinishUpdateQryData());
    EXPECT_TRUE(messages.empty());
}

// Both values count 1 in the first series. The second series deletes one and adds the other again,
// so a single row with count 2 must remain. Had the rebuilt index lost the rows, the deletion
// would fail and the other value would start again at 1.
TEST_F(QueryTables, ASeriesGoesOnOverTheRebuiltIndexOfTheLastOne) {
    // The book compiler closes each series by rebuilding the table's index; the next series
    // opens the table again and must find the rows it counted.
    struct Case {
        eQryImpType kind;
        const wchar_t *first, *second, *again;
        const char* dump;
    } cases[] = {
        {LXD_QRY_IMP_STRING, L"Art", L"Music", L"ART", "Name\tCount\n\nArt\t2\n"},
        {LXD_QRY_IMP_ID, L"12", L"7", L"12", "Id\tCount\n\n12\t2\n"},
        {LXD_QRY_IMP_FAST_ID, L"12", L"7", L"12", "Id\tCount\n\n12\t2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::wstring path = (bookDir() / ("T" + std::to_string(c.kind))).wstring();
        {
            // The block ends the first table object before the second one opens the same file.
            // That one calls no CreateTable, as it must work on what is already there.
            std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(c.kind));
            table->Init(path, LXD_DB_CODEBASE, &compiler);
            ASSERT_TRUE(table->CreateTable());
            ASSERT_TRUE(table->StartUpdateQryData(L"T"));
            EXPECT_TRUE(table->AddQryData(c.first));
            EXPECT_TRUE(table->AddQryData(c.second));
            EXPECT_TRUE(table->FinishUpdateQryData());
            EXPECT_TRUE(table->ReBuildIndexFile(false));
        }
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(c.kind));
        table->Init(path, LXD_DB_CODEBASE, &compiler);
        ASSERT_TRUE(table->StartUpdateQryData(L"T"));
        EXPECT_TRUE(table->DeleteQryData(c.second));
        EXPECT_TRUE(table->AddQryData(c.again));
        EXPECT_EQ(c.dump, Dump(*table, false));
    }
}

TEST_F(QueryTables, StringKeysLongerThanTheSortFieldAreRefused) {
    const std::wstring a35(35, L'a');
    // The limit is 35 characters of the cleaned key. 30 letters, 5 punctuation marks and 5 letters
    // are 40 characters as typed but 35 once cleaned, so they fit. The accented letter before 35
    // others makes 36 and is refused.
    struct Case {
        std::wstring value;
        bool kept;
    } cases[] = {
        {a35, true},
        {a35 + L"b", false},
        // Only the cleaned form is measured.
        {L"<i>" + a35 + L"</i>", true},
        {a35.substr(0, 30) + L"-.,;:" + L"bbbbb", true},
        {L"\u00e9" + a35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WstringToPChar(c.value));
        Open<LxdQryStringTable> table;
        StartBook(table, "KEYWORD");
        EXPECT_EQ(c.kept, table.AddQryData(c.value));
        EXPECT_EQ(c.kept ? 1 : 0, table.Table().NumRecs());
        EXPECT_EQ(c.kept, table.DeleteQryData(c.value));
        EXPECT_EQ(0, table.Table().NumRecs());
        // Each case uses the name KEYWORD and an existing string table is kept, so the folder is
        // emptied between cases. The files are closed by path first because the table object lives
        // until the end of the round.
        CloseAllTablesFromPath(dir.wstr());
        fs::remove_all(bookDir());
        fs::create_directories(bookDir());
    }
}

TEST_F(QueryTables, IdValuesAreCountedAndTheirDumpListsThem) {
    for (eQryImpType kind : {LXD_QRY_IMP_ID, LXD_QRY_IMP_FAST_ID}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(kind));
        ASSERT_TRUE(table);
        StartBook(*table, kind == LXD_QRY_IMP_ID ? "PEOPLE" : "MEDIA");
        // The dump follows the order in which the ids were first added, not their size: 12 counts
        // 2, then 0 counts 1. An id of 0 is an ordinary value here, while the tree table refuses
        // it.
        for (const wchar_t* value : {L"12", L"0", L"12", L"7"}) EXPECT_TRUE(table->AddQryData(value));
        EXPECT_FALSE(table->DeleteQryData(L"99"));
        EXPECT_TRUE(table->DeleteQryData(L"7"));
        EXPECT_EQ("Id\tCount\n\n12\t2\n0\t1\n", Dump(*table, false));
    }
}

TEST_F(QueryTables, BookTablesHaveTheirFieldsInOrder) {
    struct Case {
        eQryImpType kind;
        std::vector<std::string> fields;
    } cases[] = {
        {LXD_QRY_IMP_STRING, {"NAME", "NAMESORT", "COUNT"}},
        {LXD_QRY_IMP_HIERARCHICAL, {"ID", "COUNT"}},
        {LXD_QRY_IMP_ID, {"ID", "COUNT"}},
        {LXD_QRY_IMP_FAST_ID, {"IDLIST", "LOCATION", "ID", "COUNT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path path = bookDir() / ("T" + std::to_string(c.kind));
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(c.kind));
        ASSERT_TRUE(table);
        table->Init(path.wstring(), LXD_DB_CODEBASE, &compiler);
        ASSERT_TRUE(table->CreateTable());
        // The query table lets go of the file before a plain engine table opens it. The layout is
        // thus read from the file itself, not from the class that made it.
        table.reset();
        std::unique_ptr<LxdTable> raw(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, raw->InitFile(path.wstring(), false, false, false, true));
        EXPECT_EQ(c.fields, FieldNames(*raw));
    }
}

TEST_F(QueryTables, IdTemplateLinesAreReportedAndWrittenAllTheSame) {
    for (eQryImpType kind : {LXD_QRY_IMP_ID, LXD_QRY_IMP_FAST_ID}) {
        SCOPED_TRACE(kind);
        messages.clear();
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(kind));
        FillTemplate(*table, kind == LXD_QRY_IMP_ID ? "PEOPLE" : "MEDIA", "zero|Nobody\n7|\n12 | Maps \n");
        EXPECT_EQ(messages, (std::vector<Message>{Msg(10, L" 1", L" 0", L"zero"), Msg(5, L" 2", L" 7")}));
        EXPECT_EQ("Id\tName\n\n0\tNobody\t\n7\t\t\n12\tMaps\t\n", Dump(*table, true));
    }
}

TEST_F(QueryTables, QueryTypeLinesBecomeQueryTypeRecords) {
    Open<LxdQryTypeTable> table;
    FillTemplate(table, "query", "Subjects|SUBJECT|2\nTitles|TITLE|5\nMedia|MEDIA|4\n");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("Name\tQuery Name\tType\n\nSubjects\tSUBJECT\t2\nTitles\tTITLE\t5\nMedia\tMEDIA\t4\n", Dump(table, true));

    // The query name is found whatever the case it is asked in, and the row loads as its type.
    LxdTable& raw = table.Table();
    // The caller puts the key in capitals. Find leaves the table on the row, and both GetField and
    // LoadData read that current row.
    ASSERT_EQ(0, raw.Find(WstrToUpper(L"subject"), "QRYNAME", true));
    unsigned char type = 0;
    raw.GetField("QRYTYPE", type);
    EXPECT_EQ(2, type);
    LxdQryTypeDO record;
    ASSERT_TRUE(record.LoadData(&raw));
    EXPECT_EQ(L"SUBJECT", record.GetQueryName());
    EXPECT_EQ(LXD_QRY_IMP_HIERARCHICAL, record.GetQueryImpType());
}

TEST_F(QueryTables, TreeLinesBuildTheTreeOfValues) {
    Open<LxdQryHierarchicalTable> table;
    // A line holds level, id and name, and its parent is the last line before it that is one level
    // higher. Music at level 1 goes back to All, past Art and its children, as child number 2. The
    // number of children grows with later lines, so All ends with 2 though it came first.
    FillTemplate(table, "SUBJECT", kSubjects);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("Id\tParent ID\tChild Num\tNum Children\tName\n\n"
              "1\t0\t1\t2\tAll\t\n"
              "2\t1\t1\t2\tArt\t\n"
              "3\t2\t1\t0\tPainting\t\n"
              "4\t2\t2\t0\tSculpture\t\n"
              "5\t1\t2\t0\tMusic\t\n",
              Dump(table, true));
    // The TREE index is keyed by parent and child number: 2 and 2 ask for the second child of Art,
    // which is Sculpture.
    ASSERT_EQ(0, table.Table().Find(std::uint32_t{2}, std::uint32_t{2}, "TREE", true));
    EXPECT_EQ(4u, NumberField(table.Table(), "ID"));
}

TEST_F(QueryTables, BadTreeLinesAreReportedAndWrittenAllTheSame) {
    // After a second root the level 1 lines belong to that root: Zero and 4 become children of 3,
    // while All stays at one child. Deep at level 3 finds no node at level 2, so its parent is 0,
    // and Music after it still finds All.
    struct Case {
        const char* name;
        std::string lines;
        std::vector<Message> messages;
        // Empty for the chain of 256 levels, which is checked by single records. In the level 300
        // case 4294967295, the largest 32-bit value, fills parent, child number and number of
        // children, and no message comes.
        std::string records; // the dump's lines
    } cases[] = {
        {"only the root", "0|1|All\n", {}, "1\t0\t1\t0\tAll\t\n"},
        {"first line not the root",
         "0|5|Five\n",
         {Msg(8, L" 1", L" 5")},
         "5\t0\t1\t0\tFive\t\n"},
        {"a second root, an id 0 and an empty name",
         "0|1|All\n1|2|Art\n0|3|Other\n1|0|Zero\n1|4|\n",
         {Msg(9, L" 3", L" 3"), Msg(10, L" 4", L" 0", L"0"), Msg(5, L" 5", L" 4")},
         "1\t0\t1\t1\tAll\t\n2\t1\t1\t0\tArt\t\n3\t0\t2\t2\tOther\t\n0\t3\t1\t0\tZero\t\n4\t3\t2\t0\t\t\n"},
        {"a node below a skipped level has no parent there",
         "0|1|All\n1|2|Art\n3|6|Deep\n1|5|Music\n",
         {Msg(23, L" 3", L" 6")},
         "1\t0\t1\t2\tAll\t\n2\t1\t1\t0\tArt\t\n6\t0\t1\t0\tDeep\t\n5\t1\t2\t0\tMusic\t\n"},
        {"a line at level 300 stays outside the tree",
         "0|1|All\n1|2|Art\n300|9|Far\n2|3|Painting\n1|5|Music\n",
         {},
         "1\t0\t1\t2\tAll\t\n2\t1\t1\t1\tArt\t\n9\t4294967295\t4294967295\t4294967295\tFar\t\n"
         "3\t2\t1\t0\tPainting\t\n5\t1\t2\t0\tMusic\t\n"},
        {"the deepest level has no children",
         [] {
             // Levels 0 to 255 get the ids 1 to 256. The added line puts id 300 at level 255
             // beside id 256, so both have id 255 as their parent.
             std::string lines;
             for (int level = 0; level <= 255; ++level)
                 lines += std::to_string(level) + "|" + std::to_string(level + 1) + "|N\n";
             return lines + "255|300|Last\n";
         }(),
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Open<LxdQryHierarchicalTable> table;
        FillTemplate(table, "SUBJECT", c.lines);
        EXPECT_EQ(c.messages, messages);
        const std::string dump = Dump(table, true);
        if (!c.records.empty()) {
            EXPECT_EQ("Id\tParent ID\tChild Num\tNum Children\tName\n\n" + c.records, dump);
            continue;
        }
        // A chain of 256 levels: every node has one child but the last two, which share a parent.
        ASSERT_EQ(0, table.Table().Find(std::uint32_t{255}, "ID", true));
        EXPECT_EQ(2u, NumberField(table.Table(), "NUMCHILD"));
        ASSERT_EQ(0, table.Table().Find(std::uint32_t{300}, "ID", true));
        EXPECT_EQ(255u, NumberField(table.Table(), "PARENTID"));
        EXPECT_EQ(2u, NumberField(table.Table(), "CHILDNUM"));
        ASSERT_EQ(0, table.Table().Find(std::uint32_t{1}, "ID", true));
        EXPECT_EQ(1u, NumberField(table.Table(), "NUMCHILD"));
    }
}

TEST_F(QueryTables, TreeValuesCountForTheirNodeAndItsAncestors) {
    {
        // The template table must be filled before the book table looks up parents in it; the
        // block ends its object first.
        LxdQryHierarchicalTable tree;
        FillTemplate(tree, "SUBJECT", kSubjects);
    }
    Open<LxdQryHierarchicalTable> table;
    StartBook(table, "SUBJECT");
    table.SetCurrentID(77);
    // An inner node here counts its direct children that have a row, not every value below it.
    // Adding 3 makes rows for 3, 2 and 1. Adding 4 raises 2 to a count of 2 and stops, because 2
    // already had a row, so 1 stays at 1. Adding 3 again changes only 3. Deletion mirrors this: a
    // parent is lowered only when a child's row disappears, so the last 3 takes 2 and 1 with it.
    struct Step {
        bool add;
        const wchar_t* value;
        bool result;
        const char* rows;
    } steps[] = {
        {true, L"3", true, "1\t1\n2\t1\n3\t1\n"},
        {true, L"4", true, "1\t1\n2\t2\n3\t1\n4\t1\n"},
        {true, L"3", true, "1\t1\n2\t2\n3\t2\n4\t1\n"},
        {true, L"0", false, "1\t1\n2\t2\n3\t2\n4\t1\n"},
        {true, L"99", false, "1\t1\n2\t2\n3\t2\n4\t1\n"},
        {false, L"4", true, "1\t1\n2\t1\n3\t2\n"},
        {false, L"3", true, "1\t1\n2\t1\n3\t1\n"},
        {false, L"3", true, ""},
        {false, L"3", false, ""},
        {true, L"5", true, "1\t1\n5\t1\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.add ? "add " : "delete ") + WstringToPChar(s.value));
        EXPECT_EQ(s.result, s.add ? table.AddQryData(s.value) : table.DeleteQryData(s.value));
        EXPECT_EQ(std::string("Id\tCount\n\n") + s.rows, Dump(table, false));
    }
    // 0 and 99 are no nodes of the tree and are reported under the current id 77. Deleting 3 once
    // it has no row fails too, but without a message.
    EXPECT_EQ(messages, (std::vector<Message>{Msg(55, L" 77", L" 0"), Msg(55, L" 77", L" 99")}));
    EXPECT_TRUE(table.FinishUpdateQryData());
}

TEST_F(QueryTables, TreeValuesClimbTheWholeDepthOfTheTree) {
    // A chain of 256 levels, a second node at the deepest level and a node outside the tree.
    std::string lines;
    for (int level = 0; level <= 255; ++level) lines += std::to_string(level) + "|" + std::to_string(level + 1) + "|N\n";
    lines += "255|300|Last\n300|400|Outside\n";
    {
        LxdQryHierarchicalTable tree;
        FillTemplate(tree, "SUBJECT", lines);
    }
    Open<LxdQryHierarchicalTable> table;
    StartBook(table, "SUBJECT");
    // Id 300 climbs from its parent 255 down the ids to 1: its own row and 255 ancestors make 256.
    ASSERT_TRUE(table.AddQryData(L"300"));
    EXPECT_EQ(256, table.Table().NumRecs());
    // Only the row of 256 is new. Its parent 255 goes to 2 and the climb ends there, so the root
    // keeps its count of 1.
    ASSERT_TRUE(table.AddQryData(L"256"));
    EXPECT_EQ(257, table.Table().NumRecs());
    ASSERT_EQ(0, table.Table().Find(std::uint32_t{255}, "ID", true));
    EXPECT_EQ(2u, NumberField(table.Table(), "COUNT"));
    ASSERT_EQ(0, table.Table().Find(std::uint32_t{1}, "ID", true));
    EXPECT_EQ(1u, NumberField(table.Table(), "COUNT"));

    // Outside the tree a node has no parent to count in.
    ASSERT_TRUE(table.AddQryData(L"400"));
    EXPECT_EQ(258, table.Table().NumRecs());
    ASSERT_TRUE(table.DeleteQryData(L"400"));
    ASSERT_TRUE(table.DeleteQryData(L"256"));
    ASSERT_TRUE(table.DeleteQryData(L"300"));
    EXPECT_EQ(0, table.Table().NumRecs());
    EXPECT_TRUE(messages.empty());
}

TEST_F(QueryTables, TreeValuesWithoutTheTemplateTreeAreReported) {
    Open<LxdQryHierarchicalTable> table;
    // The series opens even without a template table of this name; it is adding a value that
    // fails, and no row is left behind.
    StartBook(table, "SUBJECT");
    table.SetCurrentID(3);
    EXPECT_FALSE(table.AddQryData(L"2"));
    EXPECT_EQ(0, table.Table().NumRecs());
    EXPECT_EQ(messages, (std::vector<Message>{Msg(55, L" 3", L" 2")}));
}

TEST_F(QueryTables, AMissingTemplateSourceLeavesTheTableEmpty) {
    for (eQryImpType kind : {LXD_QRY_IMP_HIERARCHICAL, LXD_QRY_IMP_ID}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(kind));
        table->Init((templateDir() / "SUBJECT").wstring(), templateDir().wstring(), LXD_DB_CODEBASE, &compiler);
        ASSERT_TRUE(table->CreateTemplateTable());
        // An input file that does not exist counts as no lines: the answer is true and the dump
        // holds the header alone.
        EXPECT_TRUE(table->FillTemplateTable((dir.path() / "missing.txt").wstring()));
        EXPECT_EQ(std::string(kind == LXD_QRY_IMP_ID ? "Id\tName\n\n"
                                                     : "Id\tParent ID\tChild Num\tNum Children\tName\n\n"),
                  Dump(*table, true));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(QueryTables, FactoryMakesOneClassPerValueKind) {
    struct Case {
        int kind;
        bool hasTemplate, hasTable;
        bool (*is)(LxdQryTable*);
    } cases[] = {
        {1, false, true, [](LxdQryTable* t) { return dynamic_cast<LxdQryStringTable*>(t) != nullptr; }},
        {2, true, true, [](LxdQryTable* t) { return dynamic_cast<LxdQryHierarchicalTable*>(t) != nullptr; }},
        {3, true, true,
         [](LxdQryTable* t) {
             // The first cast alone would also accept a class derived from LxdQryIdTable, so kind
             // 3 must fail the cast to LxdQryFastIdTable as well.
             return dynamic_cast<LxdQryIdTable*>(t) != nullptr && dynamic_cast<LxdQryFastIdTable*>(t) == nullptr;
         }},
        {4, true, true, [](LxdQryTable* t) { return dynamic_cast<LxdQryFastIdTable*>(t) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(static_cast<eQryImpType>(c.kind)));
        ASSERT_TRUE(table);
        EXPECT_TRUE(c.is(table.get()));
        EXPECT_EQ(c.hasTemplate, table->HasTemplateTable());
        EXPECT_EQ(c.hasTable, table->HasTable());
    }
    // Null is the answer even for 5, which the query-type lines above use for TITLE: a query type
    // need not have a table.
    for (int kind : {0, 5, 6, 7, 8, -1}) EXPECT_EQ(nullptr, LxdFactory().CreateQryTable(static_cast<eQryImpType>(kind)));
    LxdQryTypeTable types;
    EXPECT_TRUE(types.HasTemplateTable());
    EXPECT_FALSE(types.HasTable());
}

// What creating a table file answers: true exactly when the file is there afterwards.
class QueryTableFiles : public QueryTables {
protected:
    struct Creation {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to. It is called twice
        // per entry, so the writable and the refused attempt each get an unused object.
        std::unique_ptr<LxdQryTable> (*make)();
        bool templateTable;
        bool answers; // in a writable folder
    };
    static std::vector<Creation> Creations() {
        return {
            {"base, book", [] { return std::make_unique<LxdQryTable>(); }, false, false},
            {"base, template", [] { return std::make_unique<LxdQryTable>(); }, true, false},
            {"string, book", [] { return std::unique_ptr<LxdQryTable>(new LxdQryStringTable); }, false, true},
            {"string, template", [] { return std::unique_ptr<LxdQryTable>(new LxdQryStringTable); }, true, false},
            {"id, book", [] { return std::unique_ptr<LxdQryTable>(new LxdQryIdTable); }, false, true},
            {"id, template", [] { return std::unique_ptr<LxdQryTable>(new LxdQryIdTable); }, true, true},
            {"media id, book", [] { return std::unique_ptr<LxdQryTable>(new LxdQryFastIdTable); }, false, true},
            {"media id, template", [] { return std::unique_ptr<LxdQryTable>(new LxdQryFastIdTable); }, true, true},
            {"tree, book", [] { return std::unique_ptr<LxdQryTable>(new LxdQryHierarchicalTable); }, false, true},
            {"tree, template", [] { return std::unique_ptr<LxdQryTable>(new LxdQryHierarchicalTable); }, true, true},
            {"query types, book", [] { return std::unique_ptr<LxdQryTable>(new LxdQryTypeTable); }, false, false},
            {"query types, template", [] { return std::unique_ptr<LxdQryTable>(new LxdQryTypeTable); }, true, true},
        };
    }
    static bool Create(LxdQryTable& table, bool templateTable) {
        return templateTable ? table.CreateTemplateTable() : table.CreateTable();
    }
};

TEST_F(QueryTableFiles, CreatingAnswersWhetherTheFileIsThere) {
    // A "folder" that is a plain file: no user, root neither, can make a table in it.
    const fs::path locked = dir.path() / "locked";
    std::ofstream(locked) << "not a folder";
    int n = 0;
    for (const Creation& c : Creations()) {
        SCOPED_TRACE(c.name);
        const std::string name = "T" + std::to_string(n++);
        std::unique_ptr<LxdQryTable> writable = c.make();
        writable->Init((bookDir() / name).wstring(), LXD_DB_CODEBASE, &compiler);
        // Answer and file must agree. The base class, the string template and the query-type book
        // table make no file and answer false even in a writable folder. The new name in each
        // round keeps an earlier file from meeting the check.
        EXPECT_EQ(c.answers, Create(*writable, c.templateTable));
        EXPECT_EQ(c.answers, fs::exists(bookDir() / (name + ".dbf")));

        std::unique_ptr<LxdQryTable> refused = c.make();
        refused->Init((locked / name).wstring(), LXD_DB_CODEBASE, &compiler);
        EXPECT_FALSE(Create(*refused, c.templateTable));
    }
}

TEST_F(QueryTableFiles, KeptTablesKeepTheirRecords) {
    // The string book table and the query-type table are kept when they exist: an earlier
    // compile's rows stay, even where no file could be made now.
    {
        Open<LxdQryStringTable> table;
        StartBook(table, "AUTHOR");
        ASSERT_TRUE(table.AddQryData(L"Kept"));
        Open<LxdQryTypeTable> types;
        FillTemplate(types, "query", "Subjects|SUBJECT|2\n");
    }
    CloseAllTablesFromPath(dir.wstr());
    // Read and search rights let an ordinary user open what is there but create nothing new.
    fs::permissions(bookDir(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(templateDir(), fs::perms::owner_read | fs::perms::owner_exec);

    Open<LxdQryStringTable> table;
    table.Init((bookDir() / "AUTHOR").wstring(), LXD_DB_CODEBASE, &compiler);
    // Only EXPECTs stand between the two changes of rights, so a failure here cannot end the test
    // before the folders are writable again.
    EXPECT_TRUE(table.CreateTable());
    Open<LxdQryTypeTable> types;
    types.Init((templateDir() / "query").wstring(), templateDir().wstring(), LXD_DB_CODEBASE, &compiler);
    EXPECT_TRUE(types.CreateTemplateTable());
    fs::permissions(bookDir(), fs::perms::owner_all);
    fs::permissions(templateDir(), fs::perms::owner_all);

    ASSERT_TRUE(table.StartUpdateQryData(L"AUTHOR"));
    EXPECT_EQ("Name\tCount\n\nKept\t1\n", Dump(table, false));
    EXPECT_EQ("Name\tQuery Name\tType\n\nSubjects\tSUBJECT\t2\n", Dump(types, true));
}

TEST_F(QueryTableFiles, AnUpdateNeedsItsBookTable) {
    for (eQryImpType kind : {LXD_QRY_IMP_STRING, LXD_QRY_IMP_HIERARCHICAL, LXD_QRY_IMP_ID, LXD_QRY_IMP_FAST_ID}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(kind));
        // Init alone creates no file. Adding and deleting after the refused start must answer
        // false as well.
        table->Init((bookDir() / "MISSING").wstring(), templateDir().wstring(), LXD_DB_CODEBASE, &compiler);
        EXPECT_FALSE(table->StartUpdateQryData(L"MISSING"));
        EXPECT_FALSE(table->AddQryData(L"1"));
        EXPECT_FALSE(table->DeleteQryData(L"1"));
    }
}

} // namespace
