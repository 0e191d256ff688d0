// Packing: marked records go, the rest are renumbered, memo space is reclaimed.
#include <filesystem>

#include "xbase_fixture.h"

using namespace xbtest;

TEST(XbasePack, RemovesMarkedRecordsAndCompactsMemos) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/p";
    DATA4* d = e.Create(base, BookFields());
    ASSERT_NE(d, nullptr);
    for (std::uint32_t i = 1; i <= 10; ++i)
        AppendBook(d, i, "name", std::string(100 + i, char('a' + i)));
    // Rewrites that outgrow their blocks leave dead blocks behind.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(d4go(d, 1), 0);
        Set(d, "NOTES", std::string(200 + 100 * round, 'z'));
    }
    for (std::int32_t n : {2, 5, 6, 10}) {
        ASSERT_EQ(d4go(d, n), 0);
        ASSERT_EQ(d4delete(d), 0);
    }
    ASSERT_EQ(d4flush(d), 0);
    auto fptBefore = std::filesystem::file_size(base + ".fpt");

    ASSERT_EQ(d4pack(d), 0);
    EXPECT_EQ(d4recCount(d), 6);
    const std::uint32_t kept[] = {1, 3, 4, 7, 8, 9};
    int i = 0;
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++i) {
        ASSERT_LT(i, 6);
        EXPECT_EQ(d4recNo(d), i + 1);
        EXPECT_EQ(d4deleted(d), 0);
        EXPECT_EQ(IdOf(d), kept[i]);
        std::string expect =
            kept[i] == 1 ? std::string(400, 'z') : std::string(100 + kept[i], char('a' + kept[i]));
        EXPECT_EQ(Value(d, "NOTES"), expect);
    }
    EXPECT_EQ(i, 6);
    EXPECT_LT(std::filesystem::file_size(base + ".fpt"), fptBefore);
    auto expectedSize = 161 + 6 * 96 + 1;
    EXPECT_EQ(std::filesystem::file_size(base + ".dbf"), static_cast<std::uintmax_t>(expectedSize));

    // The handle keeps working on the new files, and other opens see them.
    AppendBook(d, 11, "after pack", "new memo");
    d4close(d);
    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 7);
    ASSERT_EQ(d4go(d, 7), 0);
    EXPECT_EQ(Value(d, "NOTES"), "new memo");
    d4close(d);
    // No temporary file is left behind.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(XbasePack, RefusedWhileAnotherOpenExists) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/p";
    DATA4* d = e.Create(base, BookFields());
    AppendBook(d, 1, "a", "x");
    AppendBook(d, 2, "b", "y");
    ASSERT_EQ(d4go(d, 1), 0);
    ASSERT_EQ(d4delete(d), 0);
    DATA4* other = e.Open(base);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(d4go(other, 2), 0);

    EXPECT_EQ(d4pack(d), XB_LOCKED);
    EXPECT_EQ(d4recCount(d), 2);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(d4deleted(d), 1);
    // The refused pack kept the shared open: an exclusive open still fails.
    CODE4 c4x;
    code4init(&c4x);
    c4x.errOff = 1;
    c4x.errOpen = 0;
    c4x.accessMode = XB_DENY_RW;
    EXPECT_EQ(d4open(&c4x, base.c_str()), nullptr);
    d4close(other);
    d4close(d);
    EXPECT_EQ(d4open(&c4x, base.c_str()) != nullptr, true);
    code4initUndo(&c4x);
}

TEST(XbasePack, EmptiesATableWhoseRecordsAreAllMarked) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/p";
    DATA4* d = e.Create(base, {{"ID", 'C', 4}});
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(d4appendStart(d, 0), 0);
        ASSERT_EQ(d4delete(d), 0);
        ASSERT_EQ(d4append(d), 0);
    }
    ASSERT_EQ(d4pack(d), 0);
    EXPECT_EQ(d4recCount(d), 0);
    EXPECT_EQ(d4top(d), XB_EOF);
    d4close(d);
}
