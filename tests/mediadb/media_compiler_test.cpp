// The media-database compiler's runs: the file type it serves, a table it cannot create, the
// database road of this build, and the wrappers that must leave an existing table standing.
#include <fstream>

#include "LxdLibrary.h"
#include "roads_fixture.h"

namespace roadstest {
namespace {

class MediaCompiler : public RoadsFixture {
protected:
    void SetUp() override {
        WriteStandardOutline();
        WriteStandardMedia();
    }
};

TEST_F(MediaCompiler, OtherFileTypesMakeNoTable) {
    EXPECT_FALSE(compiler_.Build(static_cast<eFileType>(11), true, false, false, false, false));
    EXPECT_FALSE(fs::exists(MediaTable().string() + ".dbf"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MediaCompiler, UncreatableTableIsReported) {
    const fs::path notAFolder = env_.Root() / "plain file";
    std::ofstream(notAFolder) << "x";
    compiler_.Init(L"", notAFolder.wstring(), LXD_DB_CODEBASE);

    EXPECT_FALSE(compiler_.BuildMediaDBForBook(false, false, false, true));
    auto sent = Sent(30);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((notAFolder / "media").wstring(), sent[0].first);
    EXPECT_TRUE(Sent(230).empty());
}

TEST_F(MediaCompiler, ForBookGivesTheRunsResult) {
    EXPECT_TRUE(compiler_.BuildMediaDBForBook(false, false, false, true));
    EXPECT_EQ(3u, ReadMedia().size());
    fs::remove_all(MediaFolder());
    EXPECT_FALSE(compiler_.BuildMediaDBForBook(true, false, false, true));
    EXPECT_EQ(1u, Sent(230).size());
}

// An outline that cannot be opened fails the run instead of raising to the host; the folder
// road still removes its list table.
TEST_F(MediaCompiler, OutlineThatCannotBeOpenedFailsTheRun) {
    fs::remove_all(Book() / "lexiquill" / "articles" / "BookCompiler");

    EXPECT_FALSE(compiler_.Build(LXD_FT_MEDIA, true, false, false, false, false));
    EXPECT_EQ(1u, Sent(230).size());
    EXPECT_FALSE(fs::exists(MediaFolder() / "TempDB"));
    EXPECT_FALSE(compiler_.CheckMediaFilesForBook());
}

// Without a database source the database road stops at its first item: the run fails, and the
// table that was there stays as it was under the wrappers that keep it; CheckMediaFiles makes
// it anew first.
TEST_F(MediaCompiler, DatabaseRoadFailsAndWrappersKeepTheTable) {
    ASSERT_TRUE(compiler_.Build(LXD_FT_MEDIA, true, false, false, false, false));
    const std::string before = TableFiles();
    messages_.clear();

    EXPECT_FALSE(compiler_.Build(LXD_FT_MEDIA, false, false, true, false, false));
    EXPECT_EQ(1u, Sent(230).size());
    compiler_.AddToExistingDB();
    compiler_.OverwriteExistingDB();
    compiler_.DeleteFromExistingDB();
    EXPECT_EQ(4u, Sent(230).size());
    EXPECT_EQ(3u, ReadMedia().size());
    EXPECT_TRUE(before == TableFiles());

    compiler_.CheckMediaFiles(LXD_FT_MEDIA);
    EXPECT_EQ(5u, Sent(230).size());
    EXPECT_TRUE(ReadMedia().empty());
}

} // namespace
} // namespace roadstest
