// The process's book download list: the current list made, replaced and deleted through the free
// functions, items completed by key or, failing that, by the first item of no key (which then
// takes the key and text), and the walk that empties its results at the end and starts again.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "LxdBookDownloadList.h"
#include "install/UpdateTestReset.h"

namespace {

struct Item {
    std::wstring first, key;
    bool completed = false;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out) {
    *out << '(' << std::string(item.first.begin(), item.first.end()) << ", "
         << std::string(item.key.begin(), item.key.end()) << ", " << item.completed << ')';
}

std::vector<Item> Walk(LxdBookDownloadList& list) {
    std::vector<Item> items;
    Item item;
    for (bool more = list.GetFirstItem(item.first, item.key, item.completed); more;
         more = list.GetNextItem(item.first, item.key, item.completed))
        items.push_back(item);
    return items;
}

class BookDownloadList : public ::testing::Test {
protected:
    void SetUp() override { lxd::update::ResetDownloadList(); }
    void TearDown() override { lxd::update::ResetDownloadList(); }
};

TEST_F(BookDownloadList, TheCurrentListIsMadeReplacedAndDeletedThroughTheFreeFunctions) {
    EXPECT_EQ(nullptr, GetBookDownloadList());
    LxdBookDownloadList* first = CreateBookDownloadList();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GetBookDownloadList());
    first->AddItem(L"Old", L"K", false);

    // A second list replaces the first, items and all.
    LxdBookDownloadList* second = CreateBookDownloadList();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, GetBookDownloadList());
    EXPECT_TRUE(Walk(*second).empty());

    DeleteBookDownloadList();
    EXPECT_EQ(nullptr, GetBookDownloadList());
    DeleteBookDownloadList(); // nothing to delete
    EXPECT_EQ(nullptr, GetBookDownloadList());
}

TEST_F(BookDownloadList, TheWalkEndsWithEmptyResultsAndStartsAgainAtTheFirstItem) {
    LxdBookDownloadList& list = *CreateBookDownloadList();
    Item item{L"x", L"y", true};
    EXPECT_FALSE(list.GetFirstItem(item.first, item.key, item.completed));
    EXPECT_EQ((Item{L"", L"", false}), item);
    EXPECT_FALSE(list.GetNextItem(item.first, item.key, item.completed));

    list.AddItem(L"Atlas", L"A", true);
    list.AddItem(L"Bible", L"", false);
    list.AddItem(L"Atlas again", L"A", false); // repeated keys are kept
    const std::vector<Item> all = {{L"Atlas", L"A", true}, {L"Bible", L"", false}, {L"Atlas again", L"A", false}};
    EXPECT_EQ(all, Walk(list));

    // Past the end the walk gives empty results, then begins again without GetFirstItem.
    ASSERT_TRUE(list.GetFirstItem(item.first, item.key, item.completed));
    ASSERT_TRUE(list.GetNextItem(item.first, item.key, item.completed));
    ASSERT_TRUE(list.GetNextItem(item.first, item.key, item.completed));
    EXPECT_EQ(all[2], item);
    EXPECT_FALSE(list.GetNextItem(item.first, item.key, item.completed));
    EXPECT_EQ((Item{L"", L"", false}), item);
    ASSERT_TRUE(list.GetNextItem(item.first, item.key, item.completed));
    EXPECT_EQ(all[0], item);
    ASSERT_TRUE(list.GetNextItem(item.first, item.key, item.completed));
    EXPECT_EQ(all[1], item);
    // GetFirstItem restarts a walk in the middle.
    ASSERT_TRUE(list.GetFirstItem(item.first, item.key, item.completed));
    EXPECT_EQ(all[0], item);
}

TEST_F(BookDownloadList, CompletingFindsTheKeyElseTheFirstItemOfNoKey) {
    LxdBookDownloadList& list = *CreateBookDownloadList();
    list.AddItem(L"Atlas", L"A", false);
    list.AddItem(L"", L"", false);
    list.AddItem(L"Unnamed", L"", false);

    // An unknown key fills the first item of no key with the key and the given text.
    const std::wstring text = L"T";
    EXPECT_TRUE(list.SetItemCompleted(L"B", &text));
    EXPECT_EQ((std::vector<Item>{{L"Atlas", L"A", false}, {L"T", L"B", true}, {L"Unnamed", L"", false}}), Walk(list));

    // Found by its key now: the text stays, the pointer is not used.
    EXPECT_TRUE(list.SetItemCompleted(L"B", nullptr));
    const std::wstring other = L"Other";
    EXPECT_TRUE(list.SetItemCompleted(L"A", &other));
    EXPECT_EQ((std::vector<Item>{{L"Atlas", L"A", true}, {L"T", L"B", true}, {L"Unnamed", L"", false}}), Walk(list));

    // Keys are compared exactly: "a" is not "A", so it takes the next item of no key, and
    // without a text it gets an empty one.
    EXPECT_TRUE(list.SetItemCompleted(L"a", nullptr));
    EXPECT_EQ((std::vector<Item>{{L"Atlas", L"A", true}, {L"T", L"B", true}, {L"", L"a", true}}), Walk(list));

    // Every key set and none matching: refused, nothing changes.
    EXPECT_FALSE(list.SetItemCompleted(L"C", &text));
    EXPECT_EQ((std::vector<Item>{{L"Atlas", L"A", true}, {L"T", L"B", true}, {L"", L"a", true}}), Walk(list));
}

TEST_F(BookDownloadList, CompletingOnAnEmptyListOrWithAnEmptyKeyFindsWhatItShould) {
    LxdBookDownloadList& list = *CreateBookDownloadList();
    EXPECT_FALSE(list.SetItemCompleted(L"A", nullptr));
    EXPECT_FALSE(list.SetItemCompleted(L"", nullptr));

    // An empty key finds the first item of no key, which, having no key, takes the given text.
    list.AddItem(L"Atlas", L"A", false);
    list.AddItem(L"Bible", L"", false);
    const std::wstring text = L"T";
    EXPECT_TRUE(list.SetItemCompleted(L"", &text));
    EXPECT_EQ((std::vector<Item>{{L"Atlas", L"A", false}, {L"T", L"", true}}), Walk(list));
}

} // namespace
