// The native article object and its book's tree record: binding to a book or a library, saving
// the record back, and the fields of other records read by id.
#include <gtest/gtest.h>

#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "media/MediaInfoValue.h"
#include "article_fixture.h"
#include "book_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

using libtest::BookTest;

using arttest::TreeRow;
using arttest::WriteTree;

class ArticleRecordTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({3, L"B3", L"333", L"Classic", false});
        // After id, parent and name, a row continues with media type and object type, and its
        // seventh to tenth values are update version, media-database id, HTML level and number of
        // notes. Record 3 thus has level 3 and three notes, with records 4 and 5 as its children.
        WriteTree(BookFolder(L"B3") / "tree",
                  {{1, 0, L"Root", 9, 1, 0, 1, 0, 1},
                   {2, 1, L"<B>Caf&eacute;\t&#233;t\u00e9</B>", 1, 4, 2, 3, 77, 2},
                   {3, 1, L"Plain", 9, 2, 1, 5, 0, 3, 3},
                   {4, 3, L"A", 9, 2, 1, 0, 0, 4},
                   {5, 3, L"B", 9, 2, 1, 0, 0, 4}});
        book_ = Open(3);
        ASSERT_NE(nullptr, book_);
    }
    void TearDown() override {
        book_.reset();
        BookTest::TearDown();
    }
    // Each call returns a table of its own, owned by the caller and positioned on the record. A
    // result may be null, so callers assert it before use.
    std::unique_ptr<LxdTable> TreeAt(DWORD id) {
        std::unique_ptr<LxdTable> tree(book_->GetTreeTable(true));
        EXPECT_NE(nullptr, tree);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so the null case is guarded by hand.
        if (tree) {
            EXPECT_EQ(0, tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true));
        }
        return tree;
    }
    std::unique_ptr<LxdBook> book_;
};

// Init with a book binds the object to it; reading the library through the book afterwards
// must not turn the book's own tree records into briefcase rows.
TEST_F(ArticleRecordTest, AnObjectGivenTheBookLoadsTreeRecordsEvenAfterItsLibraryWasAskedFor) {
    LxdLQMediaDO article;
    article.Init(book_.get());
    // The order matters: the library is cached before the record is loaded, so LoadData must go by
    // how Init bound the object and not by whether a library is present.
    ASSERT_NE(nullptr, article.GetLibrary()) << "the base caches the book's library";
    auto tree = TreeAt(2);
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(article.LoadData(tree.get()));
    EXPECT_EQ(2u, article.GetIDasDWORD());
    EXPECT_EQ(nullptr, article.GetBinderID()) << "no briefcase row was read";
    EXPECT_EQ(1, article.GetState().mediaType);
    EXPECT_EQ(77u, article.GetState().mediaDBID);
    EXPECT_EQ(2, article.GetState().htmlLevel);
    ASSERT_NE(nullptr, article.GetState().bookID);
    EXPECT_EQ(3u, article.GetState().bookID->GetID());

    LxdLQMediaDO copy(article);
    auto other = TreeAt(3);
    ASSERT_NE(nullptr, other);
    // The copy already holds record 2, so this load also shows that a second record replaces the
    // first.
    ASSERT_TRUE(copy.LoadData(other.get())) << "a copy keeps how its original was bound";
    EXPECT_EQ(3u, copy.GetIDasDWORD());
    EXPECT_EQ(nullptr, copy.GetBinderID());
}

TEST_F(ArticleRecordTest, InitWithNeitherABookNorALibraryBindsNothing) {
    LxdLQMediaDO article;
    article.Init(nullptr);
    EXPECT_EQ(nullptr, article.GetLibrary());
    EXPECT_EQ(L"", article.GetEmbeddedCaption(2)) << "no book, no tree";
}

// What SaveData writes comes back through LoadData in a fresh object; HTMLLEVEL is never written.
TEST_F(ArticleRecordTest, SavedTypeFieldsAndNameReadBackFromTheTree) {
    LxdLQMediaDO article(*book_, LxdLocalMOID(3));
    ASSERT_EQ(3u, article.GetIDasDWORD());
    // The changes go into a copy, so article keeps the state it loaded before the save and serves
    // as a stale object at the end.
    LxdLQMediaDO changed(article);
    // GetState returns a const reference, but changed itself is not const, so writing through the
    // cast is well defined.
    LxdLQMediaState& s = const_cast<LxdLQMediaState&>(changed.GetState());
    s.mediaType = 6;
    s.moType = static_cast<eMOType>(5);
    s.language = 4;
    // Larger than 65535, so a field cut to 16 bits would not read back equal.
    s.mediaDBID = 1234567;
    s.htmlLevel = 6;
    // Above 32767, so a version read back as a signed 16-bit number would come out negative.
    changed.SetUpdateVersion(65000);
    changed.SetName(L"Renamed");
    {
        // The inner scope closes this table before a fresh object reads the record again.
        auto tree = TreeAt(3);
        ASSERT_NE(nullptr, tree);
        EXPECT_TRUE(changed.SaveData(tree.get()));
        // SaveData only fills the fields of the current record; WriteRec stores that record and
        // the flush brings it to disk.
        ASSERT_EQ(0, tree->WriteRec());
        tree->FlushFile();
    }
    LxdLQMediaDO again(*book_, LxdLocalMOID(3));
    EXPECT_EQ(6, again.GetState().mediaType);
    EXPECT_EQ(5, static_cast<int>(again.GetState().moType));
    EXPECT_EQ(4u, again.GetState().language);
    EXPECT_EQ(1234567u, again.GetState().mediaDBID);
    EXPECT_EQ(65000, again.GetUpdateVersion());
    EXPECT_EQ(L"Renamed", again.GetName(0));
    EXPECT_EQ(3, again.GetState().htmlLevel) << "the stored level stands";
    // The object loaded its record before the rename, yet it returns the new name, because the
    // caption is read from the tree by id and not from its own state.
    EXPECT_EQ(L"Renamed", article.GetEmbeddedCaption(3));
}

TEST_F(ArticleRecordTest, FieldsOfOtherRecordsAreReadById) {
    LxdLQMediaDO article(*book_, LxdLocalMOID(1));
    // For record 2 the caption is the stored text as it stands. The media name loses the B tags,
    // both character references become the letter they encode, and the tab becomes a space. Id 99
    // has no record and gives empty texts and type 0.
    struct Case {
        unsigned long id;
        std::wstring caption;
        std::wstring mediaName;
        int moType;
    } const cases[] = {
        {2, L"<B>Caf&eacute;\t&#233;t\u00e9</B>", L"Caf\u00e9 \u00e9t\u00e9", 4},
        {3, L"Plain", L"Plain", 2},
        {1, L"Root", L"Root", 1},
        {99, L"", L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.caption, article.GetEmbeddedCaption(c.id));
        EXPECT_EQ(c.mediaName, article.GetMediaName(c.id)) << "tags, references and controls cleaned";
        EXPECT_EQ(c.moType, static_cast<int>(article.GetMOType(c.id)));
    }
    // The loop may have ended on the missing id 99, so this repeats a good lookup to show that a
    // miss does not spoil the next one.
    EXPECT_EQ(4, static_cast<int>(article.GetMOType(2)));
}

// The book's tree supplier shows notes among the children; every other supplier only articles.
TEST_F(ArticleRecordTest, NotesCountAsChildrenOnlyUnderTheBooksTreeSupplier) {
    // Record 3 has two child articles and three notes: supplier 19 counts 2 + 3 = 5 children,
    // suppliers 5 and 0 count 2. The number of notes is 3 under each of them, as it does not
    // depend on the supplier.
    struct Case {
        DWORD id;
        int supplier;
        DWORD children;
        DWORD notes;
    } const cases[] = {{3, 19, 5, 3}, {3, 5, 2, 3}, {3, 0, 2, 3}, {4, 19, 0, 0}, {1, 19, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " under " << c.supplier);
        LxdLQMediaDO article(*book_, LxdLocalMOID(c.id));
        // Set after the record was loaded, so the child count has to follow the supplier in force
        // when it is asked for.
        article.SetDSType(static_cast<eDSType>(c.supplier));
        EXPECT_EQ(c.notes, article.GetNumberOfAnnotations());
        EXPECT_EQ(c.children, article.GetNumberOfChildren());
    }
    LxdLQMediaDO missing(*book_, LxdLocalMOID(99));
    missing.SetDSType(static_cast<eDSType>(19));
    EXPECT_EQ(0u, missing.GetNumberOfAnnotations()) << "no id, no notes";
    // With neither a book nor an id the count is 0 and not an error.
    LxdLQMediaDO bookless;
    EXPECT_EQ(0u, bookless.GetNumberOfAnnotations());
}

} // namespace
