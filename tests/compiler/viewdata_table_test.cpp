// A new viewdata table as the table layer and other xBase readers see it: its fields in order
// with their types and widths, and its one unique tag.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

namespace {

namespace f = lxd::fld;

const std::vector<std::string> kLayout = {
    "ID:C4",   "VIEWDATA:M10",  "CAPTION:M10", "HOTSPOT:M10", "FORMAT:C1",
    "LOCATION:C1", "VIEWDATA2:M10", "FORMAT2:C1", "LOCATION2:C1",
};

std::vector<std::string> FieldsOf(LxdTable& table) {
    std::vector<std::string> fields;
    for (std::unique_ptr<LxdFieldLayout> l(table.GetFirstField()); l; l.reset(table.GetNextField()))
        fields.push_back(std::string(l->name) + ":" + l->type + std::to_string(l->length));
    return fields;
}

class ViewdataTableTest : public testing::Test {
protected:
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }
    std::wstring Path() const { return (dir_.path() / "viewdata").wstring(); }
    // Creates the table and closes it again.
    void Create() {
        LxdViewdataTable table;
        table.Init(Path(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    std::unique_ptr<LxdTable> Reopen() {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile(Path(), false, false, false, true));
        return table;
    }
    lxdtest::TempDir dir_;
};

TEST_F(ViewdataTableTest, ANewTableHasTheNineFieldsInOrderAndTheUniqueIdTag) {
    Create();
    auto table = Reopen();
    EXPECT_EQ(kLayout, FieldsOf(*table));
    std::vector<std::string> tags;
    for (std::unique_ptr<LxdIndexLayout> t(table->GetFirstIndex()); t; t.reset(table->GetNextIndex())) {
        tags.push_back(t->name);
        EXPECT_STREQ("ID", t->expression);
        EXPECT_EQ(nullptr, t->filter);
        EXPECT_EQ(25, t->unique);
        EXPECT_EQ(0, t->descending);
    }
    EXPECT_EQ(std::vector<std::string>{lxd::tag::ID}, tags);
    EXPECT_EQ(0, table->NumRecs());
}

// A second record of an id already there is not found by the tag: the first one keeps the key.
TEST_F(ViewdataTableTest, TheTagFindsEachIdOnce) {
    Create();
    auto table = Reopen();
    for (const auto& [id, text] : std::vector<std::pair<DWORD, std::wstring>>{{7, L"first"}, {3, L"other"}, {7, L"second"}}) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(f::ID, static_cast<std::uint32_t>(id));
        table->SetField(f::VIEWDATA, text);
        ASSERT_EQ(0, table->Append());
    }
    ASSERT_EQ(0, table->Find(std::uint32_t{7}, lxd::tag::ID, true));
    std::wstring text;
    table->GetField(f::VIEWDATA, text);
    EXPECT_EQ(L"first", text);
    ASSERT_EQ(0, table->Find(std::uint32_t{3}, lxd::tag::ID, true));
    EXPECT_NE(0, table->Find(std::uint32_t{5}, lxd::tag::ID, true));
}

// Debian's dbfread, run with the system interpreter that has it; skipped without it.
TEST_F(ViewdataTableTest, AnotherReaderSeesTheSameLayout) {
    constexpr const char* kPython = "/usr/bin/python3";
    if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "no " << kPython;
    Create();
    const std::string script = (dir_.path() / "layout.py").string();
    std::ofstream(script) << "import sys\n"
                             "try:\n    import dbfread\nexcept ImportError:\n    sys.exit(77)\n"
                             "for f in dbfread.DBF(sys.argv[1], load=True).fields:\n"
                             "    print('%s:%s%d' % (f.name, f.type, f.length))\n";
    const std::string command =
        std::string(kPython) + " '" + script + "' '" + (dir_.path() / "viewdata.dbf").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "python3-dbfread is not installed";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    std::string expected;
    for (const std::string& field : kLayout) expected += field + "\n";
    EXPECT_EQ(expected, out);
}

TEST_F(ViewdataTableTest, WithoutAPathNothingIsCreated) {
    LxdViewdataTable table;
    table.Init(L"", LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(table.CreateTable());
}

} // namespace
