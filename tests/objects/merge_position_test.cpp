// Positioning in a merged list: the n-th object of the whole merge by bisecting each supplier,
// the place of an object, the first object at or after a text, and a merge inside a merge (an
// iterating supplier that runs the search itself).
#include <random>

#include "merge_fixture.h"

using namespace mergetest;

namespace {

using Names = std::vector<std::wstring>;

constexpr eDSType kKind = static_cast<eDSType>(5);

// A merged list supplier over fakes with the given names; the fakes stay reachable.
struct Merge {
    explicit Merge(const std::vector<Names>& suppliers) : factory({}), merged(kKind, &factory) {
        for (const Names& names : suppliers) {
            auto* fake = new FakeList(names, LXD_DS_NONE);
            fakes.push_back(fake);
            merged.AddDataSupplier(fake);
        }
    }
    Factory factory;
    LxdDSListDS merged;
    std::vector<FakeList*> fakes; // owned by the merge
};

// Every name of the suppliers in merge order.
Names Sorted(const std::vector<Names>& suppliers) {
    Names all;
    for (const Names& names : suppliers) all.insert(all.end(), names.begin(), names.end());
    std::sort(all.begin(), all.end());
    return all;
}

// Suppliers of uneven sizes whose objects interleave.
std::vector<Names> Uneven() {
    std::vector<Names> suppliers(3);
    for (int i = 1; i <= 20; ++i) suppliers[i % 7 == 0 ? 1 : (i % 3 == 0 ? 2 : 0)].push_back(Numbered(L"n", i));
    return suppliers;
}

TEST(MergePosition, FindByNumberGivesEveryPlaceOfTheMerge) {
    for (const std::vector<Names>& suppliers :
         {std::vector<Names>{{L"a", L"d"}, {L"b", L"e"}, {L"c"}}, Uneven(), std::vector<Names>{{L"x"}}}) {
        Merge m(suppliers);
        const Names all = Sorted(suppliers);
        for (std::size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(all[k], NameOf(m.merged.GetByNumber(std::int32_t(k + 1)))) << k;
            // The walk goes on from there.
            if (k + 1 < all.size()) {
                Item any(L"");
                EXPECT_EQ(all[k + 1], NameOf(m.merged.GetNext(any))) << k;
            }
        }
        EXPECT_EQ(L"", NameOf(m.merged.GetByNumber(std::int32_t(all.size() + 1))));
    }
}

TEST(MergePosition, OneSelfSearchingSupplierIsBisectedFromTheMiddle) {
    Names hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(Numbered(L"o", i));
    Merge m({hundred});
    m.fakes[0]->probes.clear();
    EXPECT_EQ(Numbered(L"o", 37), NameOf(m.merged.GetByNumber(37)));
    ASSERT_FALSE(m.fakes[0]->probes.empty());
    EXPECT_EQ(50, m.fakes[0]->probes.front());
    EXPECT_LT(m.fakes[0]->probes.size(), 16u); // halving, not a walk
}

TEST(MergePosition, TextPlacesTheMergeAtTheFirstObjectNotBeforeIt) {
    struct Case {
        const wchar_t* text;
        bool toLast;
        const wchar_t* found; // empty: null
    } const cases[] = {
        {L"a", false, L"a"}, {L"bb", false, L"c"}, {L"d", false, L"d"},
        {L"zz", false, L""}, {L"zz", true, L"e"}, {L"", false, L"a"},
    };
    for (bool walkedBack : {false, true}) {
        for (const Case& c : cases) {
            Merge m({{L"a", L"d"}, {L"b", L"e"}, {L"c"}});
            if (walkedBack) {
                Item any(L"");
                delete m.merged.GetEnd();
                delete m.merged.GetPrevious(any);
            }
            EXPECT_EQ(c.found, NameOf(m.merged.GetByString(c.text, 0, 0, c.toLast))) << c.text << c.toLast << walkedBack;
        }
    }
}

TEST(MergePosition, ObjectPlacesTheMergeAtItOrTheNextOne) {
    struct Case {
        const wchar_t* object;
        const wchar_t* found;    // empty: null
        const wchar_t* placed;   // with code 7, which falls back to the last object
        DWORD position;          // 1-based place of what was found
    } const cases[] = {{L"a", L"a", L"a", 1}, {L"c", L"c", L"c", 3}, {L"cc", L"d", L"d", 4}, {L"zz", L"", L"e", 5}};
    for (const Case& c : cases) {
        Merge m({{L"a", L"d"}, {L"b", L"e"}, {L"c"}});
        Item object(c.object), any(L"");
        EXPECT_EQ(c.found, NameOf(m.merged.GetByDO(&object, 0, 0))) << c.object;
        EXPECT_EQ(c.placed, NameOf(m.merged.ResultOfLastIteration(LxdListDS::IR_RESTART_AND_PLACE, &object)))
            << c.object;
        EXPECT_EQ(c.position, m.merged.GetPosition()) << c.object;
    }
}

// `count` names spread over `suppliers` lists in an uneven pattern.
std::vector<Names> Spread(int count, int suppliers) {
    std::vector<Names> lists(suppliers);
    for (int i = 1; i <= count; ++i) lists[(i * i + i / 3) % suppliers].push_back(Numbered(L"s", i));
    return lists;
}

TEST(MergePosition, MergesInsideAMergeRunTheirOwnSearch) {
    // Outer merges whose iterating suppliers are merges themselves (as a book's media search
    // result is), beside suppliers the outer merge bisects.
    struct Case {
        std::vector<std::vector<Names>> nested; // one merge per entry
        std::vector<Names> plain;
    };
    const std::vector<Names> big = Spread(60, 5);
    const Case cases[] = {
        {{{{L"a", L"f", L"k"}, {L"c", L"h"}}}, {{L"b", L"d", L"g", L"m"}}},
        {{{big[0], big[1]}, {big[2], big[3]}}, {big[4]}},
    };
    for (const Case& c : cases) {
        Factory factory({});
        LxdDSListDS outer(kKind, &factory);
        std::vector<Names> all;
        for (const std::vector<Names>& merge : c.nested) {
            auto* nested = new LxdDSListDS(kKind, &factory);
            for (const Names& names : merge) {
                nested->AddDataSupplier(new FakeList(names, LXD_DS_NONE));
                all.push_back(names);
            }
            outer.AddDataSupplier(nested);
        }
        for (const Names& names : c.plain) {
            outer.AddDataSupplier(new FakeList(names, LXD_DS_NONE));
            all.push_back(names);
        }
        const Names sorted = Sorted(all);
        for (std::size_t k = 0; k < sorted.size(); ++k)
            EXPECT_EQ(sorted[k], NameOf(outer.GetByNumber(std::int32_t(k + 1)))) << k;
    }
}

TEST(MergePosition, RandomMergesFollowTheSortedOrder) {
    // Seeded random shapes: merges of merges beside plain suppliers; every jump and every step
    // from it agrees with the sorted names.
    std::mt19937 rng(11);
    for (int round = 0; round < 150; ++round) {
        const int count = 1 + int(rng() % 40);
        std::vector<int> nested(rng() % 3);
        int lists = 0;
        for (int& n : nested) lists += n = 1 + int(rng() % 3);
        const int plain = nested.empty() ? 1 + int(rng() % 2) : int(rng() % 3);
        std::vector<Names> all(lists + plain);
        for (int i = 1; i <= count; ++i) all[rng() % all.size()].push_back(Numbered(L"r", i));
        Factory factory({});
        LxdDSListDS outer(kKind, &factory);
        std::size_t at = 0;
        for (int n : nested) {
            auto* merge = new LxdDSListDS(kKind, &factory);
            for (int j = 0; j < n; ++j) merge->AddDataSupplier(new FakeList(all[at++], LXD_DS_NONE));
            outer.AddDataSupplier(merge);
        }
        while (at < all.size()) outer.AddDataSupplier(new FakeList(all[at++], LXD_DS_NONE));
        Item any(L"");
        for (int probe = 0; probe < 4; ++probe) {
            // Just before, on or just after name j.
            const int j = int(rng() % (count + 2));
            const bool after = rng() % 2;
            const std::wstring text = Numbered(L"r", j) + (after ? L"x" : L"");
            const int first = std::max(j + (after ? 1 : 0), 1);
            const std::wstring expected = first <= count ? Numbered(L"r", first) : L"";
            Item object(text);
            ASSERT_EQ(expected, NameOf(outer.GetByDO(&object, 0, 0))) << round << " " << j;
            ASSERT_EQ(expected, NameOf(outer.GetByString(text, 0, 0, false))) << round << " " << j;
        }
        for (int k = 1; k <= count; ++k) {
            ASSERT_EQ(Numbered(L"r", k), NameOf(outer.GetByNumber(k))) << round << " " << k;
            const int next = k < count ? k + 1 : k;
            if (k < count) {
                ASSERT_EQ(Numbered(L"r", next), NameOf(outer.GetNext(any))) << round << " " << k;
            }
            // One step back from the object delivered last.
            ASSERT_EQ(next > 1 ? Numbered(L"r", next - 1) : L"", NameOf(outer.GetPrevious(any))) << round << " " << k;
        }
    }
}

} // namespace
