// The suppliers an opened book hands out over its own tables, the shared tree suppliers and their
// release, and the tables it opens on its tree.
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdListDS.h"
#include "LxdQryHierarchicalDS.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

// The tests name supplier kinds by number, which also lets them ask in a loop for kinds that give
// nothing.
constexpr eDSType Kind(int kind) { return static_cast<eDSType>(kind); }

// A small value or query-type table with a "NAME" and a "QRYNAME" tag.
void MakeNameTable(const fs::path& path, const std::vector<std::wstring>& names) {
    fs::create_directories(path.parent_path());
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    table->AddField(lxd::fld::NAME, 'C', 40, 0);
    table->AddField(lxd::fld::QRYNAME, 'C', 40, 0);
    table->AddIndex(lxd::tag::NAME, "NAME", nullptr, false, false, true);
    table->AddIndex(lxd::tag::QRYNAME, "QRYNAME", nullptr, false, false, true);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    // The ids count up from 1 in the order of the names given.
    DWORD id = 0;
    for (const std::wstring& name : names) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, ++id);
        table->SetField(lxd::fld::NAME, name);
        // The same text goes into both name fields, so a search gives the same row by either tag.
        table->SetField(lxd::fld::QRYNAME, name);
        ASSERT_EQ(0, table->Append());
    }
    // The rows are written out here, and the handle closes on return, before a book opens the
    // table.
    table->FlushFile();
}

// Gives 0 both for an empty list and for a null pointer or a supplier that is not a list, so the
// tests check the pointer before they rely on a count of 0.
DWORD Count(LxdDS* supplier) {
    auto* list = dynamic_cast<LxdListDS*>(supplier);
    DWORD first = 0, second = 0;
    return list ? list->GetNumOfResults(first, second) : 0;
}

class BookSuppliers : public OneBookTest {};

TEST_F(BookSuppliers, TheTreeSupplierIsSharedUntilItsLastRelease) {
    LxdDS* first = book_->GetDS(Kind(5), nullptr);
    ASSERT_NE(nullptr, first);
    // The second request gives the same object and counts as a second take, so two releases are
    // owed.
    EXPECT_EQ(first, book_->GetDS(Kind(5), nullptr));
    EXPECT_NE(nullptr, dynamic_cast<LxdHierarchicalDS*>(first));
    EXPECT_EQ(1u, first->GetBookID()->GetID());

    // A supplier of the same kind that the book did not make is not its to release.
    LxdHierarchicalDS foreign(Kind(5));
    EXPECT_FALSE(book_->ReleaseDS(&foreign));

    EXPECT_TRUE(book_->ReleaseDS(first));
    // The first release left the object alive for the other holder; this one deletes it, and
    // `first` must not be used afterwards.
    EXPECT_TRUE(book_->ReleaseDS(first));
    // Deleted with its last release: the next request makes a new one.
    LxdDS* again = book_->GetDS(Kind(5), nullptr);
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(book_->ReleaseDS(again));
    EXPECT_TRUE(book_->ReleaseDS(nullptr));
}

TEST_F(BookSuppliers, TheNotesSupplierCreatesTheNotesTable) {
    const fs::path notes = BookFolder(L"B1") / "annotation.dbf";
    // Checked beforehand, so that the file found below is known to come from the request for the
    // supplier.
    ASSERT_FALSE(fs::exists(notes));
    LxdDS* supplier = book_->GetDS(Kind(15), nullptr);
    ASSERT_NE(nullptr, supplier);
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_EQ(0u, Count(supplier));
    EXPECT_TRUE(book_->ReleaseDS(supplier));

    LxdDS* tree = book_->GetDS(Kind(19), nullptr);
    ASSERT_NE(nullptr, tree);
    // The tree of notes is shared in the same way as kind 5: two requests, one object, two
    // releases.
    EXPECT_EQ(tree, book_->GetDS(Kind(19), nullptr));
    EXPECT_TRUE(book_->ReleaseDS(tree));
    EXPECT_TRUE(book_->ReleaseDS(tree));

    // The packets table is made where it is missing, with the reader's own packet in it.
    LxdDS* packets = book_->GetDS(Kind(18), nullptr);
    ASSERT_NE(nullptr, packets);
    EXPECT_TRUE(fs::exists(BookFolder(L"B1") / "anpackets.dbf"));
    EXPECT_EQ(1u, Count(packets));
    EXPECT_TRUE(book_->ReleaseDS(packets));
}

TEST_F(BookSuppliers, TheTemplatesQueryTableServesKindFour) {
    MakeNameTable(DataFolder() / "Template" / "Classic" / "English" / "query", {L"KEYWORD", L"SUBJECT"});
    AddBook({2, L"B2", L"222", L"Modern"});
    // The "Modern" template was given no query table, and the table of "Classic" must not serve in
    // its place.
    EXPECT_EQ(nullptr, Open(2)->GetDS(Kind(4), nullptr));
    LxdDS* queries = book_->GetDS(Kind(4), nullptr);
    ASSERT_NE(nullptr, queries);
    // The count is that of the template's rows, KEYWORD and SUBJECT; the book itself has no such
    // table here.
    EXPECT_EQ(2u, Count(queries));
    EXPECT_TRUE(book_->ReleaseDS(queries));
}

TEST_F(BookSuppliers, QueryValuesComeFromTheProductDiskWhenTheHardDiskLacksThem) {
    LxdQryTypeDO keyword(LXD_QRY_KEYWORD), subject(LXD_QRY_SUBJECT);
    // Neither the hard disk nor the product disk has the values yet, so the same request gives
    // nothing before the table is made.
    EXPECT_EQ(nullptr, book_->GetDS(keyword, nullptr));
    // The table goes to the book's folder on the product disk alone, so the three values can come
    // from nowhere else.
    MakeNameTable(DvdFolder() / "Books" / "B1" / "KEYWORD", {L"alpha", L"beta", L"gamma"});
    LxdDS* values = book_->GetDS(keyword, nullptr);
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(3u, Count(values));
    EXPECT_TRUE(book_->ReleaseDS(values));

    // A tree-valued query needs the template's copy beside the book's values.
    MakeNameTable(BookFolder(L"B1") / "SUBJECT", {L"one"});
    // The book's own SUBJECT table is in place, and still nothing is given until the template has
    // a table of the same name.
    EXPECT_EQ(nullptr, book_->GetDS(subject, nullptr));
    MakeNameTable(DataFolder() / "Template" / "Classic" / "English" / "SUBJECT", {L"one"});
    LxdDS* tree = book_->GetDS(subject, nullptr);
    EXPECT_NE(nullptr, dynamic_cast<LxdQryHierarchicalDS*>(tree));
    EXPECT_TRUE(book_->ReleaseDS(tree));
}

TEST_F(BookSuppliers, AnUnavailableBookServesOnlyTheTemplatesQueries) {
    MakeNameTable(DataFolder() / "Template" / "Classic" / "English" / "query", {L"KEYWORD"});
    book_->SetIsAvailable(false);
    // These kinds work on the book's own tables, so the flag alone turns them off, although the
    // files are still there.
    for (int kind : {3, 5, 15, 18, 19})
        EXPECT_EQ(nullptr, book_->GetDS(Kind(kind), nullptr)) << kind;
    // Kind 4 reads the template's table, which does not depend on whether the book is available.
    LxdDS* queries = book_->GetDS(Kind(4), nullptr);
    EXPECT_NE(nullptr, queries);
    EXPECT_TRUE(book_->ReleaseDS(queries));
    EXPECT_EQ(nullptr, book_->GetTreeTable(true));
    for (int kind : {0, 1, 2, 6, 20, 24})
        EXPECT_EQ(nullptr, book_->GetDS(Kind(kind), nullptr)) << kind;
    book_->SetIsAvailable(true);
    // Kind 3 was refused in the loop above; that it works again shows the refusal came from the
    // flag and left nothing behind.
    LxdDS* results = book_->GetDS(Kind(3), nullptr);
    EXPECT_NE(nullptr, results);
    EXPECT_TRUE(book_->ReleaseDS(results));
}

TEST_F(BookSuppliers, AnUpdateVersionOpensTheNumberedTreeOnTheHardDiskOnly) {
    // Opened once without a version, to show that the book has a usable tree before the number is
    // set.
    std::unique_ptr<LxdTable> plain(book_->GetTreeTable(false));
    ASSERT_TRUE(plain);
    plain.reset();
    std::wstring three = L"3";
    book_->SetUpdateVersionNumber(three);
    // With version 3 the name asked for is "tree3". There is no way back to the plain "tree",
    // which still exists.
    EXPECT_EQ(nullptr, book_->GetTreeTable(false));
    // The table and its index file are copied as a pair, since the tree is searched through its
    // tags.
    fs::copy_file(BookFolder(L"B1") / "tree.dbf", BookFolder(L"B1") / "tree3.dbf");
    fs::copy_file(BookFolder(L"B1") / "tree.cdx", BookFolder(L"B1") / "tree3.cdx");
    std::unique_ptr<LxdTable> numbered(book_->GetTreeTable(false));
    ASSERT_TRUE(numbered);
    std::wstring name;
    numbered->GetFileName(name);
    EXPECT_NE(std::wstring::npos, name.find(L"tree3"));
}

TEST_F(BookSuppliers, MissingTablesGiveNothingAndRaiseNothing) {
    EXPECT_EQ(nullptr, book_->GetViewDataTable());
    EXPECT_EQ(nullptr, book_->CreateDObyID(99));
    // A garbage tree is no table: no supplier, nothing thrown.
    AddBook({2, L"B2", L"222", L"", false});
    // The file exists but is no table, so a check for the file alone would not be enough; the
    // failure comes at opening and must end in null or 0.
    WriteFile(BookFolder(L"B2") / "tree.dbf", "not a table");
    auto broken = Open(2);
    EXPECT_EQ(nullptr, broken->GetTreeTable(false));
    EXPECT_EQ(nullptr, broken->GetDS(Kind(5), nullptr));
    EXPECT_EQ(0u, broken->GetParentID(1));
    // Kind 13 is made without a tree, and answers empty.
    LxdDS* byName = broken->GetDS(Kind(13), nullptr);
    // The pointer is checked first, because Count would answer 0 for a null supplier too.
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(0u, Count(byName));
    EXPECT_TRUE(broken->ReleaseDS(byName));
}

} // namespace
