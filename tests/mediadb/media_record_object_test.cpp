// A media-database item as a data object, over a started library with its media table and a
// book whose articles show the items: its own fields from the "media" table, everything else
// from the linked media object, its order among media objects and its media-tab page.
#include <gtest/gtest.h>

#include <memory>

#include "article_fixture.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdMediaDBDO.h"
#include "LxdTable.h"
#include "lxu/process.h"
#include "media_records.h"
#include "pages_probe.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace arttest;

// The item with its protected fields in view.
class Item : public LxdMediaDBDO {
public:
    Item() = default;
    // The LxdDOID made here is destroyed as soon as the base constructor has returned.
    explicit Item(DWORD id) : LxdMediaDBDO(std::make_unique<LxdDOID>(id).get()) {}
    Item* clone() const override { return new Item(*this); }
    using LxdMediaDBDO::LoadMediaDBFields;
    // Gives the item's fields as a MediaRecord so that they compare in one step with what was
    // written to the table. An item without an id gives 0, and ids is set to true to match records
    // that carry both ids.
    mdbtest::MediaRecord Fields() const {
        std::string view(m_viewData.begin(), m_viewData.end());
        return {m_mediaDBID ? m_mediaDBID->GetID() : 0,
                m_format,
                m_location,
                view,
                true,
                m_copyrightID,
                m_photographerID};
    }
    bool FieldsLoaded() const { return m_mediaDBFieldsLoaded; }
};

// Format, location and the two ids differ from MediaRecord's defaults and from each other, so a
// field left unloaded or swapped shows. The file name carries the id in hexadecimal: 2A is 42.
const mdbtest::MediaRecord kItem42 = {42, 4, 2, "data0001/0000002A.mov", true, 7, 9};

class MediaRecordObjectTest : public PagesBookTest {
protected:
    void SetUp() override {
        PagesBookTest::SetUp();
        // The two templates nest: the gallery picture's HTML takes the place of **media** in the
        // first one, which gives the "<P><IMG SRC=" that the page test looks for.
        SetTemplate(L"AMI html - 1 media", L"<P>**media**");
        SetTemplate(L"Gallery HTML #1", L"<IMG SRC=\"**Kovetz**\">");
        std::wstring media;
        ASSERT_TRUE(library_->GetPath(media, LXD_FT_MEDIA, LXD_DRIVE_HARD_DISK, true));
        mediaTable_ = media;
        // Written before the library is started again, so the new library finds the table on the
        // hard disk. Id 43 is left out on purpose for the lookup that must fail.
        mdbtest::WriteMediaTable(mediaTable_, {kItem42, {44, 2, 3, "picture"}});
        // A library that has gone as far as its media database.
        book_.reset();
        library_.reset();
        // Book and library are both let go by now, so no open table from the earlier start is
        // carried into the next one.
        CloseAllTablesFromPath(Root().wstring());
        const fs::path dvd = DvdFolder();
        bool started = false;
        library_ = Start(LXD_INIT_CASES, &started, &dvd);
        ASSERT_TRUE(started);
        // The fourth value is the media type: 6 for the photos, 4 for the sounds, and 0 for Beta,
        // a type without rank. Zebra occurs as photo and as sound so that equal names can be told
        // apart by type.
        WriteBook({{1, 0, L"Root"},
                   {5, 1, L"Zebra", 6, 3},
                   {6, 1, L"Alpha", 4, 3},
                   {7, 1, L"Beta", 0, 3},
                   {8, 1, L"Pelican", 6, 3},
                   {9, 1, L"Page", 9, 2},
                   {10, 1, L"Zebra", 4, 3}},
                  {{5, GifBytes(10, 10), 1, 3},
                   {6, "sound", 7, 3},
                   {8, GifBytes(12, 12), 1, 3},
                   {9, "<p>text", 8, 3},
                   {10, "roar", 7, 3}},
                  {true, {{5, L"Ann Lens"}}});
        ReloadTemplate();
    }
    // The book's article of the id, loaded from its tree record.
    std::unique_ptr<LxdLQMediaDO> Article(DWORD id) {
        // The article is returned even when its record is not found, with the failure noted, so
        // callers can use the pointer without a null check.
        auto article = std::make_unique<LxdLQMediaDO>();
        article->Init(&Book());
        std::unique_ptr<LxdTable> tree(Book().GetTreeTable(true));
        EXPECT_TRUE(tree && tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) << id;
        if (tree) {
            EXPECT_TRUE(article->LoadData(tree.get()));
        }
        return article;
    }
    // An item linked to the article of the id.
    std::unique_ptr<Item> Linked(DWORD itemId, DWORD articleId) {
        auto item = std::make_unique<Item>(itemId);
        // The article passed in is gone at the end of this statement; later calls are answered by
        // the media object the item holds itself.
        EXPECT_TRUE(item->SetMediaDO(Article(articleId).get()));
        return item;
    }
    // The table opened shared (the library keeps its media table open) on the record of the id.
    std::unique_ptr<LxdTable> At(const fs::path& table, DWORD id) {
        std::unique_ptr<LxdTable> opened(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, opened->InitFile(table.wstring(), false, false, false, true)) << table;
        // LoadData reads the record the table stands on, so the search has to come before the
        // table is handed out.
        EXPECT_EQ(0, opened->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true)) << id;
        return opened;
    }
    fs::path mediaTable_;
};

TEST_F(MediaRecordObjectTest, TheMediaTableFillsItsOwnFieldsAndAnyOtherTableTheMediaObject) {
    // The item starts with id 1 and no fields of its own, so the 42 read below can only come from
    // the media record.
    auto item = Linked(1, 5);
    auto media = At(mediaTable_, 42);
    ASSERT_TRUE(item->LoadData(media.get()));
    EXPECT_EQ(kItem42, item->Fields());
    EXPECT_EQ(5u, item->GetMediaDO()->GetIDasDWORD()) << "the media object is left alone";
    EXPECT_EQ(L"Zebra", item->GetName(0));

    std::unique_ptr<LxdTable> tree(Book().GetTreeTable(true));
    ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(6), lxd::tag::ID, true));
    // The same call on the same item now takes the other path: the record comes from the book's
    // tree table, so the linked media object changes from article 5 to 6.
    ASSERT_TRUE(item->LoadData(tree.get()));
    EXPECT_EQ(6u, item->GetMediaDO()->GetIDasDWORD());
    EXPECT_EQ(L"Alpha", item->GetName(0));
    EXPECT_EQ(kItem42, item->Fields()) << "a book's record changes none of the item's fields";

    // An item without a media object has nowhere to put a tree record, and a null table is refused
    // in both directions.
    Item bare;
    EXPECT_FALSE(bare.LoadData(tree.get())) << "no media object to load";
    EXPECT_FALSE(bare.LoadData(nullptr));
    EXPECT_FALSE(bare.SaveData(tree.get()));
    EXPECT_FALSE(bare.SaveData(nullptr));
}

TEST_F(MediaRecordObjectTest, SavedFieldsReadBackAsTheyWereLoaded) {
    Item item;
    ASSERT_TRUE(item.LoadData(At(mediaTable_, 42).get()));
    const fs::path copy = Root() / "copy" / "media";
    // The copy starts without records, so the one read back at the end must be the one saved here.
    mdbtest::WriteMediaTable(copy, {});
    {
        auto out = libtest::OpenTable(copy);
        ASSERT_TRUE(out);
        ASSERT_EQ(0, out->StartAppend());
        out->Blank();
        // SaveData only fills in the current record. StartAppend and Blank must prepare it before,
        // and Append adds it to the table afterwards.
        ASSERT_TRUE(item.SaveData(out.get()));
        ASSERT_EQ(0, out->Append());
        out->FlushFile();
    }
    // Closes the copy, so the reading below opens the files anew instead of meeting a table still
    // held open.
    CloseAllTablesFromPath(copy.wstring());
    EXPECT_EQ(std::vector<mdbtest::MediaRecord>{kItem42}, mdbtest::ReadMediaTable(copy));
    Item back;
    ASSERT_TRUE(back.LoadData(At(copy, 42).get()));
    EXPECT_EQ(kItem42, back.Fields());
}

TEST_F(MediaRecordObjectTest, AFreshItemHasNoIdUntilOneIsAskedToBeMade) {
    std::unique_ptr<LxdDO> made(LxdFactory().CreateDO(LXD_DO_MEDIADB));
    auto* fresh = dynamic_cast<LxdMediaDBDO*>(made.get());
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(8, static_cast<int>(fresh->GetDSType()));
    EXPECT_EQ(nullptr, fresh->GetID(nullptr, false));
    EXPECT_EQ(0u, fresh->GetMediaDBID());
    LxdDOID* id = fresh->GetID(nullptr, true);
    ASSERT_NE(nullptr, id);
    // An id made on request has all bits set, which differs from the 0 that GetMediaDBID gives
    // while there is no id.
    EXPECT_EQ(0xFFFFFFFFu, id->GetID());
    // The id made is kept: asking again without permission to make one gives the same object.
    EXPECT_EQ(id, fresh->GetID(nullptr, false));
    EXPECT_EQ(42u, Item(42).GetMediaDBID());
}

TEST_F(MediaRecordObjectTest, MediaTypeOrderRanksTypesBeforeNamesAndOtherOrdersNamesFirst) {
    auto zebra = Linked(1, 5), alpha = Linked(2, 6), beta = Linked(3, 7), pelican = Linked(4, 8),
         zebraSound = Linked(9, 10);
    auto soundArticle = Article(6), photoArticle = Article(5);
    libtest::BookRecord book(1);
    // The expected result is seen from `mine`: LESS means it sorts before `other`. Several pairs
    // appear both ways round to show that the order is consistent.
    struct Case {
        const char* what;
        eSortingOrder order;
        Item* mine;
        LxdDO* other;
        eCompareResult expected;
    } const cases[] = {
        {"a photo (rank 5) before a sound (rank 6), whatever the names", LXD_SORTING_BY_MEDIA_TYPE,
         zebra.get(), alpha.get(), LXD_CMP_LESS},
        {"and the sound after the photo", LXD_SORTING_BY_MEDIA_TYPE, alpha.get(), zebra.get(),
         LXD_CMP_GREATER},
        {"against the book's own article as well", LXD_SORTING_BY_MEDIA_TYPE, zebra.get(), soundArticle.get(),
         LXD_CMP_LESS},
        {"the same rank: names", LXD_SORTING_BY_MEDIA_TYPE, pelican.get(), zebra.get(), LXD_CMP_LESS},
        {"a type without rank leaves it to the names", LXD_SORTING_BY_MEDIA_TYPE, beta.get(), alpha.get(),
         LXD_CMP_GREATER},
        {"... both ways", LXD_SORTING_BY_MEDIA_TYPE, beta.get(), zebra.get(), LXD_CMP_LESS},
        {"by name first", LXD_SORTING_BY_NAME, zebra.get(), alpha.get(), LXD_CMP_GREATER},
        {"equal names: the types decide", LXD_SORTING_BY_NAME, zebra.get(), zebraSound.get(), LXD_CMP_LESS},
        {"equal names and ranks", LXD_SORTING_BY_MEDIA_TYPE, zebra.get(), photoArticle.get(), LXD_CMP_EQUAL},
        {"not a media object", LXD_SORTING_BY_NAME, zebra.get(), &book, LXD_CMP_NOT_COMPARABLE},
        {"not a media object, whatever the order", LXD_SORTING_BY_MEDIA_TYPE, zebra.get(), &book,
         LXD_CMP_NOT_COMPARABLE},
    };
    for (const Case& c : cases) {
        // The items are shared between cases, so the order is set anew each time; otherwise a case
        // would run with the order of an earlier one.
        c.mine->SetSortingOrder(c.order);
        EXPECT_EQ(c.expected, c.mine->Compare(*c.other, false)) << c.what;
    }
}

TEST_F(MediaRecordObjectTest, TheSameItemIsTheSameIdWhateverItsMediaObject) {
    // The first two share id 42 but show different articles, while the third shows the first one's
    // article under id 43, so only the item's id can decide.
    auto photo = Linked(42, 5), sound = Linked(42, 6), other = Linked(43, 5);
    EXPECT_TRUE(photo->IsSameDO(*sound));
    EXPECT_FALSE(photo->IsSameDO(*other));
    auto five = Linked(5, 5);
    EXPECT_FALSE(five->IsSameDO(*Article(5))) << "the book's article of the same number is another object";
    // Two items without ids are not the same object: a missing id matches nothing, not even
    // another missing id.
    Item none, alsoNone;
    EXPECT_FALSE(none.IsSameDO(alsoNone));
}

TEST_F(MediaRecordObjectTest, TheCopyrightAndPhotographerIdsComeThroughTheBooksMediaDatabase) {
    Item item(42);
    EXPECT_FALSE(item.LoadMediaDBFields()) << "no media database before Init";
    // This library has its media database open, yet the item may not get it from there, so the
    // load must still fail.
    item.Init(library_.get());
    EXPECT_FALSE(item.LoadMediaDBFields()) << "only a book hands the media database over";
    item.Init(&Book());
    ASSERT_TRUE(item.LoadMediaDBFields());
    EXPECT_TRUE(item.FieldsLoaded());
    EXPECT_EQ(7u, item.Fields().copyright);
    EXPECT_EQ(9u, item.Fields().photographer);

    std::unique_ptr<LxdMediaDBDO> copy(item.clone());
    auto* copied = dynamic_cast<Item*>(copy.get());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(kItem42.copyright, copied->Fields().copyright);

    // The table holds 42 and 44 but not 43. A failed search leaves both ids at 0 and the fields
    // marked as not loaded, so they are not mistaken for read values.
    Item missing(43);
    missing.Init(&Book());
    EXPECT_FALSE(missing.LoadMediaDBFields());
    EXPECT_FALSE(missing.FieldsLoaded());
    EXPECT_EQ(0u, missing.Fields().copyright);
    EXPECT_EQ(0u, missing.Fields().photographer);
}

TEST_F(MediaRecordObjectTest, ALinkedGalleryPictureAnswersForTheItemAndMakesItsMediaTabPage) {
    auto picture = Article(5);
    Item item(42);
    item.Init(&Book());
    ASSERT_TRUE(item.SetMediaDO(picture.get()));
    EXPECT_NE(picture.get(), item.GetMediaDO()) << "its own copy";
    EXPECT_EQ(L"Zebra", item.GetName(0));
    EXPECT_EQ(picture->GetMediaType(), item.GetMediaType());
    EXPECT_EQ(6, item.GetMediaType());
    EXPECT_EQ(picture->GetMediaFormat(), item.GetMediaFormat());
    EXPECT_EQ(L"Ann Lens", item.GetAuthor());
    EXPECT_EQ(picture->GetMOType(), item.GetMOType());
    EXPECT_TRUE(item.ShowInMediaTab());
    // The binder gets a media object of its own with the article's id 5, not the item's 42, and
    // the caller must delete it.
    std::unique_ptr<LxdDO> forBinder(item.ConvertForBinder());
    auto* binderCopy = dynamic_cast<LxdLQMediaDO*>(forBinder.get());
    ASSERT_NE(nullptr, binderCopy);
    EXPECT_NE(item.GetMediaDO(), binderCopy);
    EXPECT_EQ(5u, binderCopy->GetIDasDWORD());

    // Cloning goes deep: the clone has its own media object, so neither item depends on the
    // other's lifetime.
    std::unique_ptr<LxdMediaDBDO> copy(item.clone());
    ASSERT_NE(nullptr, copy->GetMediaDO());
    EXPECT_NE(item.GetMediaDO(), copy->GetMediaDO());
    EXPECT_EQ(42u, copy->GetMediaDBID());

    const DWORD mode = DM_DISPLAY | DM_OVERWRITE_MEDIA_FILES;
    // Set on the item only; the check after PrepareData shows that it is passed down while the
    // page is made.
    item.SetDisplayMode(mode);
    std::wstring folder = OutputFolder().wstring(), result, third = L"untouched";
    ASSERT_TRUE(item.PrepareData(folder, result, third, false, nullptr));
    EXPECT_EQ(mode, item.GetMediaDO()->GetDisplayMode())
        << "the item's output switches reach the media object";
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(OutputFolder()))
        if (entry.path().extension() == ".htm") pages.push_back(entry.path());
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(L"file://" + pages[0].wstring(), result);
    const std::string page = libtest::ReadAll(pages[0]);
    EXPECT_EQ(0u, page.find("<HTML>")) << page;
    EXPECT_NE(std::string::npos, page.find("<P><IMG SRC=\"file://")) << page;

    std::wstring none;
    // Asked of the item directly, this gives an empty string even though PrepareData has just made
    // a page for the same item.
    EXPECT_EQ(L"", item.PrepareMediaTabData(folder, none, third, false));
}

TEST_F(MediaRecordObjectTest, WithoutAMediaObjectTheItemGivesTheBaseAnswers) {
    Item item(42);
    // A plain media object serves as the yardstick, so the test follows the base class's answers
    // instead of repeating them as fixed values.
    LxdMediaDO plain;
    for (WORD format : {1, 2, 8})
        EXPECT_EQ(plain.IsPrintable(format, false), item.IsPrintable(format, false)) << format;
    EXPECT_FALSE(item.SetOverrideIsPlayable(2, true));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(item.ConvertForBinder()).get());
    std::wstring folder = OutputFolder().wstring(), result, third;
    EXPECT_FALSE(item.PrepareData(folder, result, third, false, nullptr));
    EXPECT_FALSE(item.PrepareFullScreenData(folder, result, nullptr));

    libtest::BookRecord book(1);
    ASSERT_TRUE(item.SetMediaDO(Article(5).get()));
    // The failed call also drops the media object linked just before, so the item is left without
    // one instead of keeping the old link.
    EXPECT_FALSE(item.SetMediaDO(&book)) << "a book record is no media object";
    EXPECT_EQ(nullptr, item.GetMediaDO());
}

} // namespace
