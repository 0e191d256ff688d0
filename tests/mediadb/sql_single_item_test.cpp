// The outline road over the database: each item fetched by its id, one that the database does
// not have, a row that does not fit, and the same table's whole-list run afterwards.
#include "sql_fixture.h"

namespace sqltest {
namespace {

using mdbtest::ReadBytes;

class SqlSingleItem : public SqlFixture {
protected:
    void SetUp() override {
        WriteStandardOutline();
        WriteStandardLinks();
    }
};

TEST_F(SqlSingleItem, TheOutlineRoadFetchesEachItemByItsId) {
    auto table = Table();
    ASSERT_TRUE(table->FillTableFromMMES(L"", Book().wstring()));
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(3, records);
    EXPECT_EQ(ReadBytes(Files() / "a.jpg"), items[1].data);
    EXPECT_EQ(LXD_LOC_FILE, items[2].location);
    EXPECT_EQ("data0001/00000002.mov", items[2].data);
    EXPECT_EQ(ReadBytes(Files() / "b.mov"), ReadBytes(Out() / "data0001" / "00000002.mov"));
    // 99 is not in the database: the caller's default of the slot's format.
    ASSERT_EQ(1u, Sent(176).size());
    EXPECT_EQ(L"99", Sent(176)[0].first);
    EXPECT_EQ(L"0", Sent(176)[0].second);
    EXPECT_EQ(LXD_MF_WAV, items[99].format);
    EXPECT_EQ(ReadBytes(Defaults() / "default.wav"), items[99].data);
    EXPECT_TRUE(Sent(175).empty());

    // The same table lists the whole priority afterwards, not the last item asked for.
    Insert({7, "gif", "PHOTO", "d.gif", 1});
    ASSERT_TRUE(table->FillMediaTable());
    items = ReadMedia();
    EXPECT_EQ(5u, items.size());
    EXPECT_EQ(ReadBytes(Files() / "jpg" / "c.jpg"), items[3].data);
    EXPECT_EQ(ReadBytes(Files() / "d.gif"), items[7].data);
}

TEST_F(SqlSingleItem, AnItemWhoseTextDoesNotFitIsNotFetched) {
    ASSERT_TRUE(Exec("UPDATE MediaLinks SET FileName = '" + std::string(1100, 'n') + "' WHERE MediaId = 1"));
    ASSERT_TRUE(Table()->FillTableFromMMES(L"", Book().wstring()));
    // Item 1 is named twice by the outline: fetched once, and its default stands in.
    std::vector<std::wstring> failed;
    for (const roadstest::Message& m : Sent(176))
        failed.push_back(m.first);
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"99"}), failed);
    EXPECT_TRUE(Sent(1).empty());
    EXPECT_EQ(3u, ReadMedia().size());
}

} // namespace
} // namespace sqltest
