// Seeks: prefix matches, the soft position after a miss, continuing over duplicates past
// marked records, binary keys, descending tags and the general collation.
#include <gtest/gtest.h>

#include "index_fixture.h"

using namespace ixtest;

namespace {

// NAME C6 over "ABC", "ABCD", "ABCD", "ABD", "B" (records 1 to 5, not in key order).
struct SeekOnNames : ::testing::Test {
    lxdtest::TempDir dir;
    Engine e;
    DATA4* d = nullptr;
    void SetUp() override {
        d = Create(e, dir.str() + "/names", {{"NAME", 'C', 6}, {"N", 'C', 1}},
                   {{"NAME", "NAME"}, {"DESC", "NAME", nullptr, 0, XB_DESCENDING}});
        ASSERT_NE(d, nullptr);
        for (const char* name : {"ABD", "ABCD", "B", "ABC", "ABCD"}) Append(d, {{"NAME", name}});
    }
    void TearDown() override { d4close(d); }
};

} // namespace

TEST_F(SeekOnNames, SeeksMatchPrefixesAndStandOnTheNextKeyAfterAMiss) {
    struct Case {
        const char* tag;
        std::string key;
        int result;
        std::int32_t recNo; // where the handle stands; 0 past the end
    } cases[] = {
        {"NAME", "ABC", XB_OK, 4},          // the exact key before the longer ones
        {"NAME", "ABCD", XB_OK, 2},         // the first of two equal keys
        {"NAME", "AB", XB_OK, 4},           // a prefix finds the first of the longer keys
        {"NAME", "ABC   ", XB_OK, 4},       // padded to the width: exactly ABC
        {"NAME", "ABCA", XB_AFTER, 2},      // not there: the next greater key
        {"NAME", "AA", XB_AFTER, 4},
        {"NAME", "C", XB_EOF, 0},           // after every key: past the end
        {"NAME", "B     and more", XB_OK, 3}, // bytes past the key width do not count
        {"DESC", "ABCD", XB_OK, 5},         // descending: the last record of the key first
        {"DESC", "ABCE", XB_AFTER, 5},      // the next key in descending order
        {"DESC", "0", XB_EOF, 0},           // below every key: past the end of the order
    };
    for (const auto& c : cases) {
        d4tagSelect(d, d4tag(d, c.tag));
        EXPECT_EQ(d4seekN(d, c.key.data(), static_cast<int>(c.key.size())), c.result) << c.tag << " " << c.key;
        EXPECT_EQ(d4recNo(d), c.recNo) << c.tag << " " << c.key;
        EXPECT_EQ(d4eof(d), c.recNo == 0) << c.tag << " " << c.key;
    }
    // The zero-terminated form takes the text's length.
    d4tagSelect(d, d4tag(d, "NAME"));
    EXPECT_EQ(d4seek(d, "ABD"), XB_OK);
    EXPECT_EQ(d4recNo(d), 1);
    // Without a selected tag there is nothing to seek in.
    d4tagSelect(d, nullptr);
    EXPECT_LT(d4seek(d, "ABD"), 0);
}

TEST_F(SeekOnNames, SeekNextWalksEveryMatchPassingOverMarkedRecords) {
    Append(d, {{"NAME", "ABCD"}}); // 6
    Append(d, {{"NAME", "ABCDEF"}}); // 7
    ASSERT_EQ(d4go(d, 5), 0);
    ASSERT_EQ(d4delete(d), 0);
    ASSERT_EQ(d4write(d, 5), 0);
    for (const char* tag : {"NAME", "DESC"}) {
        d4tagSelect(d, d4tag(d, tag));
        // As the table layer walks all values of a key: first match, then the next ones, each
        // time passing over marked records.
        std::vector<std::int32_t> found;
        int rc = d4seek(d, "ABCD");
        while (rc == XB_OK) {
            while (rc == XB_OK && d4deleted(d)) rc = d4seekNext(d, "ABCD");
            if (rc != XB_OK) break;
            found.push_back(d4recNo(d));
            rc = d4seekNext(d, "ABCD");
        }
        EXPECT_NE(rc, XB_OK);
        const std::vector<std::int32_t> expected =
            std::string(tag) == "NAME" ? std::vector<std::int32_t>{2, 6, 7} : std::vector<std::int32_t>{7, 6, 2};
        EXPECT_EQ(found, expected) << tag;
    }
    // From a record whose key does not match, the next seek starts afresh.
    d4tagSelect(d, d4tag(d, "NAME"));
    ASSERT_EQ(d4go(d, 3), 0);
    EXPECT_EQ(d4seekNext(d, "ABC"), XB_OK);
    EXPECT_EQ(d4recNo(d), 4);
}

TEST(SeekTest, BinaryKeysSortNumericallyAndCompoundKeysByTheirFirstPart) {
    lxdtest::TempDir dir;
    Engine e;
    DATA4* d = Create(e, dir.str() + "/tree", {{"ID", 'C', 4}, {"PARENTID", 'C', 4}, {"CHILDNUM", 'C', 4}},
                      {{"ID", "ID", nullptr, XB_UNIQUE}, {"TREE", "PARENTID+CHILDNUM"}});
    ASSERT_NE(d, nullptr);
    const std::uint32_t ids[] = {256, 255, 0x41, 0x61, 1, 0x01000000};
    for (std::uint32_t i = 0; i < 6; ++i)
        Append(d, {{"ID", Be32(ids[i])}, {"PARENTID", Be32(i % 2 ? 258 : 3)}, {"CHILDNUM", Be32(10 - i)}});
    EXPECT_EQ(Walk(d, d4tag(d, "ID")), (std::vector<std::int32_t>{5, 3, 4, 2, 1, 6}));
    d4tagSelect(d, d4tag(d, "ID"));
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d4seekN(d, Be32(ids[i]).data(), 4), XB_OK) << ids[i];
        EXPECT_EQ(d4recNo(d), static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(d4seekN(d, Be32(257).data(), 4), XB_AFTER);
    // PARENTID 3 (records 1, 3, 5) before 258, children in number order within a parent.
    EXPECT_EQ(Walk(d, d4tag(d, "TREE")), (std::vector<std::int32_t>{5, 3, 1, 6, 4, 2}));
    d4tagSelect(d, d4tag(d, "TREE"));
    const std::string parentAndChild = Be32(258) + Be32(7);
    EXPECT_EQ(d4seekN(d, parentAndChild.data(), 8), XB_OK);
    EXPECT_EQ(d4recNo(d), 4);
    EXPECT_EQ(d4seekN(d, Be32(258).data(), 4), XB_OK); // the parent alone: its first child
    EXPECT_EQ(d4recNo(d), 6);
    d4close(d);
}

TEST(SeekTest, GeneralCollationFindsKeysInAnyLetterCase) {
    lxdtest::TempDir dir;
    Engine e;
    e.c4.collatingSequence = XB_COLLATE_GENERAL;
    // As the NAME/VALUE tables are made: UPPER(NAME), general collation; seeks with the name as
    // written, padded to the field's width.
    DATA4* d = Create(e, dir.str() + "/prefs", {{"NAME", 'C', 40}, {"VALUE", 'M', 10}}, {{"NAME", "UPPER(NAME)"}});
    ASSERT_NE(d, nullptr);
    for (const char* name : {"Width", "window\xe9", "Height"}) Append(d, {{"NAME", name}});
    TAG4* tag = d4tag(d, "name");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(t4collation(tag), XB_COLLATE_GENERAL);
    d4tagSelect(d, tag);
    struct Case {
        std::string key;
        std::int32_t recNo;
    } cases[] = {{"width", 1}, {"WIDTH", 1}, {"wIdTh", 1}, {"WINDOW\xc9", 2}, {"Window\xe9", 2}, {"height", 3}};
    for (const auto& c : cases) {
        const std::string padded = Padded(c.key, 40);
        EXPECT_EQ(d4seekN(d, padded.data(), 40), XB_OK) << c.key;
        EXPECT_EQ(d4recNo(d), c.recNo) << c.key;
    }
    EXPECT_EQ(d4seek(d, "wi"), XB_OK); // a prefix in other letter case
    EXPECT_EQ(d4recNo(d), 1);
    d4close(d);
}
