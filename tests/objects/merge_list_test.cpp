// Merging the suppliers of several books: order in both directions, duplicates, the cap of hits,
// which books and binder imports take part, suppliers that bring nothing, and the list supplier
// over added suppliers.
#include "merge_fixture.h"

using namespace mergetest;

namespace {

using Names = std::vector<std::wstring>;

constexpr eDSType kKind = static_cast<eDSType>(5);

Names Forward(LxdSuppliersList& list) {
    list.Reset(true);
    list.SortList();
    std::int32_t k = 0;
    return Walk([&] { return list.GetNextDO(k++); });
}

Names Backward(LxdSuppliersList& list) {
    list.Reset(false);
    list.SortList();
    std::int32_t k = 0;
    return Walk([&] { return list.GetNextDO(k++); });
}

TEST(MergeList, MergesInBothDirectionsAndGivesEverySupplierBack) {
    Factory factory({{L"One", {L"a", L"d"}}, {L"Two", {L"b", L"e"}}, {L"Three", {L"c"}}});
    {
        LxdSuppliersList list(&factory, kKind, nullptr, false);
        list.UpdateList(true);
        EXPECT_EQ((Names{L"a", L"b", L"c", L"d", L"e"}), Forward(list));
        EXPECT_EQ((Names{L"e", L"d", L"c", L"b", L"a"}), Backward(list));
        EXPECT_TRUE(list.DOsAreFinished());
        EXPECT_EQ(4, factory.Outstanding()); // the book list and three suppliers
    }
    EXPECT_EQ(0, factory.Outstanding());
}

TEST(MergeList, SwitchingDirectionDoesNotRepeatTheLastObject) {
    Factory factory({{L"One", {L"a", L"d"}}, {L"Two", {L"b", L"e"}}, {L"Three", {L"c"}}});
    LxdSuppliersList list(&factory, kKind, nullptr, false);
    list.UpdateList(true);
    list.Reset(true);
    EXPECT_EQ(L"a", NameOf(list.GetNextDO(0)));
    EXPECT_EQ(L"b", NameOf(list.GetNextDO(1)));
    EXPECT_EQ(L"c", NameOf(list.GetNextDO(2)));
    list.SwitchDirection();
    EXPECT_FALSE(list.IsGoingForward());
    EXPECT_EQ(L"b", NameOf(list.GetNextDO(1)));
    EXPECT_EQ(L"a", NameOf(list.GetNextDO(0)));
    EXPECT_EQ(nullptr, list.GetNextDO(-1));
}

TEST(MergeList, DuplicatesAreSkippedOnlyWhenAsked) {
    struct Case {
        bool skip;
        Names merged;
    } const cases[] = {{true, {L"a", L"b", L"c", L"d"}}, {false, {L"a", L"b", L"c", L"c", L"d"}}};
    for (const Case& c : cases) {
        Factory factory({{L"X", {L"a", L"c"}}, {L"Y", {L"b", L"c", L"d"}}});
        LxdSuppliersList list(&factory, kKind, nullptr, c.skip);
        list.UpdateList(true);
        EXPECT_EQ(c.skip, list.ShouldSkipDuplicates());
        EXPECT_EQ(c.merged, Forward(list)) << c.skip;
    }
}

Names NumberedItems(const std::wstring& prefix, int count) {
    Names names;
    for (int i = 1; i <= count; ++i) names.push_back(Numbered(prefix, i));
    return names;
}

TEST(MergeList, MaximumHitsCapsTheNumberOfResults) {
    struct Case {
        short maximum;
        DWORD results;
        bool limited;
    } const cases[] = {{50, 50, true}, {0, 80, false}, {80, 80, false}, {100, 80, false}};
    for (const Case& c : cases) {
        Factory factory({{L"One", NumberedItems(L"a", 30), LXD_BOOK_STATUS_OK, true},
                         {L"Two", NumberedItems(L"b", 50), LXD_BOOK_STATUS_OK, true}});
        LxdQryTypeDO type(LXD_QRY_TEXT);
        LxdQryPacket packet;
        packet.SetMaximumHits(c.maximum);
        LxdSuppliersList list(&factory, kKind, &type, false);
        list.SetQryPacket(&packet);
        list.UpdateList(true);
        EXPECT_EQ(c.limited, list.NumberOfResultsWasLimited()) << c.maximum;
        list.Reset(false);
        EXPECT_EQ(c.results, list.GetPosition()) << c.maximum; // the last of the results
        EXPECT_TRUE(list.IsRegularSearch());
    }
}

TEST(MergeList, ScopeOfThePacketChoosesBooksAndBinderImports) {
    struct Case {
        const char* what;
        std::optional<eSearchWithin> scope; // none: no packet
        Names merged;
    } const cases[] = {
        {"no packet", std::nullopt, {L"a", L"b"}},
        {"books", LXD_SEARCH_BOOKS, {L"a", L"b"}},
        {"binder imports", LXD_SEARCH_BINDER_IMPORTS, {L"m"}},
        {"both", LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS, {L"a", L"b", L"m"}},
    };
    for (const Case& c : cases) {
        Factory factory({{L"One", {L"a"}}, {L"Two", {L"b"}}, {L"Closed", {L"c"}, eBookStatus(3)}}, {L"m"});
        LxdQryPacket packet;
        LxdSuppliersList list(&factory, kKind, nullptr, false);
        if (c.scope) {
            packet.SetSearchWithin(*c.scope);
            list.SetQryPacket(&packet);
        }
        list.UpdateList(true);
        EXPECT_EQ(c.merged, Forward(list)) << c.what;
    }
}

TEST(MergeList, GlobalBookSetTakesEveryBook) {
    Factory factory({{L"One", {L"a"}}, {L"Closed", {L"c"}, eBookStatus(3)}});
    LxdSuppliersList list(&factory, kKind, nullptr, false);
    list.UseGlobalBookSet() = true;
    list.UpdateList(true);
    EXPECT_EQ((Names{L"a", L"c"}), Forward(list));
    list.UseGlobalBookSet() = false;
    list.UpdateList(true); // the closed book's node goes
    EXPECT_EQ(Names{L"a"}, Forward(list));
    EXPECT_EQ(2, factory.Outstanding());
}

TEST(MergeList, QuerySupplierThatBringsNothingGetsNoNode) {
    struct Case {
        const char* what;
        DWORD searched, toSearch;
        bool refuses;
        int kept; // suppliers still out, the book list included
        bool valid;
    } const cases[] = {
        {"nothing found, nothing left", 5, 5, false, 1, true},
        {"nothing found yet", 1, 5, false, 2, true},
        {"packet refused", 0, 0, true, 1, false},
    };
    for (const Case& c : cases) {
        Factory factory({{L"Q", {}, LXD_BOOK_STATUS_OK, true, c.searched, c.toSearch, c.refuses}});
        LxdQryTypeDO type(LXD_QRY_TEXT);
        LxdQryPacket packet;
        LxdSuppliersList list(&factory, kKind, &type, false);
        list.SetQryPacket(&packet);
        list.UpdateList(true);
        EXPECT_EQ(c.kept, factory.Outstanding()) << c.what;
        EXPECT_EQ(c.valid, list.LastQueryIsValid()) << c.what;
    }
}

TEST(MergeList, TreeSuppliersMergeTheChildrenOfTheParent) {
    Shelf one{L"One"}, two{L"Two"};
    one.tree = {{L"root", {L"art", L"music"}}, {L"art", {L"painting"}}};
    two.tree = {{L"root", {L"history"}}, {L"art", {L"drawing", L"sculpture"}}};
    Factory factory({one, two});
    LxdSuppliersList list(&factory, kKind, nullptr, false);
    list.UpdateList(true);
    EXPECT_TRUE(list.IsListOfHierarchicalSuppliers());
    EXPECT_EQ(L"root", NameOf(list.GetNextDO(0)));
    struct Case {
        const wchar_t* parent;
        Names children;
    } const cases[] = {{L"root", {L"art", L"history", L"music"}}, {L"art", {L"drawing", L"painting", L"sculpture"}}};
    for (const Case& c : cases) {
        Item parent(c.parent);
        EXPECT_TRUE(list.RefreshByParentDO(&parent)) << c.parent;
        std::int32_t k = 0;
        EXPECT_EQ(c.children, Walk([&] { return list.GetNextDO(k++); })) << c.parent;
    }
    EXPECT_EQ(3, factory.Outstanding());
}

TEST(MergeList, WithoutFactoryOrBookListTheListIsEmptyButSafe) {
    LxdSuppliersList none(nullptr, kKind, nullptr, true);
    none.UpdateList(true);
    FakeList own({L"a"}, LXD_DS_NONE);
    none.AddDataSupplier(&own); // not taken: nothing could give it back
    EXPECT_TRUE(none.IsListEmpty());
    EXPECT_EQ(nullptr, none.GetNextDO(0));
    EXPECT_EQ(nullptr, none.FindByNumber(0));
    EXPECT_EQ(nullptr, none.GetDOByString(nullptr, 0, 0, true, true));
    EXPECT_FALSE(none.FindValidDataSupplier());
    EXPECT_FALSE(none.RefreshByParentDO(nullptr));

    Factory noBooks({{L"One", {L"a"}}}, {L"m"}, false);
    LxdQryPacket packet;
    packet.SetSearchWithin(LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS);
    LxdSuppliersList list(&noBooks, kKind, nullptr, false);
    list.SetQryPacket(&packet);
    list.UpdateList(true);
    EXPECT_EQ(Names{L"m"}, Forward(list));
}

TEST(MergeList, FindValidDataSupplierAddsTheFirstBookNotServed) {
    Factory factory({{L"Closed", {L"c"}, eBookStatus(3)}, {L"Empty", {}}, {L"One", {L"a"}}, {L"Two", {L"b"}}});
    LxdSuppliersList list(&factory, kKind, nullptr, false);
    EXPECT_TRUE(list.FindValidDataSupplier());
    EXPECT_TRUE(list.FindValidDataSupplier());
    EXPECT_FALSE(list.FindValidDataSupplier());
    EXPECT_EQ((std::vector<std::wstring>{L"Empty", L"One", L"Empty", L"Two", L"Empty"}), factory.asked);
    EXPECT_EQ((Names{L"a", L"b"}), Forward(list));
}

TEST(MergeList, ListSupplierStepsBackFromTheObjectDeliveredLast) {
    Factory factory({});
    LxdDSListDS merged(kKind, &factory);
    merged.AddDataSupplier(nullptr);
    for (Names names : {Names{L"a", L"c", L"e"}, Names{L"b", L"d"}}) {
        merged.AddDataSupplier(new FakeList(names, LXD_DS_NONE));
        ++factory.handedOut;
    }
    Item any(L"");
    struct Step {
        char op; // n: GetNext, p: GetPrevious
        const wchar_t* expected;
    } const steps[] = {{'n', L"a"}, {'n', L"b"}, {'p', L"a"}, {'n', L"b"}, {'n', L"c"},
                       {'n', L"d"}, {'p', L"c"}, {'p', L"b"}, {'p', L"a"}, {'p', L""}};
    for (const Step& s : steps)
        EXPECT_EQ(s.expected, NameOf(s.op == 'n' ? merged.GetNext(any) : merged.GetPrevious(any))) << s.op;
    DWORD searched = 9, toSearch = 9;
    EXPECT_EQ(5u, merged.GetNumOfResults(searched, toSearch));
    EXPECT_EQ(L"a", NameOf(merged.GetStart()));
    EXPECT_EQ(L"e", NameOf(merged.GetEnd()));
    EXPECT_TRUE(merged.SupportsIterating());
    EXPECT_FALSE(merged.SaveDO(&any));
    EXPECT_FALSE(merged.Delete(any));
}

} // namespace
