// The owning object map: key order, ownership on duplicates, removal under the cursor.
#include <vector>

#include "LxdDOMap.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

// A record that counts how many of its kind were destroyed.
class CountedDO : public RecordDO {
public:
    explicit CountedDO(DWORD key) { bookID = key; }
    ~CountedDO() override { ++destroyed; }
    static inline int destroyed = 0;
};

std::vector<DWORD> Walk(LxdDOMap& map) {
    std::vector<DWORD> keys;
    for (LxdDO* o = map.GetFirstDO(); o; o = map.GetNextDO()) keys.push_back(static_cast<RecordDO*>(o)->bookID);
    return keys;
}

TEST(ObjectMap, WalksInKeyOrderAndOwnsWhatItTook) {
    CountedDO::destroyed = 0;
    {
        LxdDOMap map;
        EXPECT_EQ(nullptr, map.GetNextDO());
        EXPECT_EQ(nullptr, map.GetFirstDO());
        for (DWORD key : {5u, 2u, 9u}) map.AddDO(key, new CountedDO(key));
        EXPECT_EQ((std::vector<DWORD>{2, 5, 9}), Walk(map));
        EXPECT_EQ(nullptr, map.GetNextDO());

        CountedDO second(55);
        map.AddDO(5, &second);
        LxdDO* found = nullptr;
        ASSERT_TRUE(map.FindDO(5, found));
        EXPECT_EQ(5u, static_cast<RecordDO*>(found)->bookID) << "the first object stays";
        EXPECT_FALSE(map.FindDO(6, found));
        EXPECT_EQ(3, map.GetCount());
        map.RemoveDO(6);
        EXPECT_EQ(3, map.GetCount());
    }
    EXPECT_EQ(4, CountedDO::destroyed) << "three by the map, the refused one by its owner";
}

TEST(ObjectMap, RemovingTheCursorsEntryLetsTheWalkGoOnAndANullEntryStopsIt) {
    LxdDOMap map;
    for (DWORD key : {1u, 2u, 3u}) map.AddDO(key, new CountedDO(key));
    ASSERT_NE(nullptr, map.GetFirstDO());
    map.RemoveDO(2); // the cursor stands on 2
    LxdDO* next = map.GetNextDO();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(3u, static_cast<RecordDO*>(next)->bookID);

    map.AddDO(2, nullptr);
    EXPECT_EQ((std::vector<DWORD>{1}), Walk(map));
    EXPECT_EQ(nullptr, map.GetNextDO()) << "the walk stays at the empty entry";

    map.RemoveAllDOs();
    EXPECT_EQ(0, map.GetCount());
    EXPECT_EQ(nullptr, map.GetNextDO());
}

} // namespace
