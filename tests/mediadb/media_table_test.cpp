// The media table around the rule: its layout, its dump, the removal of items with their data
// files, and the folder road's list table.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdMediaDBTempTable.h"
#include "LxdTable.h"
#include "media_table_fixture.h"
#include "storage/LxdFieldNames.h"

namespace mdbtest {
namespace {

namespace f = lxd::fld;

// GoogleTest builds a new object for each test, so each starts with its own folder, default files
// and empty message list.
class MediaTableTest : public ::testing::Test, public MediaTableFixture {};

TEST_F(MediaTableTest, LayoutIsTheSixFieldsWithAUniqueIdTag) {
    auto table = NewTable();
    ASSERT_TRUE(table);
    struct Field {
        std::string name;
        char type;
        unsigned short length;
    };
    // Only the lengths of the 'C' fields are compared below, so the 10 given for the memo field is
    // not checked.
    const Field expected[] = {{"ID", 'C', 4},        {"LOCATION", 'C', 1},  {"FORMAT", 'C', 1},
                              {"VIEWDATA", 'M', 10}, {"CPYRGHTID", 'C', 4}, {"PHOTOGRID", 'C', 4}};
    std::size_t i = 0;
    for (LxdFieldLayout* field = table->Table().GetFirstField(); field;
         field = table->Table().GetNextField(), ++i) {
        // This must stop the test before expected[i] is read, or a seventh field would index past
        // the array. The count after the loop catches the opposite case, too few fields.
        ASSERT_LT(i, std::size(expected));
        EXPECT_EQ(field->name, expected[i].name);
        EXPECT_EQ(field->type, expected[i].type);
        if (field->type == 'C') EXPECT_EQ(field->length, expected[i].length) << field->name;
        // The layouts handed out by GetFirstField and GetNextField belong to the caller, as does
        // the index layout below.
        delete field;
    }
    EXPECT_EQ(i, std::size(expected));
    LxdIndexLayout* tag = table->Table().GetFirstIndex();
    ASSERT_TRUE(tag);
    EXPECT_STREQ(tag->name, "ID");
    EXPECT_STREQ(tag->expression, "ID");
    EXPECT_NE(tag->unique, 0);
    EXPECT_EQ(tag->descending, 0);
    delete tag;
}

// One line per record: the data's place in the third column, none for a location the rule
// never writes.
TEST_F(MediaTableTest, DumpWritesOneLinePerRecord) {
    // The sizes choose the place: 1000 bytes stay in the record, while 200001 bytes go to a data
    // file.
    WriteItem("a.jpg", 1000);
    WriteItem("b.mov", 200001);
    auto table = NewTable();
    ASSERT_TRUE(table);
    table->AddItem(7, L"jpg", L"", L"a.jpg");
    table->AddItem(42, L"quick", L"", L"b.mov");
    LxdTable& t = table->Table();
    // This record is set field by field, without the rule, to get a location AddItem would not
    // produce. VIEWDATA and the two number fields stay as Blank left them.
    t.StartAppend();
    t.Blank();
    t.SetField(f::ID, std::uint32_t{5});
    t.SetField(f::LOCATION, static_cast<unsigned char>(LXD_LOC_MEDIADB));
    t.SetField(f::FORMAT, static_cast<unsigned char>(LXD_MF_GIF));
    t.Append();
    const fs::path dump = env.Root() / "dump.txt";
    ASSERT_TRUE(table->DumpTable(dump.wstring(), false));
    // Lines follow the order of appending, 7, 42, 5, not the ids. 538976288 is 0x20202020, the
    // four blanks of a field that was never set. Item 42 is 0x2A, hence the file name
    // 0000002A.mov. The last line has no data column at all.
    EXPECT_EQ(ReadBytes(dump), "ID      \tFormat\tLocation\tViewData\tCopyRght\tPhotogph\n"
                               "7\tJPG  \tTABLE\tData is in Table\t538976288\t538976288\n"
                               "42\tQUICK\tFILE \tdata0001/0000002A.mov\t538976288\t538976288\n"
                               "5\tGIF  \tMEDDB\t538976288\t538976288\n");
}

// Removing an item removes its data file, and only a data file of the table's own form: a
// stored path that leads elsewhere removes the record and leaves the file alone.
TEST_F(MediaTableTest, RemovalDeletesTheRecordAndOnlyItsOwnDataFile) {
    // Three seeds give three contents. Items 42 and 43 both get data files, but only 42 is removed
    // later, so the file of 43 shows that a neighbour is left alone.
    WriteItem("a.jpg", 1000, 1);
    WriteItem("b.mov", 200001, 2);
    WriteItem("c.mov", 200001, 3);
    const std::string outside = "kept outside";
    std::ofstream(env.Root() / "outside.bin", std::ios::binary) << outside;
    std::ofstream(TableFolder() / "outside.bin", std::ios::binary) << outside;
    auto table = NewTable();
    ASSERT_TRUE(table);
    table->AddItem(7, L"jpg", L"", L"a.jpg");
    table->AddItem(42, L"quick", L"", L"b.mov");
    table->AddItem(43, L"quick", L"", L"c.mov");
    // Seen from the table folder, the first, third and fourth paths reach the outside.bin in the
    // root, and the second and fifth reach the one in the table folder itself. The last has a
    // folder name of the right length but without four digits, and no such file exists.
    const std::wstring elsewhere[] = {L"../outside.bin",
                                      L"outside.bin",
                                      (env.Root() / "outside.bin").wstring(),
                                      L"data0001/../../outside.bin",
                                      L"data0001/../outside.bin",
                                      L"dataXYZ1/x"};
    DWORD id = 100;
    LxdTable& t = table->Table();
    for (const std::wstring& viewdata : elsewhere) {
        t.StartAppend();
        t.Blank();
        // The id is raised before use, so the six records get 101 to 106, the ids removed below.
        t.SetField(f::ID, std::uint32_t{++id});
        t.SetField(f::LOCATION, static_cast<unsigned char>(LXD_LOC_FILE));
        t.SetField(f::VIEWDATA, viewdata);
        t.Append();
    }
    const fs::path data = TableFolder() / "data0001";
    for (DWORD remove : {7u, 42u, 101u, 102u, 103u, 104u, 105u, 106u}) {
        // DeleteRecordFromTable takes no id and works on the current record, so Find has to place
        // the table on it first.
        ASSERT_EQ(t.Find(std::uint32_t{remove}, lxd::tag::ID, true), 0) << remove;
        EXPECT_TRUE(table->DeleteRecordFromTable()) << remove;
    }
    t.PackFile(true);
    EXPECT_FALSE(fs::exists(data / "0000002A.mov"));
    EXPECT_TRUE(fs::exists(data / "0000002B.mov"));
    EXPECT_EQ(ReadBytes(env.Root() / "outside.bin"), outside);
    EXPECT_EQ(ReadBytes(TableFolder() / "outside.bin"), outside);
    // The table object is destroyed before ReadAll opens the same files through another one.
    table.reset();
    const std::vector<StoredItem> left = ReadAll();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 43u);
}

// The list lines "id|format name|file name", trimmed, found again by id.
TEST_F(MediaTableTest, ListTableFindsItemsById) {
    // The second line has blanks around all three parts. They are trimmed, but the blank inside
    // "swf sf" and the one inside the file name must survive.
    const fs::path list = env.Root() / "mediadb.txt";
    std::ofstream(list, std::ios::binary)
        << "1|jpg|a.jpg\r\n  2 | swf sf |  PHOTO file.swf  \r\n300|quick|b.mov\r\n";
    LxdMediaDBTempTable temp;
    const fs::path path = env.Root() / "TempDB" / "mediadb";
    fs::create_directories(path.parent_path());
    temp.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(temp.CreateTable());
    // The order matters: the input file is named before FillTable reads it, and the index is
    // rebuilt once the rows are in and before any lookup.
    ASSERT_TRUE(temp.SetInputFile(list.wstring()));
    ASSERT_TRUE(temp.FillTable());
    ASSERT_TRUE(temp.ReBuildIndexFile(false));

    struct Case {
        DWORD id;
        bool found;
        std::wstring formatName, fileName;
    };
    // The ids are looked up out of list order, so a search that only moves forward would miss 1
    // after 300. Id 3 is absent and must leave both strings as they were.
    const Case cases[] = {{2, true, L"swf sf", L"PHOTO file.swf"},
                          {300, true, L"quick", L"b.mov"},
                          {1, true, L"jpg", L"a.jpg"},
                          {3, false, L"unchanged", L"unchanged"}};
    for (const Case& c : cases) {
        std::wstring formatName = L"unchanged", fileName = L"unchanged";
        EXPECT_EQ(temp.FindMediaFile(c.id, formatName, fileName), c.found) << c.id;
        EXPECT_EQ(formatName, c.formatName);
        EXPECT_EQ(fileName, c.fileName);
    }
    const fs::path dump = env.Root() / "list.txt";
    ASSERT_TRUE(temp.DumpTable(dump.wstring(), false));
    EXPECT_EQ(ReadBytes(dump),
              "ID      \tFormat\tFileName\n1\tjpg\ta.jpg\n2\tswf sf\tPHOTO file.swf\n300\tquick\tb.mov\n");
}

} // namespace
} // namespace mdbtest
