// The research desk stored in the user preferences, and the list of readable books' first pages.
#include "book_list_fixture.h"

#include "LxdBook.h"
#include "LxdBookListDS.h"
#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdFactoryKinds.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdUserPreferences.h"
#include "storage/LxdFieldNames.h"

namespace libtest {
namespace {

using Desk = BookListTest;

// The tests take a book to be on the desk when its status is 0; another value, such as the 1 set
// in the first test, counts as off it.
constexpr eBookStatus kOnDesk = static_cast<eBookStatus>(0);

// Gives the stored ids in list order. The single id 0xFFFFFFFF stands for "no list could be read",
// so a test can tell a missing list from one that is stored but empty.
std::vector<DWORD> StoredDesk(LxdLibrary& library) {
    char* bytes = nullptr;
    DWORD size = 0;
    std::vector<DWORD> ids;
    if (!library.GetUserPrefs()->GetHyperQueryList(bytes, size)) return {0xFFFFFFFF};
    LxdIdList list;
    list.SetBuffer(reinterpret_cast<const BYTE*>(bytes), size, size, 4);
    ::operator delete(bytes);
    // Id 0 ends the walk, so it can't serve as a book id here: ids after a stored 0 would not be
    // seen.
    for (DWORD id = list.GetFirst(); id != 0; id = list.GetNext())
        ids.push_back(id);
    return ids;
}

TEST_F(Desk, AFreshProfilePutsEveryOpenedBookOnTheDesk) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {3, L"Three", L"B3", L"", L"333"}});
    Open();
    LxdBooksVector* books = library_->GetBooksList();
    // Before any load, saving loads instead of writing.
    EXPECT_EQ(std::vector<DWORD>{0xFFFFFFFF}, StoredDesk(*library_));
    ASSERT_TRUE(library_->SaveHyperQueryStatuses(false, nullptr, nullptr));
    EXPECT_EQ((std::vector<DWORD>{1, 3}), StoredDesk(*library_));
    EXPECT_EQ(kOnDesk, books->GetItem(1)->GetHyperQueryStatus());
    EXPECT_EQ(kOnDesk, books->GetItem(3)->GetHyperQueryStatus());

    // A book taken off the desk is left out of the stored list; a new library reads it back.
    books->GetItem(1)->SetHyperQueryStatus(static_cast<eBookStatus>(1));
    // The statuses are loaded by now, so this call writes, where the first one only loaded. With
    // book 1 at status 1, the list shrinks from {1, 3} to {3}.
    ASSERT_TRUE(library_->SaveHyperQueryStatuses(false, nullptr, nullptr));
    EXPECT_EQ(std::vector<DWORD>{3}, StoredDesk(*library_));
    Open();
    ASSERT_TRUE(library_->SetHyperQueryStatuses());
    // The stored list holds ids and no status values, so the test asks only that book 1 is not on
    // the desk, not that it got its 1 back.
    EXPECT_NE(kOnDesk, library_->GetBooksList()->GetItem(1)->GetHyperQueryStatus());
    EXPECT_EQ(kOnDesk, library_->GetBooksList()->GetItem(3)->GetHyperQueryStatus());
}

TEST_F(Desk, APurgedDeskBookIsOffTheStoredDesk) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {3, L"Three", L"B3", L"", L"333"}});
    Open();
    // Loading comes first, as it puts both books on the desk and stores {1, 3}; without it the
    // purge would have nothing to take away.
    ASSERT_TRUE(library_->SetHyperQueryStatuses());
    ASSERT_EQ((std::vector<DWORD>{1, 3}), StoredDesk(*library_));
    LxdBook* purged = library_->GetBooksList()->GetItem(1);
    // No save follows the purge, so Purge itself has to change the status and rewrite the stored
    // list.
    ASSERT_TRUE(purged->Purge());
    EXPECT_NE(kOnDesk, purged->GetHyperQueryStatus());
    EXPECT_EQ(std::vector<DWORD>{3}, StoredDesk(*library_));
}

// A tree page standing in for the article class: it knows its book through the supplier.
class Page : public LxdHierarchicalDO {
public:
    // The same type is written to DOTYPE by MakeTree and names the creator slot that BookPages
    // fills; the three have to agree for tree rows to come back as Page objects.
    Page() { m_doType = LXD_DO_LQMEDIA; }
    Page* clone() const override { return new Page(*this); }
    // A factory that is not a LxdBook leaves book_ null.
    void Init(LxdDSFactory* factory) override { book_ = dynamic_cast<LxdBook*>(factory); }
    LxdBookID* GetBookID() const override {
        LxdBookDO* record = BookRecord(book_);
        return record ? record->GetBookID() : nullptr;
    }

private:
    // Not owned, and shared by clones: the book has to outlive its pages.
    LxdBook* book_ = nullptr;
};

LxdDO* MakePage() { return new Page; }

// A book's "tree" with its root page.
void MakeTree(const fs::path& path, const std::wstring& rootName) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD})
        table->AddField(field, 'C', 4, 0);
    table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    table->AddField(lxd::fld::NAME, 'C', 80, 0);
    table->AddField(lxd::fld::NAMESORT, 'C', 80, 0);
    table->AddIndex(lxd::tag::ID, "ID", nullptr, false, false, false);
    // The key joins parent and child number, so rows sort by parent first and then by their place
    // among its children.
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", nullptr, false, false, false);
    // A failed ASSERT returns from this helper only; the calling test runs on with an incomplete
    // tree.
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    ASSERT_EQ(0, table->StartAppend());
    // NAMESORT gets no value below, so the record has to be blanked for that field to hold blanks.
    table->Blank();
    table->SetField(lxd::fld::ID, DWORD(1));
    table->SetField(lxd::fld::PARENTID, DWORD(0));
    table->SetField(lxd::fld::CHILDNUM, DWORD(1));
    table->SetField(lxd::fld::NUMCHILD, DWORD(0));
    table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(LXD_DO_LQMEDIA));
    table->SetField(lxd::fld::NAME, rootName);
    ASSERT_EQ(0, table->Append());
}

class BookPages : public BookListTest {
protected:
    void SetUp() override {
        BookListTest::SetUp();
        // The replaced creator is kept because the slot outlives the test: TearDown puts it back,
        // or later tests in the process would get Page objects.
        previous_ = lxd::ReplaceDOCreator(LXD_DO_LQMEDIA, &MakePage);
    }
    void TearDown() override {
        lxd::ReplaceDOCreator(LXD_DO_LQMEDIA, previous_);
        BookListTest::TearDown();
    }
    lxd::DOCreator previous_ = nullptr;
};

TEST_F(BookPages, ReadableBooksGiveTheirRootPages) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {5, L"Five", L"B5", L"", L"555"}, {6, L"Six", L"B6", L"", L"666"}});
    MakeTree(BooksFolder() / "B1" / "tree", L"Root of one");
    MakeTree(BooksFolder() / "B5" / "tree", L"Root of five");
    MakeTree(BooksFolder() / "B6" / "tree", L"Root of six");
    Open();
    auto* list = dynamic_cast<LxdBookListDS*>(library_->GetDS(static_cast<eDSType>(9), nullptr));
    ASSERT_TRUE(list);
    std::vector<std::wstring> names;
    // GetNext reads the current page before reset deletes it, so each page stays alive exactly as
    // long as the walk needs it.
    for (std::unique_ptr<LxdDO> page(list->GetStart()); page; page.reset(list->GetNext(*page)))
        names.push_back(page->GetName(0));
    // The walk goes past book 1 although the list holds only three books (ids 1, 5, 6).
    EXPECT_EQ((std::vector<std::wstring>{L"Root of one", L"Root of five", L"Root of six"}), names);
    std::unique_ptr<LxdDO> last(list->GetEnd());
    ASSERT_TRUE(last);
    EXPECT_EQ(L"Root of six", last->GetName(0));
    // A current object whose book number lies beyond the slots ends the walk.
    LxdBookDO beyond = RecordOf(99);
    EXPECT_EQ(nullptr, list->GetNext(beyond));

    // Book 1 unavailable with its tree supplier still held: skipped in walks, served by number.
    LxdBook* one = library_->GetBooksList()->GetItem(1);
    // This supplier stays held until the ReleaseDS call below, which is why number 1 still gives a
    // page after book 1 becomes unavailable.
    LxdDS* held = library_->GetDS(static_cast<eDSType>(5), BookRecord(one));
    ASSERT_TRUE(held);
    for (DWORD id : {1u, 5u, 6u})
        library_->GetBooksList()->GetItem(id)->SetIsAvailable(id != 5);
    std::unique_ptr<LxdDO> first(list->GetStart());
    ASSERT_TRUE(first);
    EXPECT_EQ(L"Root of one", first->GetName(0));
    one->SetIsAvailable(false);
    std::unique_ptr<LxdDO> byNumber(list->GetByNumber(1));
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(L"Root of one", byNumber->GetName(0));
    EXPECT_TRUE(one->ReleaseDS(held));
    // Book 5 went first, then book 1, so with 6 gone no book is left for a walk to start or end
    // on.
    library_->GetBooksList()->GetItem(6)->SetIsAvailable(false);
    EXPECT_EQ(nullptr, list->GetStart());
    EXPECT_EQ(nullptr, list->GetEnd());
    // An unavailable book no longer holding a tree supplier makes none.
    EXPECT_EQ(nullptr, list->GetByNumber(1));
    EXPECT_TRUE(library_->ReleaseDS(list));
}

} // namespace
} // namespace libtest
