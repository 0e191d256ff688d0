// The B+tree of a tag: inserts, removals, searches, ranks, bulk builds and structural checks,
// compared against an ordered set.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/xbase/src/cdx_build.h"
#include "platform/xbase/src/cdx_check.h"
#include "platform/xbase/src/cdx_tree.h"
#include "test_support.h"

using namespace xbase_internal::cdx;

namespace {

using Model = std::set<std::pair<std::string, std::uint32_t>>;

TagLayout Layout(const std::string& name, bool unique = false) {
    TagLayout s;
    s.name = name;
    s.header.options = static_cast<std::uint8_t>(kOptCompact | kOptCompound | (unique ? kOptUnique : 0));
    s.header.expression = name;
    return s;
}

// A new index file holding one tag with the given keys.
std::unique_ptr<File> NewIndex(const std::string& path, KeyList keys, bool unique = false) {
    std::string error;
    auto file = File::OpenForCreate(path, error);
    EXPECT_TRUE(file) << error;
    std::vector<std::uint32_t> offsets;
    SortKeys(keys, unique);
    EXPECT_EQ(WriteIndex(*file, {Layout("T", unique)}, {keys}, offsets), kOk) << file->Error();
    EXPECT_EQ(offsets.size(), 1u);
    return file;
}

KeyList Empty(std::uint16_t keyLength) {
    KeyList k;
    k.keyLength = keyLength;
    return k;
}

std::string Pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// A walk by descents from the root, or with a cursor stepping along the leaves.
Model Forward(Tree& tree, bool withCursor = false) {
    Model m;
    Entry e;
    Cursor c;
    Cursor* cursor = withCursor ? &c : nullptr;
    int rc = tree.First(e, cursor);
    while (rc == kOk) {
        m.emplace(e.key, e.recNo);
        Entry next;
        rc = tree.After(e, next, cursor);
        e = next;
    }
    EXPECT_EQ(rc, kEnd);
    return m;
}

std::vector<std::pair<std::string, std::uint32_t>> Backward(Tree& tree, bool withCursor = false) {
    std::vector<std::pair<std::string, std::uint32_t>> v;
    Entry e;
    Cursor c;
    Cursor* cursor = withCursor ? &c : nullptr;
    int rc = tree.Last(e, cursor);
    while (rc == kOk) {
        v.emplace_back(e.key, e.recNo);
        Entry prev;
        rc = tree.Before(e, prev, cursor);
        e = prev;
    }
    EXPECT_EQ(rc, kEnd);
    return v;
}

void ExpectMatches(File& file, Tree& tree, const Model& model) {
    std::vector<TagCheck> checks;
    ASSERT_EQ(CheckIndex(file, &checks), kOk) << file.Error();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].entries, model.size());
    for (bool withCursor : {false, true}) {
        EXPECT_EQ(Forward(tree, withCursor), model);
        const auto back = Backward(tree, withCursor);
        EXPECT_TRUE(std::equal(back.begin(), back.end(), model.rbegin(), model.rend()));
    }
    std::uint32_t count = 0;
    ASSERT_EQ(tree.Count(count), kOk);
    EXPECT_EQ(count, model.size());
    std::uint32_t rank = 0;
    for (const auto& [key, rec] : model) {
        Entry at{key, rec}, selected;
        std::uint32_t r = 0;
        ASSERT_EQ(tree.Rank(at, r), kOk);
        ASSERT_EQ(r, rank);
        ASSERT_EQ(tree.Select(rank, selected), kOk);
        ASSERT_EQ(selected.key, key);
        ASSERT_EQ(selected.recNo, rec);
        ++rank;
    }
    Entry beyond;
    EXPECT_EQ(tree.Select(rank, beyond), kEnd);
}

std::uint32_t FileNodes(const std::string& path) {
    return static_cast<std::uint32_t>(std::filesystem::file_size(path) / kNodeSize);
}

} // namespace

TEST(CdxTreeTest, RandomInsertsAndRemovalsKeepTheTreeSoundAndOrdered) {
    for (std::uint16_t keyLength : {4, 10, 80}) {
        SCOPED_TRACE("key length " + std::to_string(keyLength));
        lxdtest::TempDir dir;
        auto file = NewIndex(dir.str() + "/t.cdx", Empty(keyLength));
        Tree tree(*file, kHeaderSize);
        std::mt19937 rng(keyLength);
        Model model;
        auto randomKey = [&] {
            // Few distinct leading bytes give duplicates and shared prefixes; blanks at the end.
            std::string k(std::uniform_int_distribution<std::size_t>(0, keyLength)(rng), ' ');
            for (char& c : k) c = static_cast<char>("AB \x01\xff"[rng() % 5]);
            return Pad(k, keyLength);
        };
        std::uint32_t recNo = 0;
        for (int round = 0; round < 6; ++round) {
            for (int i = 0; i < 700; ++i) {
                const std::string key = randomKey();
                ASSERT_EQ(tree.Insert(key, ++recNo, false), kOk) << file->Error();
                model.emplace(key, recNo);
            }
            for (int i = 0; i < 400 && !model.empty(); ++i) {
                auto it = model.begin();
                std::advance(it, rng() % model.size());
                ASSERT_EQ(tree.Remove(it->first, it->second), kOk) << file->Error();
                model.erase(it);
            }
            EXPECT_EQ(tree.Remove(Pad("nothing", keyLength), 1), kNotFound);
            ExpectMatches(*file, tree, model);
        }
        // Emptied completely, the tree is one empty root leaf and keeps working.
        for (const auto& [key, rec] : model) ASSERT_EQ(tree.Remove(key, rec), kOk) << file->Error();
        model.clear();
        ExpectMatches(*file, tree, model);
        Entry e;
        EXPECT_EQ(tree.First(e), kEnd);
        EXPECT_EQ(tree.Last(e), kEnd);
        ASSERT_EQ(tree.Insert(Pad("A", keyLength), 1, false), kOk);
        ExpectMatches(*file, tree, {{Pad("A", keyLength), 1}});
    }
}

// Inserts change cached nodes in place unless a cursor still stands on them: a cursor's leaf
// stays as it was read, and a fresh handle reads from the file what this one has cached.
TEST(CdxTreeTest, NodesChangedInPlaceMatchTheFileAndSpareCursors) {
    lxdtest::TempDir dir;
    const std::string path = dir.str() + "/t.cdx";
    auto file = NewIndex(path, Empty(10));
    Tree tree(*file, kHeaderSize);
    std::mt19937 rng(5);
    Model model;
    std::uint32_t recNo = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 600; ++i) {
            const std::string key = Pad(std::to_string(rng() % 5000), 10);
            ASSERT_EQ(tree.Insert(key, ++recNo, false), kOk) << file->Error();
            model.emplace(key, recNo);
        }
        // A cursor on an entry; inserts next to it; the cursor's node is the one it read.
        Cursor cursor;
        Entry at;
        ASSERT_EQ(tree.FirstNotBelow(Pad("2", 10), at, &cursor), kOk);
        ASSERT_TRUE(cursor.node);
        const NodePtr held = cursor.node;
        const std::string before = held->keys;
        for (std::uint32_t k = 0; k < 3; ++k) {
            ASSERT_EQ(tree.Insert(at.key, ++recNo, false), kOk) << file->Error();
            model.emplace(at.key, recNo);
        }
        EXPECT_EQ(held->keys, before);
        Entry next;
        ASSERT_EQ(tree.After(at, next, &cursor), kOk);
        auto it = model.upper_bound({at.key, at.recNo});
        ASSERT_NE(it, model.end());
        EXPECT_EQ(std::make_pair(next.key, next.recNo), *it);

        std::string error;
        auto fresh = File::Open(path, true, error);
        ASSERT_TRUE(fresh) << error;
        Tree other(*fresh, kHeaderSize);
        EXPECT_EQ(Forward(other), model);
        EXPECT_EQ(Forward(tree, true), model);
    }
}

TEST(CdxTreeTest, FreedNodesAreReused) {
    lxdtest::TempDir dir;
    const std::string path = dir.str() + "/t.cdx";
    auto file = NewIndex(path, Empty(20));
    Tree tree(*file, kHeaderSize);
    auto fill = [&] {
        for (std::uint32_t i = 1; i <= 3000; ++i) ASSERT_EQ(tree.Insert(Pad(std::to_string(i * 7919 % 3001), 20), i, false), kOk);
    };
    fill();
    const std::uint32_t nodes = FileNodes(path);
    for (std::uint32_t i = 1; i <= 3000; ++i) ASSERT_EQ(tree.Remove(Pad(std::to_string(i * 7919 % 3001), 20), i), kOk);
    fill();
    EXPECT_LE(FileNodes(path), nodes + 1);
    ASSERT_EQ(CheckIndex(*file), kOk) << file->Error();
}

TEST(CdxTreeTest, RisingKeysFillNodesLikeABulkBuild) {
    lxdtest::TempDir dir;
    KeyList keys = Empty(4);
    auto file = NewIndex(dir.str() + "/rising.cdx", Empty(4));
    Tree tree(*file, kHeaderSize);
    for (std::uint32_t i = 1; i <= 20000; ++i) {
        const char key[4] = {char(i >> 24), char(i >> 16), char(i >> 8), char(i)};
        ASSERT_EQ(tree.Insert(std::string(key, 4), i, false), kOk);
        keys.Add(key, i);
    }
    ASSERT_EQ(CheckIndex(*file), kOk) << file->Error();
    auto bulk = NewIndex(dir.str() + "/bulk.cdx", keys);
    EXPECT_LE(FileNodes(dir.str() + "/rising.cdx"), FileNodes(dir.str() + "/bulk.cdx") * 11 / 10);
    Tree bulkTree(*bulk, kHeaderSize);
    EXPECT_EQ(Forward(bulkTree), Forward(tree));
}

TEST(CdxTreeTest, BulkBuildsSortAndKeepTheFirstRecordOfAUniqueKey) {
    lxdtest::TempDir dir;
    KeyList keys = Empty(6);
    Model all, firsts;
    std::mt19937 rng(5);
    for (std::uint32_t rec = 1; rec <= 5000; ++rec) {
        const std::string key = Pad(std::to_string(rng() % 1500), 6);
        keys.Add(key.data(), rec);
        all.emplace(key, rec);
        if (std::none_of(firsts.begin(), firsts.end(), [&](const auto& e) { return e.first == key; }))
            firsts.emplace(key, rec);
    }
    for (bool unique : {false, true}) {
        auto file = NewIndex(dir.str() + "/b" + std::to_string(unique) + ".cdx", keys, unique);
        Tree tree(*file, kHeaderSize);
        ExpectMatches(*file, tree, unique ? firsts : all);
        // A unique tag refuses a second record of a key and takes a new key.
        const std::string taken = firsts.begin()->first;
        EXPECT_EQ(tree.Insert(taken, 9999, unique), unique ? kDuplicate : kOk);
        EXPECT_EQ(tree.Insert(Pad("new", 6), 9999, unique), kOk);
    }
}

TEST(CdxTreeTest, PrefixSearchesFindTheFirstAndLastMatches) {
    lxdtest::TempDir dir;
    KeyList keys = Empty(6);
    const std::vector<std::pair<std::string, std::uint32_t>> entries = {
        {"ABC", 4}, {"ABCD", 2}, {"ABCD", 3}, {"ABD", 1}, {"B", 5}};
    for (const auto& [k, r] : entries) keys.Add(Pad(k, 6).data(), r);
    auto file = NewIndex(dir.str() + "/p.cdx", keys);
    Tree tree(*file, kHeaderSize);
    struct Case {
        std::string prefix;
        int firstRc;
        std::uint32_t firstRec; // first entry not below the prefix
        int lastRc;
        std::uint32_t lastRec;  // last entry not above it
    } cases[] = {
        {"ABC", kOk, 4, kOk, 3},
        {"ABCD", kOk, 2, kOk, 3},
        {"AB", kOk, 4, kOk, 1},
        {"A", kOk, 4, kOk, 1},
        {"ABCA", kOk, 2, kOk, 4},
        {"AA", kOk, 4, kEnd, 0},
        {"C", kEnd, 0, kOk, 5},
        {"", kOk, 4, kOk, 5},
        {"ABD      and longer than the key", kOk, 1, kOk, 1},
    };
    for (const auto& c : cases) {
        Entry e;
        EXPECT_EQ(tree.FirstNotBelow(c.prefix, e), c.firstRc) << c.prefix;
        if (c.firstRc == kOk) {
            EXPECT_EQ(e.recNo, c.firstRec) << c.prefix;
        }
        EXPECT_EQ(tree.LastNotAbove(c.prefix, e), c.lastRc) << c.prefix;
        if (c.lastRc == kOk) {
            EXPECT_EQ(e.recNo, c.lastRec) << c.prefix;
        }
    }
}

TEST(CdxTreeTest, AnotherHandleSeesWritesAtOnce) {
    lxdtest::TempDir dir;
    const std::string path = dir.str() + "/shared.cdx";
    auto writer = NewIndex(path, Empty(8));
    std::string error;
    auto reader = File::Open(path, true, error);
    ASSERT_TRUE(reader) << error;
    Tree w(*writer, kHeaderSize), r(*reader, kHeaderSize);
    Model model;
    for (std::uint32_t i = 1; i <= 2000; ++i) {
        ASSERT_EQ(w.Insert(Pad(std::to_string(i % 97), 8), i, false), kOk);
        model.emplace(Pad(std::to_string(i % 97), 8), i);
        if (i % 500 == 0) {
            EXPECT_EQ(Forward(r), model);
        }
    }
    EXPECT_EQ(r.Insert(Pad("x", 8), 1, false), kReadOnly);
    // A rebuild by the writer is seen too.
    KeyList keys = Empty(8);
    keys.Add(Pad("only", 8).data(), 1);
    std::vector<std::uint32_t> offsets;
    ASSERT_EQ(WriteIndex(*writer, {Layout("T")}, {keys}, offsets), kOk);
    EXPECT_EQ(Forward(r), (Model{{Pad("only", 8), 1}}));
}

TEST(CdxTreeTest, DamagedTreesGiveErrorsAndNeverLoop) {
    lxdtest::TempDir dir;
    KeyList keys = Empty(10);
    for (std::uint32_t i = 1; i <= 3000; ++i) keys.Add(Pad(std::to_string(100000 + i), 10).data(), i);
    const std::string good = dir.str() + "/good.cdx";
    std::uint32_t root = 0;
    {
        auto file = NewIndex(good, keys);
        Header h;
        ASSERT_EQ(file->Read([&] { return file->ReadHeader(kHeaderSize, h); }), kOk);
        root = h.root;
    }
    auto patch = [&](const std::string& path, std::uint32_t at, std::vector<std::uint8_t> bytes) {
        std::filesystem::copy_file(good, path, std::filesystem::copy_options::overwrite_existing);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    };
    auto le = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    };
    auto be = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    };
    struct Case {
        const char* what;
        std::uint32_t at;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        // the root's first child pointer points back at the root
        {"cycle", root + kInteriorHeaderSize + 10 + 4, be(root)},
        {"child outside the file", root + kInteriorHeaderSize + 10 + 4, be(0x7FFFF000)},
        {"unaligned child", root + kInteriorHeaderSize + 10 + 4, be(root + 3)},
        {"root outside the file", kHeaderSize, le(0x10000000)},
        {"root is a header", kHeaderSize, le(0)},
        {"node attributes", root, {0x07, 0x00}},
        // the first leaf (right after the two headers) names itself as its right sibling
        {"sibling loop", 2 * kHeaderSize + 8, le(2 * kHeaderSize)},
        {"interior key count", root + 2, {0xFF, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.str() + "/bad.cdx";
        patch(path, c.at, c.bytes);
        std::string error;
        auto file = File::Open(path, false, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(CheckIndex(*file), kDamaged);
        EXPECT_FALSE(file->Error().empty());
        // Every operation ends, with an error or a result; a walk ends too.
        Tree tree(*file, kHeaderSize);
        Entry e;
        std::uint32_t n = 0;
        tree.First(e);
        tree.Last(e);
        tree.Count(n);
        tree.Select(10, e);
        tree.Insert(Pad("100500", 10), 9000, false);
        tree.Remove(Pad("100007", 10), 7);
        for (bool forward : {true, false}) {
            Cursor cursor;
            int steps = 0, rc = forward ? tree.First(e, &cursor) : tree.Last(e, &cursor);
            while (rc == kOk && steps++ < 10000) {
                Entry next;
                rc = forward ? tree.After(e, next, &cursor) : tree.Before(e, next, &cursor);
                e = next;
            }
            EXPECT_LT(steps, 10000);
        }
    }
}
