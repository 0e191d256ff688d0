// The purge of a book takes its nodes out of the bookcase and the briefcase, along with its folder,
// its row of "library" and its slot in the list of books.
#include <memory>

#include "LxdBook.h"
#include "LxdQryControl.h"
#include "cases_fixture.h"

namespace libtest {
namespace {

class PurgeCases : public CasesTest {};

// A search control whose collections either close or stay open.
class Control : public LxdQryControl {
public:
    explicit Control(bool closes) : closes_(closes) {}
    bool Init(std::wstring, std::wstring, LxdBookCompiler*) override { return true; }
    bool OpenCollection(LxdBook*) override { return true; }
    bool CloseCollection(LxdBook*) override { return closes_; }
    bool IsLanguageAvailable(eSearchLanguage) override { return true; }

private:
    bool closes_;
};

TEST_F(PurgeCases, APurgedBookLeavesNoNodeBehind) {
    MakeLibrary({{8, L"Atlas", L"B8", L"", L"888"}, {9, L"Birds", L"B9", L"", L"999"}});
    // Book 9 on the Librarian, on shelf 4 and in the Recycle Bin; book 8 beside it.
    MakeBookcase({
        {4, 1, 3, 1, 3, 0, 0, L"Travel"},
        {10, 2, 1, 0, 1, 9},
        {11, 2, 2, 0, 1, 8},
        {12, 4, 1, 0, 1, 9},
        {13, 3, 1, 0, 1, 9},
    });
    SetChildCounts(Bookcase(), {{1, 3}, {2, 2}, {3, 1}});
    // Article 5 of book 9 in two binders, an article of book 8 in the second.
    MakeBriefcase({
        {2, 1, 1, 1, 2, 0, 0, L"First"},
        {3, 1, 2, 2, 2, 0, 0, L"Second"},
        {4, 2, 1, 0, 4, 9, 5, L"Owl"},
        {5, 3, 1, 0, 4, 8, 5, L"Map"},
        {6, 3, 2, 0, 4, 9, 5, L"Owl"},
    });
    SetChildCounts(Briefcase(), {{1, 2}});
    OpenWithCases();
    ASSERT_TRUE(library_->GetBookDO(L"999"));
    LxdBookDO record = RecordOf(9);
    EXPECT_TRUE(library_->PurgeBook(record));

    EXPECT_EQ((std::vector<DWORD>{11}), Children(Bookcase(), 2));
    EXPECT_TRUE(Children(Bookcase(), 4).empty());
    EXPECT_TRUE(Children(Bookcase(), 3).empty());
    EXPECT_EQ((std::vector<DWORD>{2, 3, 4}), Children(Bookcase(), 1));
    EXPECT_TRUE(Children(Briefcase(), 2).empty());
    EXPECT_EQ((std::vector<DWORD>{5}), Children(Briefcase(), 3));
    EXPECT_FALSE(fs::exists(BooksFolder() / "B9"));
    EXPECT_FALSE(HasRow(9));
    EXPECT_EQ(nullptr, library_->GetBookDO(L"999"));
    EXPECT_TRUE(HasRow(8));
    EXPECT_TRUE(library_->GetBookDO(L"888"));
}

TEST_F(PurgeCases, ALibraryWithoutBookcaseAndBriefcaseStillPurges) {
    MakeLibrary({{9, L"Birds", L"B9", L"", L"999"}});
    OpenWithCases();
    LxdBookDO record = RecordOf(9);
    EXPECT_TRUE(library_->PurgeBook(record));
    EXPECT_FALSE(HasRow(9));
    EXPECT_FALSE(fs::exists(DataFolder() / "bookcase.dbf"));
    EXPECT_FALSE(fs::exists(DataFolder() / "briefcase.dbf"));
}

// The search control keeps the book's collection open: the purge removes nothing at all.
TEST_F(PurgeCases, ACollectionLeftOpenKeepsTheWholeBook) {
    MakeLibrary({{9, L"Birds", L"B9", L"", L"999"}});
    MakeBookcase({{10, 2, 1, 0, 1, 9}});
    SetChildCounts(Bookcase(), {{2, 1}});
    MakeBriefcase({{2, 1, 1, 1, 2, 0, 0, L"First"}, {3, 2, 1, 0, 4, 9, 5, L"Owl"}});
    SetChildCounts(Briefcase(), {{1, 1}});
    OpenWithCases();
    Control refusing(false);
    library_->SetQryControl(&refusing);
    LxdBookDO record = RecordOf(9);
    EXPECT_FALSE(library_->PurgeBook(record));
    library_->SetQryControl(nullptr);
    EXPECT_EQ((std::vector<DWORD>{10}), Children(Bookcase(), 2));
    EXPECT_EQ((std::vector<DWORD>{3}), Children(Briefcase(), 2));
    EXPECT_TRUE(fs::exists(BooksFolder() / "B9"));
    EXPECT_TRUE(HasRow(9));
    EXPECT_TRUE(library_->GetBookDO(L"999"));

    Control closing(true);
    library_->SetQryControl(&closing);
    EXPECT_TRUE(library_->PurgeBook(record));
    library_->SetQryControl(nullptr);
    EXPECT_TRUE(Children(Bookcase(), 2).empty());
    EXPECT_FALSE(HasRow(9));
}

} // namespace
} // namespace libtest
