// Memo contents: block layout, reuse of blocks, binary contents, empty memos.
#include <filesystem>

#include "xbase_fixture.h"

using namespace xbtest;

namespace {

std::uint32_t NextFreeBlock(const std::string& fpt) {
    return std::uint32_t(std::uint8_t(fpt[0])) << 24 | std::uint32_t(std::uint8_t(fpt[1])) << 16 |
           std::uint32_t(std::uint8_t(fpt[2])) << 8 | std::uint8_t(fpt[3]);
}

std::string AllBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

} // namespace

// Shared handles write memo blocks with pwrite; a handle with the file to itself grows the file
// ahead and writes through a map, then gives the room back when it closes.
class XbaseMemoModes : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(AccessModes, XbaseMemoModes, ::testing::Values(XB_DENY_NONE, XB_DENY_RW));

TEST_P(XbaseMemoModes, ContentsOfEverySizeReadBackExactly) {
    lxdtest::TempDir dir;
    Engine e;
    e.c4.accessMode = GetParam();
    std::string base = dir.str() + "/m";
    DATA4* d = e.Create(base, BookFields());
    ASSERT_NE(d, nullptr);
    // Sizes around the 33-byte block with its 8-byte block header, and far beyond the map window.
    const std::size_t sizes[] = {0, 1, 24, 25, 26, 57, 58, 200, 5000, 300000, 1500000, 3};
    for (std::size_t n : sizes)
        AppendBook(d, static_cast<std::uint32_t>(n), "n", AllBytes(n));
    // Read back through the writing handle too.
    ASSERT_EQ(d4go(d, 11), 0);
    EXPECT_EQ(Value(d, "NOTES"), AllBytes(1500000));
    d4close(d);
    // The memo file ends with its last block.
    std::string fpt = ReadFile(base + ".fpt");
    EXPECT_EQ(fpt.size(), std::size_t(NextFreeBlock(fpt)) * 33);

    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    int i = 0;
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++i) {
        FIELD4* notes = d4field(d, "NOTES");
        ASSERT_EQ(f4memoLen(notes), sizes[i]);
        EXPECT_EQ(std::string(f4memoPtr(notes), f4memoLen(notes)), AllBytes(sizes[i])) << sizes[i];
    }
    EXPECT_EQ(i, static_cast<int>(std::size(sizes)));
    d4close(d);
}

TEST(XbaseMemo, RewriteReusesBlocksWhenTheContentFits) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/m";
    DATA4* d = e.Create(base, BookFields());
    AppendBook(d, 1, "a", std::string(60, 'x')); // 68 bytes: three blocks
    AppendBook(d, 2, "b", "second");
    std::uint32_t next = NextFreeBlock(ReadFile(base + ".fpt"));

    // The room of a memo is the blocks its stored length needs: 8 + 91 bytes fill three.
    struct Case {
        std::size_t size;
        bool grows;
    } cases[] = {{91, false}, {92, true}, {20, false}, {26, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(d4go(d, 1), 0);
        std::string memo(c.size, static_cast<char>('a' + c.size % 26));
        Set(d, "NOTES", memo);
        ASSERT_EQ(d4go(d, 2), 0);
        std::uint32_t now = NextFreeBlock(ReadFile(base + ".fpt"));
        EXPECT_EQ(now > next, c.grows) << c.size;
        next = now;
        ASSERT_EQ(d4go(d, 1), 0);
        EXPECT_EQ(Value(d, "NOTES"), memo) << c.size;
        ASSERT_EQ(d4go(d, 2), 0);
        EXPECT_EQ(Value(d, "NOTES"), "second") << c.size;
    }
    d4close(d);
}

TEST(XbaseMemo, EmptyMemoIsABlankReference) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/m";
    DATA4* d = e.Create(base, BookFields());
    AppendBook(d, 1, "a", "something");
    ASSERT_EQ(d4go(d, 1), 0);
    FIELD4* notes = d4field(d, "NOTES");
    ASSERT_EQ(f4memoAssignN(notes, "", 0), 0);
    ASSERT_EQ(d4flush(d), 0);
    EXPECT_EQ(std::string(f4ptr(notes), 10), std::string(10, ' '));
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(f4memoLen(notes), 0u);
    EXPECT_STREQ(f4memoPtr(notes), "");
    d4close(d);
}

TEST(XbaseMemo, BlockSizeComesFromTheOption) {
    struct Case {
        unsigned option;
        unsigned blockSize;
    } cases[] = {{33, 33}, {64, 64}, {1, 512}, {0, 512}, {2, 1024}};
    for (const Case& c : cases) {
        lxdtest::TempDir dir;
        Engine e;
        e.c4.memSizeMemo = c.option;
        std::string base = dir.str() + "/m";
        DATA4* d = e.Create(base, BookFields());
        ASSERT_NE(d, nullptr) << c.option;
        AppendBook(d, 1, "a", "abc");
        d4close(d);
        std::string fpt = ReadFile(base + ".fpt");
        EXPECT_EQ(unsigned(std::uint8_t(fpt[6]) << 8 | std::uint8_t(fpt[7])), c.blockSize) << c.option;
        unsigned first = (512 + c.blockSize - 1) / c.blockSize;
        EXPECT_EQ(NextFreeBlock(fpt), first + 1) << c.option;
        EXPECT_EQ(fpt.substr(first * c.blockSize + 8, 3), "abc") << c.option;
    }
}

TEST(XbaseMemo, BinaryAndGeneralFieldsAreMemos) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/m";
    DATA4* d = e.Create(base, {{"BIN", 'B', 10}, {"GEN", 'G', 10}});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4appendStart(d, 0), 0);
    Set(d, "BIN", std::string("\0\1\2", 3));
    Set(d, "GEN", "general");
    ASSERT_EQ(d4append(d), 0);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "BIN"), std::string("\0\1\2", 3));
    EXPECT_EQ(Value(d, "GEN"), "general");
    // Raw assignment to a memo field replaces its content, never its block reference.
    ASSERT_EQ(f4assign(d4field(d, "GEN"), "by assign"), 0);
    EXPECT_EQ(Value(d, "GEN"), "by assign");
    d4close(d);
}
