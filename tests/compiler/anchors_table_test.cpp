// The anchor table over a real table: its layout, rows appended, and names found by anchor alone
// or by anchor and file, long names included; its dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdTranslateAnchorsTable.h"
#include "lxu/process.h"
#include "test_support.h"

namespace {

class AnchorsTableTest : public testing::Test {
protected:
    void SetUp() override {
        // Init only names the table, its type and the compiler, null here; CreateTable then makes
        // the files and leaves the table open for the tests.
        table_.Init(Path(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table_.CreateTable());
    }
    void TearDown() override {
        table_.CloseTable();
        CloseAllTablesFromPath(dir_.wstr());
    }
    std::wstring Path() const { return (dir_.path() / "anchors").wstring(); }
    // The LQ name found by anchor alone, "-" when none (the output is then empty).
    std::wstring ByAnchor(const std::wstring& anchor) {
        // The output starts with a stale text, so a failed look-up that does not clear it is
        // noticed. A found row with an empty LQ name gives "", which stays distinct from "-".
        std::wstring lq = L"stale";
        if (table_.FindLqName(anchor, lq)) return lq;
        return lq.empty() ? L"-" : L"not emptied";
    }
    std::wstring ByAnchorAndFile(const std::wstring& anchor, const std::wstring& file) {
        std::wstring lq = L"stale";
        if (table_.FindLqNameInFile(anchor, file, lq)) return lq;
        return lq.empty() ? L"-" : L"not emptied";
    }

    lxdtest::TempDir dir_;
    LxdTranslateAnchorsTable table_;
};

TEST_F(AnchorsTableTest, ANewTableHasItsThreeFieldsAndTwoTags) {
    // The table is closed and opened again through the general table class, so the layout is read
    // from the files and not from the class that made them.
    table_.CloseTable();
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, table->InitFile(Path(), false, false, false, true));
    std::vector<std::string> fields;
    // Each layout object is handed over to the caller, so the unique_ptr frees it before holding
    // the next; a null one ends the walk.
    for (std::unique_ptr<LxdFieldLayout> l(table->GetFirstField()); l; l.reset(table->GetNextField()))
        fields.push_back(std::string(l->name) + ":" + l->type + std::to_string(l->length));
    EXPECT_EQ((std::vector<std::string>{"ANCHORNAME:C120", "FILENAME:C120", "LQNAME:C254"}), fields);
    std::vector<std::string> tags;
    for (std::unique_ptr<LxdIndexLayout> t(table->GetFirstIndex()); t; t.reset(table->GetNextIndex())) {
        tags.push_back(std::string(t->name) + "=" + t->expression);
        EXPECT_EQ(nullptr, t->filter);
        EXPECT_EQ(0, t->unique);
        EXPECT_EQ(0, t->descending);
    }
    // The second key joins two fields of fixed width, 120 + 120 characters. The blanks that pad
    // the anchor keep its end in place, so "chapter1" with a file cannot run into "chapter10".
    EXPECT_EQ((std::vector<std::string>{"ANCHOR=AnchorName", "ANCHORFILE=AnchorName + FileName"}), tags);
    EXPECT_EQ(0, table->NumRecs());
}

TEST_F(AnchorsTableTest, AnchorsAreFoundByNameAndByNameInTheirFile) {
    // Tried before the other rows, so the count of 5 at the end shows that the refused call left
    // no empty record behind.
    EXPECT_FALSE(table_.AddAnchor(L"", L"a.htm", L"LQ0"));
    // "intro" is stored with b.htm before a.htm, so a look-up by anchor alone that gives LQ1
    // follows the order of storing, not that of the file names.
    for (const auto& [anchor, file, lq] : std::vector<std::tuple<std::wstring, std::wstring, std::wstring>>{
             {L"intro", L"b.htm", L"LQ1"},
             {L"intro", L"a.htm", L"LQ2"},
             {L"chapter10", L"a.htm", L"LQ3"},
             {L"nofile", L"", L"LQ4"},
             {L"nolq", L"c.htm", L""},
         })
        EXPECT_TRUE(table_.AddAnchor(anchor, file, lq));

    struct Case {
        const wchar_t* anchor;
        const wchar_t* file; // null: by anchor alone
        const wchar_t* lq;   // "-": not found
    } cases[] = {
        {L"intro", nullptr, L"LQ1"}, // the first of two in tag order
        {L"intro", L"a.htm", L"LQ2"},
        {L"intro", L"b.htm", L"LQ1"},
        {L"intro", L"c.htm", L"-"},
        {L"chapter10", nullptr, L"LQ3"},
        {L"chapter1", nullptr, L"-"}, // a shorter name is not a prefix match
        {L"chapter1", L"a.htm", L"-"},
        {L"chapter10", L"a", L"-"},
        {L"nofile", L"", L"LQ4"},
        {L"nolq", nullptr, L""},
        {L"", nullptr, L"-"},
        {L"missing", nullptr, L"-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.anchor) + L" in " + (c.file ? c.file : L"any file"));
        EXPECT_EQ(c.lq, c.file ? ByAnchorAndFile(c.anchor, c.file) : ByAnchor(c.anchor));
    }
    // Closed first, so the count is read from the finished files through a table of its own.
    table_.CloseTable();
    std::unique_ptr<LxdTable> raw(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, raw->InitFile(Path(), false, false, false, true));
    EXPECT_EQ(5, raw->NumRecs()) << "the empty anchor added nothing";
}

// Names longer than their fields are cut on storing and on seeking alike, so the long anchors and
// hrefs of real packages are found under the names they were stored with.
TEST_F(AnchorsTableTest, LongNamesAreFoundByBothLookUps) {
    // The anchor fits its 120 characters, but the href of 196 is cut to its first 120, all "d";
    // the LQ name of 2 + 252 = 254 just fits.
    const std::wstring anchor(100, L'a');
    const std::wstring href = std::wstring(190, L'd') + L"/x.htm"; // 196 characters
    const std::wstring lq = L"LQ" + std::wstring(252, L'n');       // exactly LqName's width
    ASSERT_TRUE(table_.AddAnchor(anchor, href, lq));
    ASSERT_TRUE(table_.AddAnchor(std::wstring(130, L'b'), L"b.htm", std::wstring(300, L'q')));
    // This href differs from the first only after character 190, beyond the cut, so both rows have
    // the same key. The look-ups below must give the row stored first and not "other".
    ASSERT_TRUE(table_.AddAnchor(anchor, std::wstring(190, L'd') + L"/y.htm", L"other"));

    EXPECT_EQ(lq, ByAnchor(anchor));
    EXPECT_EQ(lq, ByAnchorAndFile(anchor, href));
    EXPECT_EQ(std::wstring(254, L'q'), ByAnchor(std::wstring(130, L'b')));
    // Names of 130, 125 and 120 "b" all come down to the same 120 characters and find the row. One
    // of 119 is padded with a blank, and one of 101 "a" still fits whole, so these are other names
    // and find nothing.
    EXPECT_EQ(std::wstring(254, L'q'), ByAnchor(std::wstring(120, L'b'))) << "the stored, cut name";
    EXPECT_EQ(std::wstring(254, L'q'), ByAnchorAndFile(std::wstring(125, L'b'), L"b.htm"));
    EXPECT_EQ(L"-", ByAnchor(std::wstring(119, L'b')));
    EXPECT_EQ(L"-", ByAnchor(anchor + L"a"));
}

TEST_F(AnchorsTableTest, TheDumpListsTheThreeNames) {
    ASSERT_TRUE(table_.AddAnchor(L"intro", L"a.htm", L"LQ1"));
    ASSERT_TRUE(table_.AddAnchor(L"nofile", L"", L"LQ4"));
    const std::filesystem::path dump = dir_.path() / "anchors.txt";
    ASSERT_TRUE(table_.DumpTable(dump.wstring(), false));
    // Read as binary, so the line ends are compared just as they were written.
    std::ifstream in(dump, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The heading has a tab after its last column and an empty line below it; the rows have
    // neither. An empty file name leaves two tabs side by side, which keeps the columns in step.
    EXPECT_EQ("Anchor\tFileName\tLQ Name\t\n\nintro\ta.htm\tLQ1\nnofile\t\tLQ4\n", text);
}

} // namespace
