// The update form of an article: made from an article by the factory, loaded with its viewdata
// from the table its origin chooses, saved into the book's tree or an update packet's, compared
// member by member, copied whole.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdFactory.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdTable.h"
#include "LxdUrlMediaDO.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"
#include "lxu/files.h"
#include "lxu/process.h"

namespace {

using namespace arttest;
namespace f = lxd::fld;

// An update object whose members a test may change.
class Update : public LxdLQMediaUpdateDO {
public:
    using LxdLQMediaUpdateDO::LxdLQMediaUpdateDO;
    // Inherited constructors do not include the base's copy constructor, so this one is needed to
    // turn an object made by the factory into one whose members are open to a test.
    explicit Update(const LxdLQMediaUpdateDO& from) : LxdLQMediaUpdateDO(from) {}
    // Keeps a clone an Update, with its members still within reach; the caller owns the new
    // object.
    Update* clone() const override { return new Update(*this); }
    using LxdLQMediaUpdateDO::m_caption;
    using LxdLQMediaUpdateDO::m_format;
    using LxdLQMediaUpdateDO::m_location;
    using LxdLQMediaUpdateDO::m_paragraphNumbering;
    using LxdLQMediaUpdateDO::m_secondFormat;
    using LxdLQMediaUpdateDO::m_secondLocation;
    using LxdLQMediaUpdateDO::m_secondViewableData;
    using LxdLQMediaUpdateDO::m_userNote;
    using LxdLQMediaUpdateDO::m_viewableData;
};

// A test makes an object with Make, changes it, writes it with Save and reads single fields back
// with Text, so what is checked is the stored table and not the object's memory.
class UpdateObjectTest : public ArticleBookTest {
protected:
    // Root 1, chapter 2 (version 3, two referrers), section 3, deep 4; viewdata of 2 in the table.
    void SetUp() override {
        ArticleBookTest::SetUp();
        WriteBook({{1, 0, L"Root"},
                   {2, 1, L"Chapter", 9, 2, 0, 3, 0, 1, 0, 7, PackedIds({3, 4})},
                   {3, 2, L"Section", 9, 2, 0, 3},
                   {4, 3, L"Deep"}},
                  {{2, "<P>Old", 8, 3, "cap", "", 0, 0, "spot"}});
    }
    // The source article is gone when this returns, so the update object has to hold everything it
    // needs itself. The result is null when the factory refuses.
    std::unique_ptr<LxdLQMediaUpdateDO> Make(DWORD id, bool engineSession = false) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        return std::unique_ptr<LxdLQMediaUpdateDO>(LxdFactory().CreateUpdateDO(&article, engineSession, &Book()));
    }
    // A missing record fails the test but the table is still returned, so callers have to check
    // only for null.
    std::unique_ptr<LxdTable> At(const fs::path& table, DWORD id) {
        auto opened = libtest::OpenTable(table);
        EXPECT_NE(nullptr, opened);
        if (opened) {
            EXPECT_EQ(0, opened->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true)) << table;
        }
        return opened;
    }
    // An empty result can mean an empty field or a table that did not open; in the second case At
    // has already failed the test.
    std::wstring Text(const fs::path& table, DWORD id, const char* field) {
        std::wstring text;
        if (auto opened = At(table, id)) opened->GetField(field, text);
        return text;
    }
    // Saves the object into the record of its id in `tree` and stores the record.
    bool Save(LxdLQMediaUpdateDO& update, const fs::path& tree) {
        // SaveData fills the current record, WriteRec stores it and FlushFile writes it out for
        // whoever opens the table next. The record is written even when SaveData reports failure,
        // so the returned flag is the only sign of that.
        auto table = At(tree, update.GetIDasDWORD());
        if (!table) return false;
        const bool saved = update.SaveData(table.get());
        EXPECT_EQ(0, table->WriteRec());
        table->FlushFile();
        return saved;
    }
};

TEST_F(UpdateObjectTest, TheFactoryMakesOneOnlyForAnArticleOfTheTree) {
    auto update = Make(2);
    ASSERT_NE(nullptr, update);
    EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, update->GetDOType());
    EXPECT_EQ(2u, update->GetIDasDWORD());
    EXPECT_EQ(L"Chapter", update->GetName(0));
    EXPECT_EQ(L"<P>Old", update->GetViewableData());
    EXPECT_EQ(3, update->GetUpdateVersion());
    EXPECT_EQ(LXD_UPD_NONE, update->GetUpdateAction()) << "the book's own tree has no UPDTACTION";
    // Two referrers were written, at four bytes each.
    EXPECT_EQ(8u, update->GetReferenceListSize());

    EXPECT_EQ(nullptr, Make(99)) << "no record";
    LxdUrlMediaDO web;
    EXPECT_EQ(nullptr, LxdFactory().CreateUpdateDO(&web, false, &Book())) << "not an article";
    EXPECT_EQ(nullptr, LxdFactory().CreateUpdateDO(nullptr, false, &Book()));
    LxdLQMediaDO bookless(L"lq:2");
    EXPECT_EQ(nullptr, LxdFactory().CreateUpdateDO(&bookless, false, nullptr)) << "no book to read";
    // The book passed last stands in for the one the article lacks: the same object gave null just
    // before.
    std::unique_ptr<LxdLQMediaUpdateDO> again(LxdFactory().CreateUpdateDO(&bookless, false, &Book()));
    ASSERT_NE(nullptr, again) << "the book given";
    EXPECT_EQ(L"<P>Old", again->GetViewableData());
}

TEST_F(UpdateObjectTest, SavedIntoTheBooksTreeItIsAnOrdinaryArticleWithItsViewdataInTheBook) {
    auto update = Make(2);
    ASSERT_NE(nullptr, update);
    update->SetViewableData(L"<P>New");
    EXPECT_TRUE(Save(*update, TreePath()));
    BYTE kind = 0;
    // The object itself is an update, yet in the book's own tree its record must bear the kind of
    // an ordinary article, or a later load would not take it for one. Starting from 0 keeps a
    // failed read from passing.
    if (auto tree = At(TreePath(), 2)) tree->GetField(f::DOTYPE, kind);
    EXPECT_EQ(4, kind);
    EXPECT_EQ(L"<P>New", Text(ViewdataPath(), 2, f::VIEWDATA));
    // The test set neither the caption nor the hotspot, so both must have been loaded by Make and
    // written back with the new text.
    EXPECT_EQ(L"cap", Text(ViewdataPath(), 2, f::CAPTION));
    EXPECT_EQ(L"spot", Text(ViewdataPath(), 2, f::HOTSPOT));

    // An article without a viewdata record gets one.
    auto section = Make(3);
    ASSERT_NE(nullptr, section);
    section->SetViewableData(L"<P>First text");
    EXPECT_TRUE(Save(*section, TreePath()));
    EXPECT_EQ(L"<P>First text", Text(ViewdataPath(), 3, f::VIEWDATA));

    LxdLQMediaDO reloaded(Book(), LxdLocalMOID(2));
    EXPECT_EQ(L"Chapter", reloaded.GetName(0));
    EXPECT_EQ(LXD_DO_LQMEDIA, reloaded.GetDOType());
}

// A pending update of the book has its own viewdata table, which is read first and written to.
TEST_F(UpdateObjectTest, ThePendingUpdateTableIsPreferred) {
    fs::create_directories(BookDir() / "Update");
    // The pending table holds article 2 alone, so that article 3 can show the step back to the
    // book's own table.
    WriteViewdata(BookDir() / "Update" / "viewdata", {{2, "<P>Pending", 8, 3}});
    auto chapter = Make(2);
    ASSERT_NE(nullptr, chapter);
    EXPECT_EQ(L"<P>Pending", chapter->GetViewableData());
    auto section = Make(3);
    ASSERT_NE(nullptr, section);
    EXPECT_EQ(L"", section->GetViewableData()) << "not in the update table: the book's own (none)";
    chapter->SetViewableData(L"<P>Changed");
    EXPECT_TRUE(Save(*chapter, TreePath()));
    // The changed text goes to the table it was read from, and the book's own table keeps the old
    // one.
    EXPECT_EQ(L"<P>Changed", Text(BookDir() / "Update" / "viewdata", 2, f::VIEWDATA));
    EXPECT_EQ(L"<P>Old", Text(ViewdataPath(), 2, f::VIEWDATA));
}

// An update packet's tree names its viewdata table by the article's version; once moved to the
// book, the object writes into the book's own table.
TEST_F(UpdateObjectTest, APacketsArticleUsesThePacketsNumberedViewdata) {
    // Article 2 has version 3 and article 3 has version 5, while only a table numbered 3 is made.
    const fs::path packetTree = BookDir() / "treeU";
    WriteTree(packetTree, {{2, 1, L"Chapter", 9, 2, 0, 3}, {3, 2, L"Section", 9, 2, 0, 5}}, {false, {}, true, 3});
    WriteViewdata(BookDir() / "viewdata3", {{2, "<P>Packet", 8, 3}});

    Update update;
    update.Init(&Book());
    // The table is a temporary that closes at the end of the statement, so LoadData must take all
    // it needs from the record while it runs.
    ASSERT_TRUE(update.LoadData(At(packetTree, 2).get()));
    EXPECT_EQ(LXD_UPD_UPDATE, update.GetUpdateAction());
    EXPECT_EQ(2u, update.GetSequenceNumber());
    EXPECT_EQ(L"<P>Packet", update.GetViewableData());
    update.SetViewableData(L"<P>Packet changed");
    EXPECT_TRUE(Save(update, packetTree));
    EXPECT_EQ(L"<P>Packet changed", Text(BookDir() / "viewdata3", 2, f::VIEWDATA));
    EXPECT_EQ(L"<P>Old", Text(ViewdataPath(), 2, f::VIEWDATA));
    auto tree = At(packetTree, 2);
    BYTE kind = 0;
    tree->GetField(f::DOTYPE, kind);
    EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, kind) << "a packet's record stays an update";
    // The packet's tree is closed here before Save opens it again.
    tree.reset();

    // The book passed is the one the object already had, but the call still cuts its tie to the
    // numbered table: the next save goes to the book's own viewdata, and viewdata3 keeps the
    // previous text.
    update.ChangeBook(&Book());
    update.SetViewableData(L"<P>Moved");
    EXPECT_TRUE(Save(update, packetTree));
    EXPECT_EQ(L"<P>Moved", Text(ViewdataPath(), 2, f::VIEWDATA));
    EXPECT_EQ(L"<P>Packet changed", Text(BookDir() / "viewdata3", 2, f::VIEWDATA));

    // Version 5 has no numbered table: the unnumbered one is read.
    Update section;
    section.Init(&Book());
    ASSERT_TRUE(section.LoadData(At(packetTree, 3).get()));
    // The unnumbered table has no record for article 3 either, so its text is empty although the
    // load succeeds.
    EXPECT_EQ(L"", section.GetViewableData());
    Update chapter;
    chapter.Init(&Book());
    // Article 2 loaded anew still finds the numbered table, even though the moved object was saved
    // into this same tree.
    ASSERT_TRUE(chapter.LoadData(At(packetTree, 2).get()));
    EXPECT_EQ(L"<P>Packet changed", chapter.GetViewableData());
}

// An engine session may read the book's viewdata from the product disk; the reader's own
// updates only from the hard disk.
TEST_F(UpdateObjectTest, OnlyAnEngineSessionReadsViewdataFromTheDisk) {
    const fs::path disk = DvdFolder() / "Books" / "X1";
    fs::create_directories(disk);
    // Tables still open on these files have to be closed before the files are moved. The three
    // files make up one table, its records, index and memos, and only work together.
    CloseAllTablesFromPath(BookDir().wstring());
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::rename(BookDir() / (std::string("viewdata") + ext), disk / (std::string("viewdata") + ext));
    auto session = Make(2, true);
    ASSERT_NE(nullptr, session);
    EXPECT_EQ(L"<P>Old", session->GetViewableData());
    auto reader = Make(2, false);
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(L"", reader->GetViewableData());
    EXPECT_FALSE(Save(*reader, TreePath())) << "what was not read is not written";
    // The failed save must not leave a new table in the book's folder either.
    EXPECT_FALSE(fs::exists(ViewdataPath().string() + ".dbf"));
}

TEST_F(UpdateObjectTest, ComparisonNamesTheFirstDifference) {
    auto loaded = Make(2);
    ASSERT_NE(nullptr, loaded);
    const Update mine(*loaded);
    // A row can change both objects because format 32 on the comparing side matches any format on
    // the other. Both start with "<P>Old" in format 8, where "<p>  old" counts as equal because
    // letter case and blanks are evened out; in format 3 or 32 the same pair gives 99.
    struct Case {
        const char* what;
        void (*mineChange)(Update&);
        void (*otherChange)(Update&);
        DWORD code; // 0: the same
    } const cases[] = {
        {"nothing", [](Update&) {}, [](Update&) {}, 0},
        {"user note", [](Update&) {}, [](Update& o) { o.m_userNote = L"x"; }, 89},
        {"caption", [](Update&) {}, [](Update& o) { o.m_caption = L"other"; }, 94},
        {"paragraph numbering", [](Update&) {}, [](Update& o) { o.m_paragraphNumbering = 1; }, 96},
        {"location", [](Update&) {}, [](Update& o) { o.m_location = LXD_LOC_FILE; }, 97},
        {"format", [](Update&) {}, [](Update& o) { o.m_format = 3; }, 98},
        {"any format, other text", [](Update& m) { m.m_format = 32; },
         [](Update& o) { o.m_format = 3; o.m_viewableData = L"<p>  old"; }, 99},
        {"format 32 hides only the format", [](Update& m) { m.m_format = 32; },
         [](Update& o) { o.m_format = 3; o.m_viewableData = L"<P>Old"; }, 0},
        {"format 8 cleaned", [](Update&) {}, [](Update& o) { o.m_viewableData = L"<p>  old"; }, 0},
        {"format 8 text", [](Update&) {}, [](Update& o) { o.m_viewableData = L"<P>Older"; }, 99},
        {"other formats exactly", [](Update& m) { m.m_format = 3; },
         [](Update& o) { o.m_format = 3; o.m_viewableData = L"<p>  old"; }, 99},
        {"second location", [](Update&) {}, [](Update& o) { o.m_secondLocation = LXD_LOC_TABLE; }, 100},
        {"second format", [](Update&) {}, [](Update& o) { o.m_secondFormat = 1; }, 101},
        {"second format any", [](Update& m) { m.m_secondFormat = 32; }, [](Update& o) { o.m_secondFormat = 1; }, 0},
        {"second data", [](Update&) {}, [](Update& o) { o.m_secondViewableData = L"x"; }, 102},
        {"name", [](Update&) {}, [](Update& o) { o.SetName(L"Other"); }, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Update left(mine), right(mine);
        c.mineChange(left);
        c.otherChange(right);
        LxdContentDifference difference;
        EXPECT_EQ(c.code == 0, left.HaveSameContent(&right, &difference));
        EXPECT_EQ(c.code, difference.code);
    }
    // A plain article of the same record is still of another class and gives 88, whatever its
    // content.
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    Update left(mine);
    LxdContentDifference difference;
    EXPECT_FALSE(left.HaveSameContent(&article, &difference));
    EXPECT_EQ(88u, difference.code);
    EXPECT_FALSE(left.HaveSameContent(&left, nullptr));
}

// Data kept in files are compared by the files' content: the same name in two books may hold
// different pages. A name that leaves the book's folder names no file.
TEST_F(UpdateObjectTest, FilesOfTheViewableDataAreComparedByContent) {
    AddBook({2, L"X2", L"X2", L"Classic", false});
    std::unique_ptr<LxdBook> other = Open(2);
    auto write = [&](const fs::path& file, const char* text) { std::ofstream(file, std::ios::binary) << text; };
    write(BookDir() / "page.htm", "same");
    auto loaded = Make(2);
    ASSERT_NE(nullptr, loaded);
    Update base(*loaded);
    // Both data name the same file at first, so each row below has only to change what it is
    // about.
    for (bool second : {false, true}) {
        (second ? base.m_secondLocation : base.m_location) = LXD_LOC_FILE;
        (second ? base.m_secondViewableData : base.m_viewableData) = L"page.htm";
    }
    struct Case {
        const char* otherText;   // the page in the other book; null: the other object has no book
        bool thisHasBook;
        bool second;             // the first data kept in the table, the second in the file
        DWORD code;
    } const cases[] = {
        {"same", true, false, 0},     {"changed", true, false, 110}, {nullptr, true, false, 109},
        {"same", false, false, 111},  {"changed", true, true, 113},  {nullptr, true, true, 112},
        {"same", false, true, 114},   {"same", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.second ? " second" : " first"));
        // The page is written even when the other object gets no book, so 109 and 112 come from
        // the missing book and not from a missing file.
        write(BookFolder(L"X2") / "page.htm", c.otherText ? c.otherText : "same");
        Update mine(base), theirs(base);
        // The first data are compared before the second, so a changed page would be reported as
        // 110. Keeping the first in the table on both sides turns "page.htm" into equal text there
        // and lets the comparison reach the second.
        if (c.second) mine.m_location = theirs.m_location = LXD_LOC_TABLE;
        theirs.ChangeBook(c.otherText ? other.get() : nullptr);
        if (!c.thisHasBook) mine.ChangeBook(nullptr);
        LxdContentDifference difference;
        EXPECT_EQ(c.code == 0, mine.HaveSameContent(&theirs, &difference));
        EXPECT_EQ(c.code, difference.code);
    }

    Update file(base);
    std::wstring path;
    ASSERT_TRUE(file.GetLocalFilePath(true, path));
    EXPECT_TRUE(FilesHaveSameContent(path, (BookDir() / "page.htm").wstring())) << path;
    // The flag picks the data whose file is wanted: true for the first, false for the second.
    file.m_secondLocation = LXD_LOC_TABLE;
    EXPECT_FALSE(file.GetLocalFilePath(false, path)) << "the second data is not a file";
    // The names climb out directly, are absolute, are empty, or go down and then further up. A
    // refusal must also leave the caller's string untouched, which "kept" makes visible.
    for (const wchar_t* name : {L"../page.htm", L"/etc/passwd", L"", L"sub/../../x"}) {
        file.m_viewableData = name;
        path = L"kept";
        EXPECT_FALSE(file.GetLocalFilePath(true, path)) << name;
        EXPECT_EQ(L"kept", path);
    }
    file.ChangeBook(nullptr);
    // The name is a good one again, so only the missing book can make the call fail.
    file.m_viewableData = L"page.htm";
    EXPECT_FALSE(file.GetLocalFilePath(true, path)) << "no book";
}

TEST_F(UpdateObjectTest, OnlyAFirstLevelReferrerMakesAMainArticle) {
    // Among the referrers only article 2 lies directly under the root. In {4, 2} it comes second,
    // so the search may not stop at the first id. An empty list, or an id without a record, leaves
    // the article not a main one, although article 5 itself hangs from the root.
    struct Case {
        std::string referrers;
        bool notMain;
    } const cases[] = {{PackedIds({3, 4}), true}, {PackedIds({4, 2}), false}, {"", true}, {PackedIds({99}), true}};
    for (const Case& c : cases) {
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter"}, {3, 2, L"Section"}, {4, 3, L"Deep"},
                   {5, 1, L"Referred", 9, 2, 0, 0, 0, 1, 0, 0, c.referrers}},
                  {});
        auto update = Make(5);
        ASSERT_NE(nullptr, update);
        EXPECT_EQ(c.notMain, update->IsNotMainArticle()) << c.referrers.size();
    }
}

TEST_F(UpdateObjectTest, CopiesKeepEveryByteOfTheLists) {
    // Each of these ids has zero bytes among its four, so a copy made as a C string would lose
    // part of the 12 bytes.
    const std::string list = PackedIds({0x100, 0x10000, 3});
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter", 9, 2, 0, 0, 0, 1, 0, 0, list}}, {{2, "<P>x", 8, 3}});
    auto update = Make(2);
    ASSERT_NE(nullptr, update);
    ASSERT_EQ(list.size(), update->GetReferenceListSize());
    EXPECT_EQ(list, std::string(update->GetReferenceList(), update->GetReferenceListSize()));
    std::unique_ptr<LxdLQMediaUpdateDO> clone(update->clone());
    LxdLQMediaUpdateDO assigned;
    assigned = *update;
    for (LxdLQMediaUpdateDO* copy : {clone.get(), &assigned}) {
        ASSERT_EQ(list.size(), copy->GetReferenceListSize());
        EXPECT_EQ(list, std::string(copy->GetReferenceList(), copy->GetReferenceListSize()));
        // With a shared buffer, destroying one object would leave the other pointing at freed
        // memory.
        EXPECT_NE(update->GetReferenceList(), copy->GetReferenceList()) << "its own buffer";
        EXPECT_EQ(L"<P>x", copy->GetViewableData());
        EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, copy->GetDOType());
        LxdContentDifference difference;
        EXPECT_TRUE(copy->HaveSameContent(update.get(), &difference)) << difference.code;
    }
    // A method declared in a derived class hides the base's overloads of the same name unless they
    // are brought in again, so this call also shows that the article's version is still visible.
    // Its buffer belongs to the caller.
    char* buffer = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(update->GetReferenceList(buffer, size)) << "the article's reader stays reachable";
    EXPECT_EQ(list, std::string(buffer, size));
    delete[] buffer;
    LxdLQMediaUpdateDO empty;
    EXPECT_EQ(nullptr, empty.GetReferenceList());
    EXPECT_EQ(0u, empty.GetReferenceListSize());
}

// An object that could not read its viewdata holds none of it: saving must not put its empty
// members over the stored article, and a viewdata table that cannot be written fails the save.
TEST_F(UpdateObjectTest, ViewdataThatCouldNotBeReadOrWrittenFailsTheSave) {
    const fs::path aside = Root() / "aside";
    fs::create_directories(aside);
    auto moveViewdata = [&](const fs::path& from, const fs::path& to) {
        CloseAllTablesFromPath(BookDir().wstring());
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) fs::rename(from / (std::string("viewdata") + ext), to / (std::string("viewdata") + ext));
    };
    // The table is away only while the object is made and is back before the save. It could be
    // written by then, so what stops the save is that the object remembers its failed read.
    moveViewdata(BookDir(), aside);
    auto unread = Make(2);
    ASSERT_NE(nullptr, unread);
    EXPECT_EQ(L"", unread->GetViewableData());
    moveViewdata(aside, BookDir());
    EXPECT_FALSE(Save(*unread, TreePath()));
    EXPECT_EQ(L"<P>Old", Text(ViewdataPath(), 2, f::VIEWDATA)) << "the stored article stands";

    auto loaded = Make(2);
    ASSERT_NE(nullptr, loaded);
    // Now the order is reversed: the viewdata were read properly, and the table is gone only when
    // they are to be written.
    moveViewdata(BookDir(), aside);
    loaded->SetViewableData(L"<P>Lost");
    EXPECT_FALSE(Save(*loaded, TreePath())) << "no table to write the viewdata into";
    moveViewdata(aside, BookDir());
    EXPECT_EQ(L"<P>Old", Text(ViewdataPath(), 2, f::VIEWDATA));
}

} // namespace
