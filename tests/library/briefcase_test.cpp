// The briefcase over a real "briefcase" table: its identity and paths, its URL lists in name
// order, its tree supplier through the library, and the removal of article references.
#include <memory>

#include "LxdBinderDO.h"
#include "LxdBriefCase.h"
#include "LxdHierarchicalDS.h"
#include "LxdListDS.h"
#include "LxdQueryDS.h"
#include "LxdUrlMediaDO.h"
#include "LxdUserPreferences.h"
#include "cases_fixture.h"

namespace libtest {
namespace {

// Checks LxdBriefCase through an opened library: which paths and search engine it reports, what
// its lists and its tree give, and which rows its deletions take. Tests that need rows write them
// before OpenWithCases. Lists are made anew on each GetDS call, while the tree of kind 7 is one
// counted object; both kinds go back through ReleaseDS. Deletions are checked in the stored rows
// and, in one test, through the tree as well.
constexpr eDSType Kind(int kind) { return static_cast<eDSType>(kind); }

class Briefcase_ : public CasesTest {
protected:
    // Asked of the library on each use, so that no test keeps a pointer across
    // CreateBookCaseAndBriefCase, which one of them calls a second time.
    LxdBriefCase* Case() { return library_->GetBriefCase(); }
};

// The names a list supplier gives, in its order.
std::vector<std::wstring> Names(LxdDS* supplier) {
    std::vector<std::wstring> names;
    auto* list = dynamic_cast<LxdListDS*>(supplier);
    // A null supplier, or one that is not a list, gives the same empty result as a list without
    // items.
    if (!list) return names;
    LxdUrlMediaDO scratch;
    // The list keeps its own position: GetNext gets a blank scratch item and still moves on. Each
    // item belongs to the caller, and reset frees the previous one.
    for (std::unique_ptr<LxdDO> item{list->GetStart()}; item; item.reset(list->GetNext(scratch)))
        names.push_back(item->GetName(0));
    return names;
}

TEST_F(Briefcase_, ItIsAPseudoBookWithPathsOfItsOwn) {
    MakeLibrary({});
    OpenWithCases();
    ASSERT_TRUE(Case());
    // The briefcase reports the highest 32-bit value as its book id, and the library's GetBook
    // finds no book under it.
    EXPECT_EQ(0xFFFFFFFFu, Case()->GetID()->GetID());
    EXPECT_EQ(3, Case()->GetBookType());
    EXPECT_EQ(nullptr, library_->GetBook(Case()->GetID()));
    struct PathCase {
        eFileType type;
        const wchar_t* name;
    } const cases[] = {
        {LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES, L"Reference"},
        {LXD_FT_TEMPLATE_LANGUAGE_DIR, L"Reference"},
        {LXD_FT_TEMPLATE_QUERY, L"Reference"},
        {LXD_FT_USER_BINDER_IMPORTS, L"BinderImports"},
        {LXD_FT_BOOK_DIR, L"BinderImports"},
    };
    // Five file types share two folders. For each, the briefcase must give the same path and the
    // same return value as the library does when told the folder's name.
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::wstring ours, libraries;
        EXPECT_EQ(library_->GetPath(libraries, c.type, c.name, LXD_DRIVE_HARD_DISK, true),
                  Case()->GetPath(ours, c.type, LXD_DRIVE_HARD_DISK, true));
        EXPECT_EQ(libraries, ours);
        // Without this check, two paths that were both empty would pass as equal.
        EXPECT_NE(std::wstring::npos, ours.find(c.name));
    }
    std::wstring query;
    library_->GetPath(query, LXD_FT_BINDER_IMPORTS_QUERY, LXD_DRIVE_HARD_DISK, true);
    EXPECT_EQ(query, Case()->GetQryPath(LXD_DRIVE_HARD_DISK, false)) << "whatever the check gives";

    // The search engine is the user's choice for the briefcase, full text unless set.
    EXPECT_EQ(1, Case()->GetQueryEngineType());
    ASSERT_TRUE(library_->GetUserPrefs()->SetBriefCaseQryEngineType(static_cast<eQueryEngineType>(2)));
    // The cases are made again after the preference is stored, and only then is the new value
    // expected.
    ASSERT_TRUE(library_->CreateBookCaseAndBriefCase());
    EXPECT_EQ(2, Case()->GetQueryEngineType());
}

// A binder "Web" holding URL items (9) and saved items (16) in an order their names do not have.
std::vector<Node> UrlItems() {
    // Sorting by raw characters would put "  mango!" first because of its blanks. The expected
    // order Apple, mango, zebra holds only if blanks, punctuation and case are left out of
    // account.
    return {
        {2, 1, 1, 5, 2, 0, 0, L"Web"},
        {3, 2, 1, 0, 9, 0, 0, L"zebra", L"http://z/"},
        {4, 2, 2, 0, 16, 0, 0, L"Kept copy"},
        {5, 2, 3, 0, 9, 0, 0, L"Apple", L"http://a/"},
        {6, 2, 4, 0, 9, 0, 0, L"  mango!", L"http://m/"},
        {7, 2, 5, 0, 16, 0, 0, L"Another copy"},
    };
}

TEST_F(Briefcase_, TheUrlListsGiveOneKindEachInNameOrder) {
    MakeLibrary({});
    MakeBriefcase(UrlItems());
    // The root row is written with no children, so its count has to be raised to 1 for "Web". That
    // binder's own row already says 5.
    SetChildCounts(Briefcase(), {{1, 1}});
    OpenWithCases();
    struct ListCase {
        int kind;
        // Kind 22 picks the three rows of type 9, kind 21 the two rows of type 16; both come from
        // the same binder.
        std::vector<std::wstring> names;
    } const cases[] = {
        {22, {L"Apple", L"  mango!", L"zebra"}},
        {21, {L"Another copy", L"Kept copy"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.kind);
        LxdDS* list = library_->GetDS(Kind(c.kind), nullptr);
        ASSERT_TRUE(list);
        EXPECT_EQ(Kind(c.kind), list->GetDSType());
        EXPECT_EQ(c.names, Names(list));
        // Asked for while the first list is still held, which tells a new list from a shared one.
        LxdDS* second = library_->GetDS(Kind(c.kind), nullptr);
        EXPECT_NE(list, second) << "a new list each time";
        EXPECT_TRUE(library_->ReleaseDS(second));
        EXPECT_TRUE(library_->ReleaseDS(list));
    }

    LxdDS* query = library_->GetDS(Kind(23), nullptr);
    ASSERT_TRUE(dynamic_cast<LxdQueryDS*>(query));
    ASSERT_TRUE(query->GetBookID());
    EXPECT_EQ(0xFFFFFFFFu, query->GetBookID()->GetID());
    EXPECT_TRUE(library_->ReleaseDS(query));

    EXPECT_EQ(nullptr, Case()->GetDS(Kind(8), nullptr));
    LxdBinderDO binder;
    EXPECT_EQ(nullptr, Case()->GetDS(binder, nullptr));
    EXPECT_EQ(nullptr, Case()->GetDS(Kind(7), binder, nullptr));
    LxdTagListDS other(Kind(8));
    // The supplier is on the stack and must not be deleted. The answer is true here, whereas a
    // tree of the right kind that was not handed out gets false.
    EXPECT_TRUE(Case()->ReleaseDS(&other)) << "an unknown kind is left alone";
}

TEST_F(Briefcase_, WithoutTheTableTheListsAreEmptyAndTheTreeIsNull) {
    MakeLibrary({});
    OpenWithCases();
    EXPECT_EQ(nullptr, library_->GetDS(Kind(7), nullptr));
    for (int kind : {21, 22, 23}) {
        LxdDS* list = library_->GetDS(Kind(kind), nullptr);
        ASSERT_TRUE(list) << kind;
        EXPECT_TRUE(Names(list).empty());
        EXPECT_TRUE(library_->ReleaseDS(list));
    }
    EXPECT_EQ(nullptr, Case()->OpenBriefCaseTable());
    LxdBookDO record = RecordOf(5);
    EXPECT_FALSE(Case()->DeleteBook(&record));
    // Having no table counts as success here, although DeleteBook just above reports false for the
    // same state.
    EXPECT_TRUE(Case()->DeleteReferencesToDO(77, 5)) << "nothing refers to it";
}

TEST_F(Briefcase_, TheTreeSupplierIsSharedAndCounted) {
    MakeLibrary({});
    MakeBriefcase(UrlItems());
    SetChildCounts(Briefcase(), {{1, 1}});
    OpenWithCases();
    LxdDS* first = library_->GetDS(Kind(7), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(first);
    ASSERT_TRUE(tree);
    // This call also counts, though its result is not kept. That is why first is released twice
    // below.
    EXPECT_EQ(first, library_->GetDS(Kind(7), nullptr));
    std::unique_ptr<LxdDO> root(tree->GetRoot());
    ASSERT_TRUE(dynamic_cast<LxdBinderDO*>(root.get()));
    std::unique_ptr<LxdDO> web(tree->GetChild(*root, 1));
    ASSERT_TRUE(web);
    EXPECT_EQ(L"Web", web->GetName(0));
    // Same kind as the shared tree but a different object, so the release must compare pointers;
    // it may neither delete this one nor lower the shared count.
    LxdHierarchicalDS foreign(Kind(7));
    EXPECT_FALSE(library_->ReleaseDS(&foreign)) << "not the shared one";
    EXPECT_TRUE(library_->ReleaseDS(first));
    EXPECT_TRUE(library_->ReleaseDS(first));
    // The last release deleted it (releasing it again would touch freed memory): a new one comes.
    LxdDS* again = library_->GetDS(Kind(7), nullptr);
    ASSERT_TRUE(again);
    EXPECT_TRUE(library_->ReleaseDS(again));
}

// Article 77 of book 5 in binders 2 and 3, article 78 of book 5 and article 77 of book 6 beside it.
std::vector<Node> ArticleReferences() {
    // For article 77 of book 5, nodes 4 and 7 match. Node 5 shares just the book and node 6 just
    // the article number, so a deletion that tested one of the two would take too much.
    return {
        {2, 1, 1, 2, 2, 0, 0, L"First"},
        {3, 1, 2, 2, 2, 0, 0, L"Second"},
        {4, 2, 1, 0, 4, 5, 77, L"Owl"},
        {5, 2, 2, 0, 4, 5, 78, L"Hawk"},
        {6, 3, 1, 0, 4, 6, 77, L"Other book's"},
        {7, 3, 2, 0, 4, 5, 77, L"Owl"},
    };
}

TEST_F(Briefcase_, RemovingAnArticleTakesEachOfItsReferences) {
    MakeLibrary({});
    MakeBriefcase(ArticleReferences());
    SetChildCounts(Briefcase(), {{1, 2}});
    OpenWithCases();
    EXPECT_TRUE(Case()->DeleteReferencesToDO(77, 5));
    // Node 5 moves up to first place in binder 2 after node 4 goes; in binder 3 the last child
    // goes and node 6 keeps its place.
    EXPECT_EQ((std::vector<DWORD>{5}), Children(Briefcase(), 2));
    EXPECT_EQ((std::vector<DWORD>{6}), Children(Briefcase(), 3));
    EXPECT_EQ((std::vector<DWORD>{2, 3}), Children(Briefcase(), 1));
    LxdBookDO record = RecordOf(5);
    // Goes by the book alone: node 5, article 78 of book 5, is taken, while node 6 belongs to book
    // 6 and stays.
    EXPECT_TRUE(Case()->DeleteBook(&record));
    EXPECT_TRUE(Children(Briefcase(), 2).empty());
    EXPECT_EQ((std::vector<DWORD>{6}), Children(Briefcase(), 3));
    // The tree's own index follows the stored records.
    LxdDS* supplier = library_->GetDS(Kind(7), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    ASSERT_TRUE(tree);
    LxdBinderDO second;
    LxdBinderID three(3);
    second.SetID(&three);
    // Number 2 in binder 3 was node 7, removed above, so the tree must find nothing there.
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(tree->GetChild(second, 2)));
    library_->ReleaseDS(supplier);
}

TEST_F(Briefcase_, ANetworkUserHasABriefcaseOfHisOwn) {
    // Written before the library is opened, so that it starts with these network settings.
    SetSettings("[Product]\r\nNetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n");
    MakeLibrary({});
    const fs::path own = DataFolder() / "Network" / "reader" / "briefcase";
    MakeBriefcase({{2, 1, 1, 0, 2, 0, 0, L"Reader's"}}, &own);
    SetChildCounts(own, {{1, 1}});
    // The library's own briefcase exists as well, under another binder name, so a tree opened on
    // the wrong table would show "Library's".
    MakeBriefcase({{2, 1, 1, 0, 2, 0, 0, L"Library's"}});
    SetChildCounts(Briefcase(), {{1, 1}});
    OpenWithCases();
    // The user is named before the first GetDS, so the tree is opened from the reader's folder
    // under Network.
    library_->SetNetworkUserName(L"reader");
    LxdDS* supplier = library_->GetDS(Kind(7), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    ASSERT_TRUE(tree);
    std::unique_ptr<LxdDO> root(tree->GetRoot());
    ASSERT_TRUE(root);
    std::unique_ptr<LxdDO> binder(tree->GetChild(*root, 1));
    ASSERT_TRUE(binder);
    EXPECT_EQ(L"Reader's", binder->GetName(0));
    library_->ReleaseDS(supplier);
}

} // namespace
} // namespace libtest
