// The article's record: parent and level, the fields it inherits from its ancestors, its ids,
// comparisons, type accessors, reference list, its stored content and the files it names, and
// the values of named fields.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "article_fixture.h"

namespace {

using namespace arttest;

// An article whose record fields a test may change.
class Record : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    LxdLQMediaState& State() { return m_lq; }
    // Leaves the article with no id at all, a state that SetID cannot produce because it refuses
    // null.
    void DropID() { m_id.reset(); }
    using LxdLQMediaDO::GetSecondaryName;
};

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class RecordTest : public ArticleBookTest {
protected:
    // Root 1, chapter 2, section 3 under it, and a picture 4 in the section.
    void WriteOutline(const TreeExtras& extras = {}) {
        // Each row begins with a record's id, its parent's id and its name, so the four records
        // form a single chain and every level from 1 to 4 occurs once.
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter"}, {3, 2, L"Section"}, {4, 3, L"Picture", 1, 4}}, {}, extras);
    }
};

TEST_F(RecordTest, TheParentIsTheRecordAboveAndTheTopHasNone) {
    WriteOutline();
    LxdLQMediaDO top(Book(), LxdLocalMOID(1));
    // GetParent hands over a new object that the caller must delete, so each result goes straight
    // into a unique_ptr, even where null is expected.
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(top.GetParent())) << "PARENTID 0";
    LxdLQMediaDO missing(Book(), LxdLocalMOID(99));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(missing.GetParent()));

    LxdLQMediaDO section(Book(), LxdLocalMOID(3));
    std::unique_ptr<LxdDO> parent(section.GetParent());
    auto* chapter = dynamic_cast<LxdLQMediaDO*>(parent.get());
    ASSERT_NE(nullptr, chapter);
    EXPECT_EQ(2u, chapter->GetIDasDWORD());
    EXPECT_EQ(L"Chapter", chapter->GetName(0));
    std::unique_ptr<LxdDO> grandparent(chapter->GetParent());
    ASSERT_NE(nullptr, grandparent) << "the parent is bound to the book";
    EXPECT_EQ(L"Root", grandparent->GetName(0));

    struct Case {
        DWORD id;
        WORD level;
    } const levels[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // The level is one more than the number of steps to the top: record 4 passes 3 and 2 on its
    // way to 1. It is asked for twice because a kept value must agree with the first answer.
    for (const Case& c : levels) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        EXPECT_EQ(c.level, article.GetMyLevel()) << c.id;
        EXPECT_EQ(c.level, article.GetMyLevel()) << "kept";
    }
}

TEST_F(RecordTest, AuthorAndCopyrightComeFromTheNearestAncestorThatHasThem) {
    // Only records 1 and 3 have an author of their own, so 2 takes the root's, while 4 stops at 3
    // and never reaches the root.
    WriteOutline({true, {{1, L"Root Author"}, {3, L"Section Author"}}});
    struct Case {
        DWORD id;
        const wchar_t* author;
    } const cases[] = {{2, L"Root Author"}, {3, L"Section Author"}, {4, L"Section Author"}, {1, L"Root Author"}};
    for (const Case& c : cases) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        EXPECT_EQ(c.author, article.GetAuthor()) << c.id;
        EXPECT_EQ(L"", article.GetCopyrightDate()) << "the tree has no COPYDATE";
        EXPECT_EQ(L"", article.GetCopyrightOwner());
    }

    WriteOutline();
    LxdLQMediaDO plain(Book(), LxdLocalMOID(4));
    EXPECT_EQ(L"", plain.GetAuthor()) << "a tree without AUTHOR";
}

// A damaged tree whose parents go round in a circle has no ancestor with the field: the walk
// must end.
TEST_F(RecordTest, TheWalkUpADamagedTreeEnds) {
    // Records 5, 6 and 7 form a ring, 8 is its own parent, and 9 stands outside the ring but leads
    // into it, so a walk that only watched for its starting record would never end from 9. The
    // tree does have an AUTHOR field, empty throughout, which keeps the walk going instead of
    // ending it at a missing field.
    WriteBook({{5, 6, L"A"}, {6, 7, L"B"}, {7, 5, L"C"}, {8, 8, L"Self"}, {9, 5, L"Below"}}, {},
              {true, {}});
    for (DWORD id : {5u, 8u, 9u}) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        EXPECT_EQ(L"", article.GetAuthor()) << id;
    }
}

TEST_F(RecordTest, IdsBySelector) {
    WriteOutline();
    Record article(Book(), LxdLocalMOID(3));
    EXPECT_EQ(3u, article.GetID(nullptr, true)->GetID());
    // The string selects which id is meant and the flag allows one to be made: "briefcase" gives
    // null without the flag and a new binder id with it, while "tree" still gives the article's
    // own 3.
    std::wstring briefcase = L"briefcase", tree = L"tree";
    EXPECT_EQ(nullptr, article.GetID(&briefcase, false));
    LxdDOID* binder = article.GetID(&briefcase, true);
    ASSERT_NE(nullptr, binder);
    EXPECT_NE(nullptr, dynamic_cast<LxdBinderID*>(binder));
    EXPECT_EQ(0xFFFFFFFFu, binder->GetID());
    EXPECT_EQ(3u, article.GetID(&tree, true)->GetID());

    article.DropID();
    EXPECT_EQ(nullptr, article.GetID(nullptr, true)) << "without a selector nothing is made";
    ASSERT_NE(nullptr, article.GetID(&tree, true));
    EXPECT_EQ(0xFFFFFFFFu, article.GetIDasDWORD());

    LxdBinderID other(7);
    EXPECT_FALSE(article.SetID(&other));
    EXPECT_FALSE(article.SetID(nullptr));
    LxdLocalMOID id(9);
    EXPECT_TRUE(article.SetID(&id));
    EXPECT_EQ(9u, article.GetIDasDWORD());
    EXPECT_NE(&id, article.GetID(nullptr, false)) << "a copy is kept";
    ASSERT_NE(nullptr, article.GetBookID());
    EXPECT_EQ(1u, article.GetBookID()->GetID());
    EXPECT_EQ(Book().GetBookDO(), article.GetBookDO());
    // Two methods differ only in the case of their letters. This one answers 0 for an article
    // without an id, whereas GetIDasDWORD gave 0xFFFFFFFF above for an id that was made but not
    // yet set.
    EXPECT_EQ(9u, article.GetIdAsDWORD());
    article.DropID();
    EXPECT_EQ(0u, article.GetIdAsDWORD());
}

// needs LoadParentName
TEST_F(RecordTest, TheSecondaryNameIsTheMergedAncestorsUnlessSet) {
    ASSERT_TRUE(Attributes(BookDir())->SetWORD(L"Merging Level", 2));
    WriteOutline();
    // The variable holds record 4, the picture, whose parent is Section. With the merging level at
    // 2 the name comes from Chapter, the ancestor on level 2, and not from the parent.
    Record section(Book(), LxdLocalMOID(4));
    ASSERT_NE(nullptr, section.GetSecondaryName());
    EXPECT_EQ(L"Chapter", *section.GetSecondaryName());
    std::wstring name = L"Given";
    EXPECT_TRUE(section.SetSecondaryName(name));
    name = L"changed afterwards";
    EXPECT_EQ(L"Given", *section.GetSecondaryName()) << "a copy is kept and not loaded again";
}

TEST_F(RecordTest, ContentComparisonNamesTheFirstDifference) {
    WriteOutline();
    Record mine(Book(), LxdLocalMOID(3));
    // Each change is applied to a fresh copy of the same record, so the code reported can only
    // come from that one change; 0 stands for no difference.
    struct Case {
        const char* what;
        void (*change)(Record&);
        DWORD code;
    } const cases[] = {
        {"nothing", [](Record&) {}, 0},
        {"the other has no id", [](Record& r) { r.DropID(); }, 115},
        {"another id", [](Record& r) { LxdLocalMOID id(4); r.SetID(&id); }, 116},
        {"media type", [](Record& r) { r.State().mediaType = 1; }, 118},
        {"media-database id", [](Record& r) { r.State().mediaDBID = 5; }, 122},
        {"HTML level", [](Record& r) { r.State().htmlLevel = 2; }, 123},
        {"name", [](Record& r) { r.SetName(L"Other"); }, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record other(mine);
        c.change(other);
        LxdContentDifference difference;
        EXPECT_EQ(c.code == 0, mine.HaveSameContent(&other, &difference));
        EXPECT_EQ(c.code, difference.code);
    }
    Record idless(mine);
    idless.DropID();
    LxdContentDifference difference;
    EXPECT_FALSE(idless.HaveSameContent(&mine, &difference));
    EXPECT_EQ(117u, difference.code) << "the other has an id, this one none";

    // The plain object bears the same name as record 3, so it is its class and not its name that
    // yields 88.
    LxdMediaDO plain;
    plain.SetName(L"Section");
    EXPECT_FALSE(mine.HaveSameContent(&plain, &difference));
    EXPECT_EQ(88u, difference.code);
    // Without an object to receive the difference the answer is false even for an article compared
    // with itself, so a caller who wants only yes or no must still pass one.
    EXPECT_FALSE(mine.HaveSameContent(&mine, nullptr));
}

TEST_F(RecordTest, TheSameArticleIsOfTheSameBookWithTheSameId) {
    WriteOutline();
    LxdLQMediaDO section(Book(), LxdLocalMOID(3));
    LxdLQMediaDO again(Book(), LxdLocalMOID(3));
    LxdLQMediaDO chapter(Book(), LxdLocalMOID(2));
    EXPECT_TRUE(section.IsSameDO(again));
    EXPECT_FALSE(section.IsSameDO(chapter));

    // This article carries the number 3 too, but having no book it is not the same article,
    // whichever side asks.
    LxdLQMediaDO bookless(L"lq:3");
    EXPECT_FALSE(section.IsSameDO(bookless));
    EXPECT_FALSE(bookless.IsSameDO(section));

    AddBook({2, L"X2", L"X2", L"Classic"});
    // The second book gets a record 3 with the same name and parent, so only the book itself can
    // make the comparison fail.
    WriteTree(BookFolder(L"X2") / "tree", {{1, 0, L"Root"}, {2, 1, L"Chapter"}, {3, 2, L"Section"}});
    std::unique_ptr<LxdBook> other = Open(2);
    LxdLQMediaDO elsewhere(*other, LxdLocalMOID(3));
    ASSERT_EQ(3u, elsewhere.GetIDasDWORD());
    EXPECT_FALSE(section.IsSameDO(elsewhere)) << "another book";
}

TEST_F(RecordTest, AnUnreachableBookShowsTheDiskItIsOn) {
    AddBook({2, L"<IOM>X2", L"X2", L"Classic", false});
    AddBook({3, L"<CDW>X3", L"X3", L"Classic", false});
    // The stored type is 7 in every row. It is replaced on reading only when the book is
    // unavailable and its path starts with a disk marker: 105 for <IOM>, 18 for <CDW>. Book 1 has
    // neither and keeps its 7.
    struct Case {
        DWORD book;
        bool available;
        int type;
    } const cases[] = {{2, false, 105}, {3, false, 18}, {1, false, 7}, {2, true, 7}, {3, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.book << " " << c.available);
        std::unique_ptr<LxdBook> book = Open(c.book);
        book->SetIsAvailable(c.available);
        LxdLQMediaDO article;
        article.Init(book.get());
        article.SetMediaType(7);
        EXPECT_EQ(c.type, article.GetMediaType());
    }
    LxdLQMediaDO bookless;
    bookless.SetMediaType(7);
    EXPECT_EQ(7, bookless.GetMediaType());
}

TEST_F(RecordTest, GalleryTypes) {
    // The types stand on both sides of each border: 1 and 8 are shown while 0 and 9 are not, and
    // 100 is shown while 99 is not.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {8, true}, {9, false}, {99, false}, {100, true}, {255, true}};
    for (const auto& [type, shown] : cases) {
        LxdLQMediaDO article;
        article.SetMediaType(type);
        EXPECT_EQ(shown, article.AppearsInMediaGallery()) << type;
    }
}

TEST_F(RecordTest, TheReferenceListIsReadWithEveryByte) {
    // Packed ids take four bytes each and these contain zero bytes, so a list read as a C string
    // would stop short of its 12 bytes.
    const std::string list = PackedIds({0x100, 7, 0});
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Referred", 9, 2, 0, 0, 0, 1, 0, 0, list}, {3, 1, L"Alone"}}, {});
    struct Case {
        DWORD id;
        std::string bytes;
    } const cases[] = {{2, list}, {3, ""}};
    for (const Case& c : cases) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        // On success the caller owns a buffer that must be released with delete[]. It is non-null
        // even for the empty list of record 3, where only the size, changed from 99 to 0, says
        // that there is nothing in it.
        char* buffer = nullptr;
        unsigned long size = 99;
        ASSERT_TRUE(article.GetReferenceList(buffer, size)) << c.id;
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(c.bytes, std::string(buffer, size));
        delete[] buffer;
    }
}

// An article without a record must not hand out a buffer or a size it did not read.
TEST_F(RecordTest, NoRecordGivesNoReferenceList) {
    WriteOutline();
    LxdLQMediaDO missing(Book(), LxdLocalMOID(99));
    LxdLQMediaDO bookless(L"lq:2");
    std::unique_ptr<LxdBook> treeless;
    AddBook({2, L"X2", L"X2", L"Classic", false});
    treeless = Open(2);
    LxdLQMediaDO noTree;
    noTree.Init(treeless.get());
    LxdLocalMOID two(2);
    noTree.SetID(&two);
    for (LxdLQMediaDO* article : {&missing, &bookless, &noTree}) {
        // Both arguments start with values that must be overwritten. After a failure the buffer is
        // null, so a caller that deletes it regardless does no harm.
        char* buffer = reinterpret_cast<char*>(0x1);
        unsigned long size = 99;
        EXPECT_FALSE(article->GetReferenceList(buffer, size));
        EXPECT_EQ(nullptr, buffer);
        EXPECT_EQ(0u, size);
    }
}

// needs FindInHDorDVD, LoadMediaFormat, GetHTMLContent
TEST_F(RecordTest, StoredContentIsReadUnedited) {
    WriteOutline();
    // The last number of a viewdata row tells where the content is: with 3 the string is the text
    // itself, with 2 it names a file in the book's folder.
    WriteBook({{1, 0, L"Root"}, {2, 1, L"In the table"}, {3, 1, L"In a file"}, {4, 1, L"No viewdata"}},
              {{2, "<P>Stored <B>text</B>", 8, 3}, {3, "page.htm", 8, 2}});
    WriteText(BookDir() / "page.htm", "<P>From the file");
    const std::pair<DWORD, const wchar_t*> cases[] = {
        {2, L"<P>Stored <B>text</B>"}, {3, L"<P>From the file"}, {4, L""}};
    for (const auto& [id, text] : cases) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        EXPECT_EQ(text, article.GetViewableData()) << id;
        EXPECT_EQ(text, article.GetViewdata()) << id;
        EXPECT_EQ(nullptr, article.GetState().tables[0]) << "the tables are closed again";
    }
}

// The names come from book packages: one that leaves the book's folder names no file of the book.
// needs FindInHDorDVD
TEST_F(RecordTest, OnlyTheBooksOwnFilesAreDeleted) {
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Files"}, {3, 1, L"Escapes"}, {4, 1, L"In the table"}},
              {{2, "first.htm", 8, 2, "", "second.htm", 8, 2},
               {3, "../victim.htm", 8, 2, "", (BookDir() / "absolute.htm").string(), 8, 2},
               {4, "kept.htm", 8, 3, "", "kept.htm", 8, 3}});
    // Every file named exists beforehand, so one that is still there after the call was spared and
    // not merely absent.
    for (const char* name : {"first.htm", "second.htm", "kept.htm", "absolute.htm"}) WriteText(BookDir() / name, "x");
    WriteText(BooksFolder() / "victim.htm", "x");

    LxdLQMediaDO files(Book(), LxdLocalMOID(2));
    EXPECT_TRUE(files.DeleteExternalFiles());
    EXPECT_FALSE(fs::exists(BookDir() / "first.htm"));
    EXPECT_FALSE(fs::exists(BookDir() / "second.htm"));

    LxdLQMediaDO escapes(Book(), LxdLocalMOID(3));
    // The result is true although nothing is deleted: it says that a viewdata record was found,
    // not that files were removed.
    EXPECT_TRUE(escapes.DeleteExternalFiles());
    EXPECT_TRUE(fs::exists(BooksFolder() / "victim.htm"));
    // This file does lie in the book's folder, but an absolute name is refused wherever it points.
    EXPECT_TRUE(fs::exists(BookDir() / "absolute.htm"));

    LxdLQMediaDO table(Book(), LxdLocalMOID(4));
    EXPECT_TRUE(table.DeleteExternalFiles());
    EXPECT_TRUE(fs::exists(BookDir() / "kept.htm")) << "content kept in the table names no file";

    LxdLQMediaDO none(Book(), LxdLocalMOID(1));
    EXPECT_FALSE(none.DeleteExternalFiles()) << "no viewdata record";
}

// The regular files under `folder`, each by its canonical path.
std::set<fs::path> FilesUnder(const fs::path& folder) {
    // Canonical paths make differently spelt names of one file compare equal. The call throws for
    // a file that does not exist, so the set has to be taken before a deletion.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::canonical(entry.path()));
    return files;
}

// The list is exactly what the deletion then removes, first media before second; a name that
// would leave the book's folder, however it is spelt, is never on it.
// needs FindInHDorDVD
TEST_F(RecordTest, TheListedExternalFilesAreTheOnesDeleted) {
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Files"}, {3, 1, L"Escapes"}, {4, 1, L"In the table"},
               {5, 1, L"Second only"}, {6, 1, L"Hidden escapes"}},
              {{2, "first.htm", 8, 2, "", "second.htm", 8, 2},
               {3, "../victim.htm", 8, 2, "", (BookDir() / "absolute.htm").string(), 8, 2},
               {4, "kept.htm", 8, 3, "", "kept.htm", 8, 3},
               {5, "kept.htm", 8, 3, "", "media/only.htm", 8, 2},
               {6, "media/../../victim.htm", 8, 2, "", "C:victim.htm", 8, 2}});
    // With this folder present, "media/../../victim.htm" really leads to the file above the book's
    // folder, so it is the name that keeps it off the list and not a missing folder.
    fs::create_directories(BookDir() / "media");
    // "C:victim.htm" is created here under that very name, and record 6 shows that a name with a
    // drive prefix is refused all the same.
    for (const char* name : {"first.htm", "second.htm", "kept.htm", "absolute.htm", "media/only.htm", "C:victim.htm"})
        WriteText(BookDir() / name, "x");
    WriteText(BooksFolder() / "victim.htm", "x");

    const std::pair<DWORD, std::vector<const char*>> cases[] = {
        {2, {"first.htm", "second.htm"}}, {3, {}}, {4, {}}, {5, {"media/only.htm"}}, {6, {}}};
    for (const auto& [id, names] : cases) {
        SCOPED_TRACE(id);
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        std::vector<std::wstring> files{L"stale"};
        ASSERT_TRUE(article.GetExternalFiles(files));
        EXPECT_EQ(nullptr, article.GetState().tables[0]) << "the tables are closed again";
        // Vectors compare in order, so this also checks that the first media's file precedes the
        // second's.
        std::vector<fs::path> listed, expected;
        for (const std::wstring& file : files) listed.push_back(fs::canonical(file));
        for (const char* name : names) expected.push_back(fs::canonical(BookDir() / name));
        EXPECT_EQ(expected, listed);

        // The snapshot starts above the book's own folder, so that a deletion outside the book
        // would show up as well.
        const std::set<fs::path> before = FilesUnder(BooksFolder());
        ASSERT_TRUE(article.DeleteExternalFiles());
        std::set<fs::path> deleted;
        for (const fs::path& file : before)
            if (!fs::exists(file)) deleted.insert(file);
        EXPECT_EQ(std::set<fs::path>(listed.begin(), listed.end()), deleted);
    }
    EXPECT_TRUE(fs::exists(BooksFolder() / "victim.htm"));

    LxdLQMediaDO none(Book(), LxdLocalMOID(1));
    std::vector<std::wstring> files{L"stale"};
    EXPECT_FALSE(none.GetExternalFiles(files)) << "no viewdata record";
    EXPECT_TRUE(files.empty());
}

// needs ReadHtml
TEST_F(RecordTest, FieldValuesFromTheTreeOrFromThePage) {
    // Record 3's page names its authors in a comment, but this tree has an AUTHOR field, so the
    // lookup ends there and adds the field's empty value instead of Ann and Bob.
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter"}, {3, 1, L"Commented"}},
              {{2, "<P>no comment", 8, 3}, {3, "<!author=Ann;Bob><P>text", 8, 3}}, {true, {{2, L"Cat"}}});
    struct Case {
        DWORD id;
        const char* field;
        WORD result;
        // The whole vector is compared because values are added behind the "old" already in it.
        // The result is 0 both for a field of the tree and for one found nowhere, so only the
        // vector tells the two apart.
        std::vector<std::wstring> values;
    } const cases[] = {
        {2, "NAME", 0, {L"old", L"Chapter"}},
        {2, "AUTHOR", 0, {L"old", L"Cat"}},
        {3, "AUTHOR", 0, {L"old", L""}},      // the tree's field, empty for this record
        {3, "author", 0, {L"old", L""}},      // field names are not case-sensitive in the table
        {3, "editor", 0, {L"old"}},
        {2, "subject", 0, {L"old"}},
        {3, "ILLUS", 0, {L"old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.field);
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        std::vector<std::wstring> values = {L"old"};
        EXPECT_EQ(c.result, article.GetField(c.field, values));
        EXPECT_EQ(c.values, values);
    }

    // Now the tree lacks the field. The comment's list is split at the semicolon into two values,
    // and the result 1 marks them as coming from the page.
    WriteBook({{1, 0, L"Root"}, {3, 1, L"Commented"}}, {{3, "<!author=Ann;Bob><P>text", 8, 3}});
    LxdLQMediaDO article(Book(), LxdLocalMOID(3));
    std::vector<std::wstring> values = {L"old"};
    EXPECT_EQ(1, article.GetField("author", values)) << "a tree without the field: the page's comment";
    EXPECT_EQ((std::vector<std::wstring>{L"old", L"Ann", L"Bob"}), values);
    values.clear();
    EXPECT_EQ(0, article.GetField("editor", values));
    EXPECT_TRUE(values.empty());
}

} // namespace
