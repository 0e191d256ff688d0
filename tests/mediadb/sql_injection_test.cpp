// What the database may be sent: configured names that are not plain names stop the road before
// any statement, texts of the rows are only data, and the priority id goes as a parameter.
#include "sql_fixture.h"

namespace sqltest {
namespace {

using mdbtest::ReadBytes;

class SqlInjection : public SqlFixture {
protected:
    void SetUp() override { WriteStandardLinks(); }
};

TEST_F(SqlInjection, ANameThatIsNotPlainStopsTheRoadBeforeAnyStatement) {
    for (const char* line : {"LinksTable=MediaLinks; DROP TABLE MediaLinks", "IdColumn=MediaId--"}) {
        SCOPED_TRACE(line);
        WriteConnection(std::string(line) + "\r\n");
        messages_.clear();
        debug_.clear();
        EXPECT_FALSE(Table()->FillMediaTable());
        EXPECT_EQ(1u, Sent(175).size());
        EXPECT_TRUE(debug_.empty()); // no connect was tried
        EXPECT_EQ(4, CountLinks());
        EXPECT_TRUE(ReadMedia().empty());
    }
}

TEST_F(SqlInjection, ATextOfARowIsOnlyAName) {
    Insert({7, "jpg", "PHOTO", "x'); DROP TABLE MediaLinks;--", 1});
    ASSERT_TRUE(Table()->FillMediaTable());
    EXPECT_EQ(5, CountLinks());
    ASSERT_EQ(1u, Sent(1).size());
    EXPECT_EQ(L"7", Sent(1)[0].second);
    auto items = ReadMedia();
    EXPECT_EQ(4u, items.size());
    EXPECT_EQ(LXD_MF_JPG, items[7].format);
    EXPECT_EQ(ReadBytes(Defaults() / "default.jpg"), items[7].data);
}

TEST_F(SqlInjection, ThePriorityIdGoesAsItsSigned32BitPattern) {
    Insert({8, "gif", "PHOTO", "d.gif", -2147483647});
    Insert({9, "gif", "PHOTO", "d.gif", 2147483649LL});
    auto table = Table();
    table->SetPriorityId(0x80000001u);
    ASSERT_TRUE(table->FillMediaTable());
    auto items = ReadMedia();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(ReadBytes(Files() / "d.gif"), items[8].data);
}

} // namespace
} // namespace sqltest
