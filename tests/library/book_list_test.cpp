// The library's list of opened books over a real "library" table and book folders, and the
// library's own suppliers.
#include "book_list_fixture.h"

#include "LxdBook.h"
#include "LxdBooksVector.h"
#include "LxdListDS.h"
#include "LxdNetworkUserDO.h"
#include "storage/LxdFieldNames.h"

namespace libtest {
namespace {

using BookList = BookListTest;

constexpr eDSType Kind(int kind) { return static_cast<eDSType>(kind); }

std::wstring IsbnOf(LxdBook* book) {
    LxdBookDO* record = BookRecord(book);
    return record ? record->GetISBN() : L"-";
}

TEST_F(BookList, BooksTakeTheSlotsOfTheirIds) {
    MakeLibrary({{1, L"One", L"B1", L"", L"abc-1"},
                 {2, L"Two", L"B2", L"", L"222"},
                 {5, L"Five", L"B5", L"", L"555", 0, 0}, // book type 0: the native book
                 {0, L"Zero", L"B0", L"", L"000"},
                 {4000000000u, L"Damaged", L"BX", L"", L"999"}});
    Open();
    LxdBooksVector* books = library_->GetBooksList();
    ASSERT_TRUE(books);
    EXPECT_EQ(6u, library_->GetBookListSize());
    EXPECT_EQ(3u, library_->GetNumberOfBooks());
    for (DWORD empty : {0u, 3u, 4u, 6u, 7u})
        EXPECT_EQ(nullptr, books->GetItem(empty)) << empty;
    EXPECT_EQ(L"555", IsbnOf(books->GetItem(5)));
    EXPECT_EQ(L"abc-1", IsbnOf(books->GetItem(std::wstring(L"ABC-1"))));
    EXPECT_EQ(L"555", library_->GetBookDO(L"555")->GetISBN());
    EXPECT_EQ(nullptr, library_->GetBookDO(L"000"));
    // The skipped rows stay in the table.
    EXPECT_TRUE(HasRow(0));
    EXPECT_TRUE(HasRow(4000000000u));

    LxdBookDO two = RecordOf(2), five = RecordOf(5);
    EXPECT_TRUE(books->DeleteItem(&two));
    EXPECT_EQ(6u, books->GetSize());
    EXPECT_EQ(nullptr, books->GetItem(2));
    EXPECT_FALSE(books->DeleteItem(&two));
    EXPECT_TRUE(books->DeleteItem(&five));
    EXPECT_EQ(2u, books->GetSize()); // slots 2-4 were trailing empties
    EXPECT_EQ(1u, books->GetNumberOfItems());
}

TEST_F(BookList, BooksAreAddedIntoTheirSlotsAndAnOccupiedSlotIsKept) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {3, L"Three", L"B3", L"", L"333", 0, 0},
                 {8, L"Eight", L"B8", L"", L"888"}});
    Open();
    LxdBooksVector* books = library_->GetBooksList();
    LxdBookDO three = RecordOf(3), eight = RecordOf(8);
    ASSERT_TRUE(books->DeleteItem(&three));
    ASSERT_TRUE(books->DeleteItem(&eight));
    ASSERT_EQ(2u, books->GetSize());
    // Beyond the list: slots padded up to the id. Inside it: the empty slot is filled, and a
    // stored book type 0 opens the native book there as well.
    EXPECT_TRUE(books->AddNewBook(8));
    EXPECT_EQ(9u, books->GetSize());
    EXPECT_EQ(L"888", IsbnOf(books->GetItem(8)));
    EXPECT_TRUE(books->AddNewBook(3));
    EXPECT_EQ(L"333", IsbnOf(books->GetItem(3)));
    // An id the table does not hold: refused inside the list.
    EXPECT_FALSE(books->AddNewBook(5));
    EXPECT_EQ(nullptr, books->GetItem(5));

    LxdBook* kept = books->GetItem(1);
    std::unique_ptr<LxdBookDO> again(BookRecord(kept)->clone());
    again->SetISBN(L"other");
    EXPECT_FALSE(books->InsertItem(again.get()));
    EXPECT_EQ(kept, books->GetItem(1));
    EXPECT_EQ(L"111", IsbnOf(books->GetItem(1)));
    EXPECT_FALSE(books->InsertItem(nullptr));
    // An id beyond the list grows it.
    LxdBookDO twelve = RecordOf(12);
    twelve.SetLibrary(library_.get());
    twelve.SetDirName(L"B12");
    EXPECT_TRUE(books->InsertItem(&twelve));
    EXPECT_EQ(13u, books->GetSize());
    EXPECT_TRUE(books->GetItem(12));
}

TEST_F(BookList, ABookLeftBeingPurgedIsPurgedWhileTheListIsBuilt) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {2, L"Gone", L"B2", L"", L"222", 2},
                 {3, L"Three", L"B3", L"", L"333"}, {4, L"Four", L"B4", L"", L"444"}});
    Open();
    LxdBooksVector* books = library_->GetBooksList();
    EXPECT_EQ(3u, books->GetNumberOfItems());
    EXPECT_EQ(nullptr, books->GetItem(2));
    EXPECT_EQ(L"444", IsbnOf(books->GetItem(4)));
    EXPECT_FALSE(HasRow(2));
    EXPECT_TRUE(HasRow(3));
    EXPECT_FALSE(fs::exists(BooksFolder() / "B2"));
    EXPECT_TRUE(fs::exists(BooksFolder() / "B3"));
}

TEST_F(BookList, AnEmptyLibraryGivesAnEmptyList) {
    MakeLibrary({});
    Open();
    EXPECT_EQ(0u, library_->GetBookListSize());
    EXPECT_EQ(nullptr, library_->GetBooksList()->GetFirst());
    LxdBookID none(1);
    EXPECT_EQ(nullptr, library_->GetBook(&none));
}

TEST_F(BookList, SharedSuppliersAreCountedAndOthersBelongToTheCaller) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
    Open();
    LxdDS* first = library_->GetDS(Kind(1), nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, library_->GetDS(Kind(1), nullptr));
    EXPECT_TRUE(library_->ReleaseDS(first));
    EXPECT_TRUE(library_->ReleaseDS(first));
    // The supplier is gone: a new one is made, and the old pointer is not the cached one.
    LxdDS* second = library_->GetDS(Kind(1), nullptr);
    ASSERT_TRUE(second);
    EXPECT_TRUE(library_->ReleaseDS(second));

    LxdBookDO* record = library_->GetBookDO(L"111");
    LxdDS* list1 = library_->GetDS(Kind(9), nullptr);
    LxdDS* list2 = library_->GetDS(Kind(9), record);
    ASSERT_TRUE(list1 && list2);
    EXPECT_NE(list1, list2);
    EXPECT_TRUE(library_->ReleaseDS(list1));
    EXPECT_TRUE(library_->ReleaseDS(list2));

    // A book's own kind needs its record; null in, null out.
    EXPECT_EQ(nullptr, library_->GetDS(Kind(5), nullptr));
    EXPECT_EQ(nullptr, library_->GetBook(nullptr));
    LxdBookID briefcase(0xFFFFFFFF);
    EXPECT_EQ(nullptr, library_->GetBook(&briefcase));
    EXPECT_EQ(nullptr, library_->CreateDObyID(1, nullptr));
    EXPECT_FALSE(library_->ReleaseDS(nullptr));
    LxdBookDO object;
    EXPECT_EQ(nullptr, library_->GetDS(object, record)); // an object of kind 10
    // The cases are not built yet.
    for (int kind : {2, 7, 21, 22, 23})
        EXPECT_EQ(nullptr, library_->GetDS(Kind(kind), nullptr)) << kind;
}

TEST_F(BookList, NetworkUsersAreServedFromANewTable) {
    MakeLibrary({});
    Open();
    ASSERT_FALSE(fs::exists(DataFolder() / "networkusr.dbf"));
    auto* users = dynamic_cast<LxdTagListDS*>(library_->GetDS(Kind(24), nullptr));
    ASSERT_TRUE(users);
    EXPECT_TRUE(fs::exists(DataFolder() / "networkusr.dbf"));
    LxdNetworkUserDO user;
    user.SetName(L"reader");
    user.SetPassword(L"pw");
    EXPECT_TRUE(users->AddDO(user));
    std::unique_ptr<LxdDO> first(users->GetStart());
    ASSERT_TRUE(dynamic_cast<LxdNetworkUserDO*>(first.get()));
    EXPECT_EQ(L"reader", first->GetName(0));
    EXPECT_TRUE(library_->ReleaseDS(users));
    // A supplier that is not the cached one is left alone.
    LxdTagListDS foreign(Kind(24));
    EXPECT_FALSE(library_->ReleaseDS(&foreign));
}

} // namespace
} // namespace libtest
