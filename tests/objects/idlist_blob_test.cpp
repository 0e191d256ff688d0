// The packed id list: its blob form, unique adds, removal, walking, growth, damaged blobs and
// lists too long for a 16-bit cursor.
#include <gtest/gtest.h>

#include <vector>

#include "LxdIdList.h"

namespace {

std::vector<BYTE> Blob(const LxdIdList& list) {
    std::vector<BYTE> out(list.GetByteCount());
    list.CopyTo(out.data());
    return out;
}

std::vector<DWORD> Walk(LxdIdList& list) {
    std::vector<DWORD> ids;
    for (DWORD id = list.GetFirst(); id != 0; id = list.GetNext()) ids.push_back(id);
    return ids;
}

LxdIdList Empty(DWORD capacity = 0, DWORD grow = 4) {
    LxdIdList list;
    list.SetBuffer(nullptr, 0, capacity, grow);
    return list;
}

} // namespace

TEST(IdListBlob, IsLittleEndianWithoutHeader) {
    LxdIdList list = Empty();
    list.Add(0x01020304u);
    list.Add(0x80000007u);
    EXPECT_EQ((std::vector<BYTE>{0x04, 0x03, 0x02, 0x01, 0x07, 0x00, 0x00, 0x80}), Blob(list));

    LxdIdList loaded;
    const std::vector<BYTE> blob = Blob(list);
    loaded.SetBuffer(blob.data(), DWORD(blob.size()), 0, 4);
    EXPECT_EQ((std::vector<DWORD>{0x01020304u, 0x80000007u}), Walk(loaded));
}

TEST(IdListBlob, AddIsUniqueAndRemoveClosesTheGap) {
    LxdIdList list = Empty();
    for (DWORD id : {10u, 20u, 30u}) EXPECT_TRUE(list.Add(id));
    const std::vector<BYTE> before = Blob(list);
    EXPECT_TRUE(list.Add(20u));
    EXPECT_TRUE(list.Add(0u)); // 0 marks the end of a walk, never an id
    EXPECT_EQ(before, Blob(list));

    EXPECT_TRUE(list.Remove(20u));
    EXPECT_EQ(8u, list.GetByteCount());
    EXPECT_EQ((std::vector<DWORD>{10u, 30u}), Walk(list));
    EXPECT_FALSE(list.Remove(20u));
    EXPECT_FALSE(list.Remove(0u));
    EXPECT_EQ((std::vector<DWORD>{10u, 30u}), Walk(list));

    list.Add(40u); // appended after the survivors, also after a shrink to the exact size
    EXPECT_EQ((std::vector<DWORD>{10u, 30u, 40u}), Walk(list));
}

TEST(IdListBlob, WalkAndFindOnEmptyAndFullLists) {
    LxdIdList list = Empty();
    EXPECT_EQ(0u, list.GetFirst());
    EXPECT_EQ(0u, list.GetNext());
    EXPECT_TRUE(list.Find(0));
    EXPECT_FALSE(list.Find(5));

    LxdIdList grown = Empty(4, 4); // room for one id, grows by one
    for (DWORD id = 1; id <= 5; ++id) grown.Add(id);
    EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 4, 5}), Walk(grown));
    EXPECT_EQ(0u, grown.GetNext()); // stays at the end
    EXPECT_TRUE(grown.Find(3));
    EXPECT_EQ(4u, grown.GetNext()); // the cursor stood on the id found
}

TEST(IdListBlob, DamagedBlobIgnoresTrailingPartialId) {
    const BYTE blob[] = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9, 9};
    struct Case {
        DWORD length;
        std::vector<DWORD> ids;
    } const cases[] = {{11, {1, 2}}, {9, {1, 2}}, {8, {1, 2}}, {3, {}}, {0, {}}};
    for (const Case& c : cases) {
        LxdIdList list;
        list.SetBuffer(blob, c.length, 0, 4);
        EXPECT_EQ(c.ids, Walk(list)) << c.length;
        EXPECT_EQ(4 * c.ids.size(), list.GetByteCount()) << c.length;
        list.Add(7); // stays aligned after the repair
        std::vector<DWORD> expected = c.ids;
        expected.push_back(7);
        EXPECT_EQ(expected, Walk(list)) << c.length;
    }
}

TEST(IdListBlob, AllOnesLengthLeavesTheListAlone) {
    LxdIdList list = Empty();
    list.Add(3);
    list.SetBuffer(nullptr, 0xFFFFFFFFu, 0, 4);
    EXPECT_EQ((std::vector<DWORD>{3}), Walk(list));
}

TEST(IdListBlob, MoreThan65535IdsStillEnd) {
    const DWORD n = 70000;
    std::vector<BYTE> blob(4 * n);
    for (DWORD i = 0; i < n; ++i)
        for (int b = 0; b < 4; ++b) blob[4 * i + b] = BYTE((i + 1) >> (8 * b));
    LxdIdList list;
    list.SetBuffer(blob.data(), DWORD(blob.size()), 0, 4000);
    EXPECT_TRUE(list.Find(n));
    EXPECT_EQ(0u, list.GetNext());
    EXPECT_FALSE(list.Find(n + 1));
    EXPECT_TRUE(list.Add(n)); // the duplicate test reaches the end of the list
    EXPECT_EQ(4 * n, list.GetByteCount());
    EXPECT_TRUE(list.Remove(66000));
    EXPECT_FALSE(list.Find(66000));
    EXPECT_TRUE(list.Find(66001));
}
