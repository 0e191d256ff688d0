// URL items over a real briefcase table: their record, binder id, kind, saved-copy path, order and
// sameness.
#include <memory>

#include "LxdBinderDO.h"
#include "LxdBriefCase.h"
#include "LxdHierarchicalDS.h"
#include "LxdUrlMediaDO.h"
#include "cases_fixture.h"

namespace libtest {
namespace {

// Checks what a URL item answers about itself, mostly without any files: which path it gives,
// which kind it has, and when two items are the same or come first. Many of the tests build items
// by value with Item and run them through a table of cases. The last one sends an item through the
// briefcase tree and reads it back by its id, so it needs the table written before the library is
// opened. The kind and the id together decide most answers, since a saved copy is found by id and
// a plain item by its address.
class UrlItem_ : public CasesTest {
protected:
    LxdBriefCase* Case() { return library_->GetBriefCase(); }
};

// The sizes are compared first because the subtraction is unsigned: a text of 3 against a tail of
// 5 would wrap to a huge position, and compare would throw.
bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

LxdUrlMediaDO Item(const std::wstring& url, DWORD id = 0, eDOType kind = LXD_DO_URL_MEDIA) {
    LxdUrlMediaDO item;
    item.SetURL(url);
    item.SetDOType(kind);
    if (id) {
        LxdBinderID binderID(id);
        EXPECT_TRUE(item.SetID(&binderID));
    }
    return item;
}

TEST_F(UrlItem_, OnlyASavedItemWithAnIdHasASavedCopyPath) {
    MakeLibrary({});
    OpenWithCases();
    LxdUrlMediaDO saved = Item(L"http://example.org/", 42, LXD_DO_SAVED_URL_MEDIA);
    // Case() is the fixture's method here; the struct of the same name declared further down hides
    // it for the rest of this test.
    saved.Init(Case());
    EXPECT_PRED2(EndsWith, saved.GetURL(false, true), L"BinderImports/42/Index.html");
    EXPECT_PRED2(EndsWith, saved.GetURL(false, false), L"BinderImports/42/");
    EXPECT_EQ(L"http://example.org/", saved.GetURL(true, true));
    EXPECT_EQ(L"http://example.org/", saved.GetURL(true, false));
    EXPECT_EQ(16, saved.GetMediaType());

    struct Case {
        const char* what;
        LxdUrlMediaDO item;
        bool withLibrary;
    } cases[] = {
        {"saved, no id", Item(L"http://a/", 0, LXD_DO_SAVED_URL_MEDIA), true},
        {"not saved", Item(L"http://a/", 42), true},
        {"no library", Item(L"http://a/", 42, LXD_DO_SAVED_URL_MEDIA), false},
    };
    // Each entry lacks one of the three things the path needs: an id, the saved kind or a library.
    // The item then falls back to its web address instead of giving a partial path.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withLibrary) c.item.Init(library_.get());
        EXPECT_EQ(L"http://a/", c.item.GetURL(false, true));
        EXPECT_EQ(L"http://a/", c.item.GetURL(false, false));
    }
    EXPECT_EQ(12, cases[1].item.GetMediaType());
    EXPECT_EQ(L"Index.html", GetUrlItemPage_constant());
}

TEST_F(UrlItem_, AnAddressIntoTheBinderImportsFolderMakesASavedItem) {
    struct Case {
        const wchar_t* url;
        eDOType kind;
    } const cases[] = {
        {L"/lib/net/BinderImports/3/Index.html", LXD_DO_SAVED_URL_MEDIA},
        {L"file:///lib/BINDERIMPORTS/x", LXD_DO_SAVED_URL_MEDIA},
        {L"c:\\binderimports", LXD_DO_SAVED_URL_MEDIA},
        {L"http://binder.imports/", LXD_DO_URL_MEDIA},
        {L"", LXD_DO_URL_MEDIA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Item sets the plain kind after the address, so a saved kind in the result shows that the
        // address outweighs SetDOType. The folder name matches in any letter case and without a
        // trailing separator, but not with a dot inside it.
        LxdUrlMediaDO item = Item(c.url);
        EXPECT_EQ(c.kind, item.GetDOType());
        EXPECT_EQ(c.kind == LXD_DO_SAVED_URL_MEDIA ? 16 : 12, item.GetMediaType());
    }
}

TEST_F(UrlItem_, SamenessFollowsTheUrlOrForSavedItemsTheId) {
    const eDOType saved = LXD_DO_SAVED_URL_MEDIA;
    struct Case {
        const char* what;
        LxdUrlMediaDO a, b;
        bool same;
    } cases[] = {
        {"unsaved, one URL, other ids", Item(L"http://a/", 3), Item(L"http://a/", 4), true},
        {"unsaved, one URL, no ids", Item(L"http://a/"), Item(L"http://a/"), true},
        {"unsaved, URLs differ in case", Item(L"http://a/"), Item(L"http://A/"), false},
        {"saved, one id, other URLs", Item(L"http://a/", 5, saved), Item(L"http://b/", 5, saved), true},
        {"saved, other ids", Item(L"http://a/", 5, saved), Item(L"http://a/", 6, saved), false},
        {"saved without ids", Item(L"http://a/", 0, saved), Item(L"http://a/", 0, saved), false},
        {"saved and unsaved", Item(L"http://a/", 5, saved), Item(L"http://a/", 5), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked both ways round, because the answer must not depend on which item is the receiver.
        // Two saved items without ids differ even with one address: a missing id does not match
        // another missing one.
        EXPECT_EQ(c.same, c.a.IsSameDO(c.b));
        EXPECT_EQ(c.same, c.b.IsSameDO(c.a));
    }
    LxdUrlMediaDO item = Item(L"http://a/", 2);
    LxdBinderDO binder;
    LxdBinderID two(2);
    binder.SetID(&two);
    // The binder has the same id, 2, so only its class can make the difference.
    EXPECT_FALSE(item.IsSameDO(binder));
}

TEST_F(UrlItem_, OnlyABinderIdIsTaken) {
    LxdUrlMediaDO item;
    EXPECT_EQ(nullptr, item.GetID(nullptr, false));
    // With true, a missing id is created, holding 0xFFFFFFFF until the item is stored; with false,
    // the call above returned null.
    LxdDOID* made = item.GetID(nullptr, true);
    ASSERT_TRUE(dynamic_cast<LxdBinderID*>(made));
    EXPECT_EQ(0xFFFFFFFFu, made->GetID());

    // An id of another class is refused by its type, whatever its number, and the id already held
    // stays in place.
    LxdLocalMOID article(7);
    EXPECT_FALSE(item.SetID(&article));
    EXPECT_EQ(0xFFFFFFFFu, item.GetID(nullptr, false)->GetID()) << "nothing changed";
    LxdBinderID binder(9);
    EXPECT_TRUE(item.SetID(&binder));
    EXPECT_NE(&binder, item.GetID(nullptr, false)) << "a copy";
    EXPECT_EQ(9u, item.GetID(nullptr, false)->GetID());
    LxdUrlMediaDO copy(item);
    // The copied item has an id object of its own with the same number, so changing or destroying
    // one item leaves the other's id alone.
    EXPECT_NE(item.GetID(nullptr, false), copy.GetID(nullptr, false));
    EXPECT_EQ(9u, copy.GetID(nullptr, false)->GetID());
}

TEST_F(UrlItem_, ItemsOfOneNameAreOrderedByTheirWebAddresses) {
    struct Case {
        const wchar_t *a, *b;
        eCompareResult order;
    } const cases[] = {
        {L"http://a/", L"http://b/", LXD_CMP_LESS},
        {L"http://b/", L"http://a/", LXD_CMP_GREATER},
        {L"http://a", L"http://a/x", LXD_CMP_LESS},
        {L"http://a/", L"http://a/", LXD_CMP_EQUAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        LxdUrlMediaDO a = Item(c.a), b = Item(c.b);
        a.SetName(L"page");
        b.SetName(L"page");
        EXPECT_EQ(c.order, a.Compare(b, true));
    }
    // Name and address point in opposite directions here, so the result shows which of them is
    // looked at first.
    LxdUrlMediaDO a = Item(L"http://z/"), b = Item(L"http://a/");
    a.SetName(L"apple");
    b.SetName(L"zebra");
    EXPECT_EQ(LXD_CMP_LESS, a.Compare(b, true)) << "the names decide first";
}

TEST_F(UrlItem_, TheRecordKeepsAddressDescriptionAndTheTreesPlace) {
    MakeLibrary({});
    MakeBriefcase({{2, 1, 1, 1, 2, 0, 0, L"Web"}, {3, 2, 1, 0, 16, 0, 0, L"Kept", L"http://kept/"}});
    SetChildCounts(Briefcase(), {{1, 1}});
    OpenWithCases();
    // The supplier is handed back with ReleaseDS below, while the objects from GetRoot and
    // GetChild belong to the caller and are held in smart pointers.
    LxdDS* supplier = library_->GetDS(static_cast<eDSType>(7), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    ASSERT_TRUE(tree);
    std::unique_ptr<LxdDO> root(tree->GetRoot());
    ASSERT_TRUE(root);
    std::unique_ptr<LxdDO> web(tree->GetChild(*root, 1));
    ASSERT_TRUE(web);

    LxdUrlMediaDO item;
    item.SetName(L"News");
    item.SetURL(L"http://news.example/\u00e9t\u00e9");
    item.SetDescription(L"Every morning");
    item.SetTargetFrame(L"_blank");
    // A stale place of the item's own: the tree's add decides where it goes.
    LxdBinderID elsewhere(99);
    item.SetParentID(elsewhere);
    item.SetChildNum(7);
    // The parent 99 and the child number 7 set above are overridden: the stored row has parent 2
    // and child number 2. Adding also gives the item its id, which the rest of the test uses to
    // find the row.
    ASSERT_TRUE(tree->AddChild(*web, item, 2));
    ASSERT_TRUE(item.GetID(nullptr, false));
    const DWORD id = item.GetID(nullptr, false)->GetID();
    EXPECT_TRUE(library_->ReleaseDS(supplier));

    // Without this flag the loop would pass silently when no row has the new id.
    bool stored = false;
    for (const Node& node : StoredNodes(Briefcase()))
        if (node.id == id) {
            stored = true;
            EXPECT_EQ(2u, node.parent);
            EXPECT_EQ(2u, node.childNumber);
            EXPECT_EQ(9, node.doType);
            EXPECT_EQ(L"http://news.example/\u00e9t\u00e9", node.url);
        }
    EXPECT_TRUE(stored);

    LxdBinderID added(id);
    // This constructor loads the row with the given id, so the checks see what was stored and not
    // what the first item still holds in memory.
    LxdUrlMediaDO reread(Case(), &added);
    EXPECT_EQ(L"News", reread.GetName(0, false));
    EXPECT_EQ(L"http://news.example/\u00e9t\u00e9", reread.GetURL(false, true));
    EXPECT_EQ(L"Every morning", reread.GetDescription());
    EXPECT_EQ(L"", reread.GetTargetFrame()) << "not stored";
    EXPECT_EQ(LXD_DO_URL_MEDIA, reread.GetDOType());
    ASSERT_TRUE(reread.GetID(nullptr, false));
    EXPECT_EQ(id, reread.GetID(nullptr, false)->GetID());
    ASSERT_TRUE(reread.GetParentID());
    EXPECT_EQ(2u, reread.GetParentID()->GetID());

    LxdBinderID three(3);
    LxdUrlMediaDO kept(Case(), &three);
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, kept.GetDOType());
    EXPECT_EQ(L"http://kept/", kept.GetURL(true, true));
    // The saved copy's path is asked for only after the item has been given the library.
    kept.Init(library_.get());
    EXPECT_PRED2(EndsWith, kept.GetURL(false, true), L"BinderImports/3/Index.html");

    LxdBinderID missing(77);
    // An id without a row leaves the item as if newly made: no id, an empty address and the plain
    // kind.
    LxdUrlMediaDO none(Case(), &missing);
    EXPECT_EQ(nullptr, none.GetID(nullptr, false));
    EXPECT_EQ(L"", none.GetURL(true, true));
    EXPECT_EQ(LXD_DO_URL_MEDIA, none.GetDOType());
}

} // namespace
} // namespace libtest
