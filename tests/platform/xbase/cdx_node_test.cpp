// The 512-byte node codec and the 1024-byte header codec of the compound index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/xbase/src/cdx_format.h"

using namespace xbase_internal::cdx;

namespace {

Node MakeNode(bool leaf, std::uint16_t keyLength, const std::vector<std::pair<std::string, std::uint32_t>>& entries) {
    Node n;
    n.attributes = leaf ? kAttrLeaf : 0;
    n.keyLength = keyLength;
    n.left = 0x1200;
    n.right = kNone;
    std::uint32_t child = 0x400;
    for (const auto& [k, r] : entries) {
        std::string key = k;
        key.resize(keyLength, ' ');
        n.Insert(n.Size(), key, r, child += 0x200);
    }
    return n;
}

struct Counts {
    std::uint32_t recNo, dup, trail;
};

// The packed record number, duplicate and trailing counts of leaf entry i of an encoded page.
Counts EntryCounts(const std::uint8_t* page, std::size_t i) {
    const unsigned recBits = page[20], dupBits = page[21], bytes = page[23];
    std::uint64_t v = 0;
    for (unsigned b = 0; b < bytes; ++b) v |= std::uint64_t(page[kLeafHeaderSize + i * bytes + b]) << (8 * b);
    return {static_cast<std::uint32_t>(v & GetLE32(page + 14)), static_cast<unsigned>((v >> recBits) & page[18]),
            static_cast<unsigned>((v >> (recBits + dupBits)) & page[19])};
}

void ExpectSame(const Node& a, const Node& b) {
    EXPECT_EQ(a.attributes, b.attributes);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.recNos, b.recNos);
    EXPECT_EQ(a.children, b.children);
}

} // namespace

TEST(CdxNodeTest, NodesRoundTripThroughTheirBytes) {
    struct Case {
        const char* what;
        bool leaf;
        std::uint16_t keyLength;
        std::vector<std::pair<std::string, std::uint32_t>> entries;
    } cases[] = {
        {"empty leaf", true, 4, {}},
        {"binary keys", true, 4, {{std::string("\x00\x00\x00\x01", 4), 1}, {std::string("\x00\x00\x01\x00", 4), 2}, {"\xff\xff\xff\xff", 3}}},
        {"shared prefixes and blanks", true, 10, {{"ABC", 7}, {"ABCD", 3}, {"ABCD", 9}, {"ABD  X", 1}, {"", 4}}},
        {"all blank keys", true, 6, {{"", 1}, {"", 2}}},
        {"record numbers wider than 3 bytes", true, 40, {{"A", 0x00FFFFFF}, {"B", 0x7FFFFFFF}, {"C", 0xFFFFFFFF}}},
        {"longest keys", true, kMaxKeyLength, {{std::string(kMaxKeyLength, 'x'), 5}}},
        {"interior", false, 10, {{"ABC", 7}, {"XYZ", 1}, {"ZZZZZZZZZZ", 0xFFFFFFFF}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Node node = MakeNode(c.leaf, c.keyLength, c.entries);
        std::uint8_t page[kNodeSize];
        ASSERT_TRUE(EncodeNode(node, page));
        Node back;
        std::string error;
        ASSERT_TRUE(DecodeNode(page, c.keyLength, back, error)) << error;
        ExpectSame(node, back);
        EXPECT_EQ(GetLE16(page + 2), c.entries.size());
        if (c.leaf) {
            // The masks agree with their bit counts, and the bit fields fit the entry bytes.
            const unsigned recBits = page[20], dupBits = page[21], trailBits = page[22];
            EXPECT_EQ(GetLE32(page + 14), recBits >= 32 ? 0xFFFFFFFFu : (1u << recBits) - 1);
            EXPECT_EQ(page[18], (1u << dupBits) - 1);
            EXPECT_EQ(page[19], (1u << trailBits) - 1);
            EXPECT_LE(recBits + dupBits + trailBits, page[23] * 8u);
            EXPECT_EQ(LeafBytes(node, 0, node.Size()) + GetLE16(page + 12), kNodeSize - kLeafHeaderSize);
        }
    }
}

TEST(CdxNodeTest, LeafKeysAreStoredFromTheEndWithoutSharedAndTrailingBytes) {
    const Node node = MakeNode(true, 8, {{"ABCD", 1}, {"ABCE  X", 2}});
    std::uint8_t page[kNodeSize];
    ASSERT_TRUE(EncodeNode(node, page));
    // First key "ABCD" without its 4 blanks ends the node; the second stores "E  X" after the
    // shared "ABC", just before it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(page + kNodeSize - 4), 4), "ABCD");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(page + kNodeSize - 8), 4), "E  X");
    const unsigned recBits = page[20], dupBits = page[21], bytes = page[23];
    std::uint64_t second = 0;
    for (unsigned b = 0; b < bytes; ++b) second |= std::uint64_t(page[kLeafHeaderSize + bytes + b]) << (8 * b);
    EXPECT_EQ(second & GetLE32(page + 14), 2u);
    EXPECT_EQ((second >> recBits) & page[18], 3u);             // duplicate bytes
    EXPECT_EQ((second >> (recBits + dupBits)) & page[19], 1u); // trailing blanks
}

// The shared prefix never takes a byte that is a trailing blank of either key, whether the
// counts are kept as entries change, counted at encoding, or counted by the bulk builder.
TEST(CdxNodeTest, SharedBytesStopBeforeEitherKeysTrailingBlanks) {
    struct Case {
        const char* previous;
        const char* key;
        unsigned dup, trail;
    } cases[] = {
        {"AB", "AB C", 2, 6},       // not 3: the blank after "AB" is one of its trailing blanks
        {"AB C", "AB", 2, 8},
        {"AB", "AB", 2, 8},         // equal keys share their text only
        {"AB  X", "AB  Y", 4, 5},   // blanks inside both keys are shared
        {"ABCD", "ABCE  X", 3, 3},
        {"", "", 0, 10},
        {"", "A", 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.previous) + " | " + c.key);
        const Node kept = MakeNode(true, 10, {{c.previous, 1}, {c.key, 2}});
        Node uncounted = kept;
        uncounted.dups.clear();
        uncounted.trails.clear();
        for (const Node* node : {&kept, static_cast<const Node*>(&uncounted)}) {
            std::uint8_t page[kNodeSize];
            ASSERT_TRUE(EncodeNode(*node, page));
            const Counts second = EntryCounts(page, 1);
            EXPECT_EQ(second.recNo, 2u);
            EXPECT_EQ(second.dup, c.dup);
            EXPECT_EQ(second.trail, c.trail);
            EXPECT_EQ(LeafBytes(kept, 0, 2) + GetLE16(page + 12), kNodeSize - kLeafHeaderSize);
        }
        EXPECT_EQ(StoredKeyBytes(kept.Key(0), kept.Key(1)), 10 - c.dup - c.trail);
    }
}

// Leaves whose counts reach into the previous key's blanks (as older files of ours have them)
// still read right, and are written back with the counts other readers need.
TEST(CdxNodeTest, CountsReachingIntoBlanksAreReadAndWrittenBackCapped) {
    const Node node = MakeNode(true, 10, {{"AB", 1}, {"AB C", 2}});
    std::uint8_t page[kNodeSize];
    ASSERT_TRUE(EncodeNode(node, page));
    // Stored: "AB" at the end, " C" before it. Counting the blank as shared leaves "C" alone.
    ASSERT_EQ(std::string(reinterpret_cast<char*>(page + kNodeSize - 4), 4), " CAB");
    const unsigned recBits = page[20], bytes = page[23];
    std::uint8_t* second = page + kLeafHeaderSize + bytes;
    std::uint64_t v = 0;
    for (unsigned b = 0; b < bytes; ++b) v |= std::uint64_t(second[b]) << (8 * b);
    v += std::uint64_t(1) << recBits; // duplicate count 2 -> 3
    for (unsigned b = 0; b < bytes; ++b) second[b] = static_cast<std::uint8_t>(v >> (8 * b));
    ASSERT_EQ(EntryCounts(page, 1).dup, 3u);

    Node back;
    std::string error;
    ASSERT_TRUE(DecodeNode(page, 10, back, error)) << error;
    EXPECT_EQ(back.keys, node.keys);
    std::uint8_t again[kNodeSize];
    ASSERT_TRUE(EncodeNode(back, again));
    EXPECT_EQ(EntryCounts(again, 1).dup, 2u);
    std::uint8_t fresh[kNodeSize];
    ASSERT_TRUE(EncodeNode(node, fresh));
    EXPECT_EQ(std::memcmp(again, fresh, kNodeSize), 0);
}

TEST(CdxNodeTest, OverfullNodesAreNotEncoded) {
    std::vector<std::pair<std::string, std::uint32_t>> many;
    for (int i = 0; i < 200; ++i) many.push_back({std::to_string(100000 + i * 7919), static_cast<std::uint32_t>(i)});
    std::uint8_t page[kNodeSize];
    EXPECT_FALSE(EncodeNode(MakeNode(true, 10, many), page));
    EXPECT_FALSE(EncodeNode(MakeNode(false, 10, many), page));
    EXPECT_EQ(InteriorCapacity(10), 27u);
    EXPECT_EQ(InteriorCapacity(kMaxKeyLength), 2u);
}

TEST(CdxNodeTest, DamagedNodesAreRefused) {
    const Node node = MakeNode(true, 10, {{"ABC", 1}, {"ABD", 2}, {"XYZ", 3}});
    std::uint8_t good[kNodeSize];
    ASSERT_TRUE(EncodeNode(node, good));
    struct Case {
        const char* what;
        void (*damage)(std::uint8_t*);
    } cases[] = {
        {"attributes", [](std::uint8_t* p) { p[0] = 9; }},
        {"key count past the node", [](std::uint8_t* p) { PutLE16(p + 2, 400); }},
        {"entry bytes", [](std::uint8_t* p) { p[23] = 0; }},
        {"bit counts past the entry", [](std::uint8_t* p) { p[20] = 30; }},
        {"duplicate count on the first key", [](std::uint8_t* p) { p[kLeafHeaderSize + 2] |= 0x01; }},
        {"keys past the entries", [](std::uint8_t* p) { PutLE16(p + 2, 120); }},
    };
    for (const auto& c : cases) {
        std::uint8_t page[kNodeSize];
        std::memcpy(page, good, sizeof page);
        c.damage(page);
        Node out;
        std::string error;
        EXPECT_FALSE(DecodeNode(page, 10, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    Node out;
    std::string error;
    EXPECT_FALSE(DecodeNode(good, 0, out, error));
    EXPECT_FALSE(DecodeNode(good, kMaxKeyLength + 1, out, error));
}

TEST(CdxNodeTest, HeadersKeepExpressionsOptionsAndCollation) {
    Header h;
    h.root = 0x1600;
    h.freeList = 0x2000;
    h.counter = 77;
    h.keyLength = 44;
    h.options = kOptCompact | kOptCompound | kOptUnique | kOptFilter;
    h.descending = true;
    h.collation = Collation::General;
    h.expression = "UPPER(NAMESORT + AUTHOR)";
    h.filter = ".NOT. DELETED()";
    std::uint8_t page[kHeaderSize];
    EncodeHeader(h, page);
    EXPECT_EQ(GetLE16(page + 510), h.expression.size() + 1);
    EXPECT_EQ(GetLE16(page + 506), h.filter.size() + 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(page + 512)), h.expression);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(page + 512 + h.expression.size() + 1)), h.filter);
    EXPECT_EQ(GetLE16(page + 502), 1);
    Header back;
    std::string error;
    ASSERT_TRUE(DecodeHeader(page, back, error)) << error;
    EXPECT_EQ(back.root, h.root);
    EXPECT_EQ(back.freeList, h.freeList);
    EXPECT_EQ(back.counter, h.counter);
    EXPECT_EQ(back.keyLength, h.keyLength);
    EXPECT_EQ(back.options, h.options);
    EXPECT_TRUE(back.descending);
    EXPECT_EQ(back.collation, Collation::General);
    EXPECT_EQ(back.expression, h.expression);
    EXPECT_EQ(back.filter, h.filter);

    // A header without our collation field reads as machine order.
    std::memset(page + 480, 0, 16);
    ASSERT_TRUE(DecodeHeader(page, back, error));
    EXPECT_EQ(back.collation, Collation::Machine);
    // Not compact, or expressions longer than the pool: refused.
    page[14] = 0;
    EXPECT_FALSE(DecodeHeader(page, back, error));
    page[14] = kOptCompact;
    PutLE16(page + 510, 600);
    EXPECT_FALSE(DecodeHeader(page, back, error));
}
