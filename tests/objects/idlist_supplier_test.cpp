// Id-list suppliers over a book's tree table: entries by position, media-database items joined
// to the article that shows them, the searches by halving and on the tag "MEDIA".
#include "LxdIdList.h"
#include "LxdMediaDBDO.h"
#include "tree_fixture.h"

using namespace treetest;

namespace {

constexpr DWORD kItem = LxdIdListDS::kMediaDBBit;
constexpr unsigned char kPicture = 5, kVideo = 6;

// Articles of type 5 in record order and name order; items 70 and 80 are each shown by two
// articles. The video sorts after every picture on the tag "MEDIA" but first by name.
const std::vector<Node> kBook = {
    {1, 0, L"Root"},       {2, 1, L"Apple", 0, kPicture}, {3, 1, L"Banana", 0, kPicture},
    {4, 1, L"Cherry", 0, kPicture, 70}, {5, 1, L"Date", 0, kPicture, 70}, {6, 1, L"Elder", 0, kPicture, 80},
    {7, 1, L"Aardvark", 0, kVideo, 80}};

template <class DS> class IdListTest : public TreeTest {
protected:
    // A supplier over the book's tree table, set up as the media query handler does.
    DS& Make(const std::vector<DWORD>& ids, unsigned char kind = 0) {
        Build(kBook);
        ds.reset();
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile(path, false, false, false, true));
        list = std::make_unique<DS>(LXD_DS_NONE);
        list->SetTable(table.release(), LXD_DO_NONE);
        if constexpr (std::is_same_v<DS, LxdMediaIDListDS>) list->SetTag(lxd::tag::MEDIA);
        list->SetSortingOrder(LXD_SORTING_BY_NAME);
        list->SetMediaKind(kind);
        auto* array = new DWORD[ids.size()];
        std::copy(ids.begin(), ids.end(), array);
        list->SetIdList(DWORD(ids.size()), array);
        return *list;
    }
    // The article's id of an entry: an article's own, or the one a media-database item wraps.
    static DWORD Shown(LxdDO* entry) {
        std::unique_ptr<LxdDO> owned(entry);
        if (auto* item = dynamic_cast<LxdMediaDBDO*>(entry)) return IdOf(item->GetMediaDO());
        return IdOf(entry);
    }
    std::unique_ptr<DS> list;
};

using IdList = IdListTest<LxdIdListDS>;
using MediaList = IdListTest<LxdMediaIDListDS>;

TEST_F(MediaList, ItemIdsGiveTheItemJoinedToItsArticle) {
    LxdMediaIDListDS& media = Make({2, kItem | 70, kItem | 99});
    std::unique_ptr<LxdDO> article(media.GetByNumber(1));
    EXPECT_EQ(2u, IdOf(article.get()));
    EXPECT_EQ(LXD_SORTING_BY_NAME, dynamic_cast<LxdMediaDO&>(*article).GetSortingOrder());

    std::unique_ptr<LxdDO> entry(media.GetByNumber(2));
    auto* item = dynamic_cast<LxdMediaDBDO*>(entry.get());
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(70u, item->GetID(nullptr, false)->GetID());
    EXPECT_EQ(4u, IdOf(item->GetMediaDO())); // the first article on "UMDBID"
    EXPECT_EQ(LXD_SORTING_BY_NAME, item->GetSortingOrder());

    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(media.GetByNumber(3))); // no article shows item 99
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(media.GetByNumber(0)));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(media.GetByNumber(4)));
}

TEST_F(IdList, ItemArticleIsTheOneWithTheSmallestSortName) {
    LxdIdListDS& ids = Make({kItem | 70, kItem | 80});
    EXPECT_EQ(4u, Shown(ids.GetStart())); // "cherry" before "date"
    EXPECT_EQ(7u, Shown(ids.GetEnd()));   // "aardvark", although "elder" comes first on the tag
}

TEST_F(MediaList, ItemArticleIsTheFirstOnTheTagUMDBID) {
    LxdMediaIDListDS& media = Make({kItem | 80});
    EXPECT_EQ(6u, Shown(media.GetStart()));
}

TEST_F(IdList, MediaObjectsGetTheListsSortingOrderTwoUnlessSet) {
    Make({2});
    LxdIdListDS fresh(LXD_DS_NONE); // as made, before any SetSortingOrder
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
    fresh.SetTable(table.release(), LXD_DO_NONE);
    fresh.SetIdList(2, new DWORD[2]{3, kItem | 70});
    for (LxdDO* entry : {fresh.GetByNumber(1), fresh.GetByNumber(2)}) {
        std::unique_ptr<LxdDO> owned(entry);
        ASSERT_NE(nullptr, dynamic_cast<LxdMediaDO*>(entry));
        EXPECT_EQ(LXD_SORTING_BY_SCORE, dynamic_cast<LxdMediaDO*>(entry)->GetSortingOrder());
    }
}

TEST_F(IdList, EmptyListGivesNothing) {
    LxdIdListDS& ids = Make({});
    Article any = Ref(2);
    DWORD a = 9, b = 9;
    EXPECT_EQ(0u, ids.GetNumOfResults(a, b));
    EXPECT_EQ(0u, a);
    EXPECT_EQ(0u, b);
    for (LxdDO* got : {ids.GetStart(), ids.GetEnd(), ids.GetNext(any), ids.GetPrevious(any),
                       ids.GetByString(L"apple", 0, 0, true), ids.GetByDO(&any, 0, 0)})
        EXPECT_EQ(nullptr, got);
}

TEST_F(IdList, WalkByPosition) {
    LxdIdListDS& ids = Make({2, 3, 4});
    Article any;
    EXPECT_EQ(2u, Shown(ids.GetStart()));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(ids.GetPrevious(any)));
    EXPECT_EQ(1u, ids.GetPosition());
    EXPECT_EQ(3u, Shown(ids.GetNext(any)));
    EXPECT_EQ(4u, Shown(ids.GetNext(any)));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(ids.GetNext(any)));
    EXPECT_EQ(3u, ids.GetPosition());
    EXPECT_EQ(3u, Shown(ids.GetPrevious(any)));
    EXPECT_EQ(4u, Shown(ids.GetEnd()));
    EXPECT_FALSE(ids.SaveDO(&any));
    EXPECT_FALSE(ids.Delete(any));
}

TEST_F(IdList, SearchByHalvingFindsTheFirstNameNotBelowTheText) {
    struct Case {
        const wchar_t* text;
        DWORD first, last, found;
    } const cases[] = {
        {L"Apple", 0, 0, 2},  {L"b", 0, 0, 3},   {L"CHERRY!", 0, 0, 4}, {L"dz", 0, 0, 6},
        {L"zzz", 0, 0, 6},    {L"a", 2, 4, 3},   {L"zzz", 2, 4, 5},     {L"zzz", 3, 3, 4},
    };
    LxdIdListDS& ids = Make({2, 3, 4, 5, 6});
    for (const Case& c : cases)
        EXPECT_EQ(c.found, Shown(ids.GetByString(c.text, c.first, c.last, false))) << c.text;
    Article date = Ref(5);
    date.SetName(L"Date");
    EXPECT_EQ(5u, Shown(ids.GetByDO(&date, 0, 0)));
}

TEST_F(IdList, ProbeThatCannotBeLoadedEndsTheSearch) {
    LxdIdListDS& ids = Make({2, 77, 4, 5, 6}); // record 77 is missing
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(ids.GetByString(L"b", 0, 0, false)));
    Article banana;
    banana.SetName(L"Banana");
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(ids.GetByDO(&banana, 0, 0)));
    EXPECT_EQ(6u, Shown(ids.GetByString(L"elder", 0, 0, false))); // a search that does not meet it
}

TEST_F(IdList, MediaKindSearchesTheTagMedia) {
    LxdIdListDS& ids = Make({2, 3}, kPicture);
    struct Case {
        const wchar_t* text;
        DWORD found;
    } const cases[] = {{L"BANANA", 3}, {L"c", 4}, {L"zzz", 7}};
    for (const Case& c : cases) EXPECT_EQ(c.found, Shown(ids.GetByString(c.text, 0, 0, false))) << c.text;
}

TEST_F(MediaList, SearchOnItsTagStaysWithinTheMediaType) {
    LxdMediaIDListDS& media = Make({2, 3, kItem | 70, kItem | 80}, kPicture);
    struct Case {
        const wchar_t* text;
        bool toLast;
        DWORD shown, position; // shown 0: null
    } const cases[] = {
        {L"Banana", false, 3, 2},
        {L"cherry", false, 4, 3}, // the article that shows item 70 stands for the item
        {L"zzz", false, 0, 0},    // past the pictures: the video "aardvark"
        {L"zzz", true, 6, 4},     // one entry back
    };
    for (const Case& c : cases) {
        std::unique_ptr<LxdDO> found(media.GetByString(c.text, 0, 0, c.toLast));
        EXPECT_EQ(c.shown, found ? Shown(found.release()) : 0u) << c.text;
        if (c.shown) {
            EXPECT_EQ(c.position, media.GetPosition()) << c.text;
        }
    }
    std::unique_ptr<LxdDO> item(media.GetByString(L"cherry", 0, 0, false));
    EXPECT_NE(nullptr, dynamic_cast<LxdMediaDBDO*>(item.get()));
}

TEST_F(MediaList, ByObjectUnderMediaTypeOrderComparesTheTypeRanks) {
    LxdMediaIDListDS& media = Make({2, 3, 6}, kPicture);
    media.SetSortingOrder(LXD_SORTING_BY_MEDIA_TYPE);
    struct Case {
        unsigned char type;
        DWORD shown;
    } const cases[] = {{1, 2}, {4, 6}, {kPicture, 3}}; // rank 1 < 4 (pictures) < 6
    for (const Case& c : cases) {
        Article object = Ref(3);
        object.SetName(L"Banana");
        object.type = c.type;
        EXPECT_EQ(c.shown, Shown(media.GetByDO(&object, 0, 0))) << int(c.type);
    }
    objtest::RecordDO notMedia;
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(media.GetByDO(&notMedia, 0, 0)));
}

TEST_F(MediaList, ByObjectFindsItsOwnEntryAmongEqualNames) {
    Build({{1, 0, L"Root"}, {2, 1, L"Same", 0, kPicture}, {3, 1, L"Same", 0, kPicture}, {4, 1, L"Tail", 0, kPicture}});
    ds.reset();
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
    LxdMediaIDListDS media(LXD_DS_NONE);
    media.SetTable(table.release(), LXD_DO_NONE);
    media.SetTag(lxd::tag::MEDIA);
    media.SetMediaKind(kPicture);
    media.SetIdList(3, new DWORD[3]{2, 3, 4});
    for (DWORD id : {2u, 3u}) {
        Article object = Ref(id);
        object.SetName(L"Same");
        EXPECT_EQ(id, Shown(media.GetByDO(&object, 0, 0))) << id;
        EXPECT_EQ(id - 1, media.GetPosition()) << id;
    }
    Article other = Ref(9);
    other.SetName(L"Same");
    EXPECT_EQ(2u, Shown(media.GetByDO(&other, 0, 0))); // none is it: the first of the name
    EXPECT_EQ(1u, media.GetPosition());
}

} // namespace
