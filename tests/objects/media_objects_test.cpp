// The small members of the media, media-database, swap and network-user records that the
// factory's users rely on.
#include "LxdMediaDBDO.h"
#include "LxdSwapDO.h"
#include "LxdUrlMediaDO.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

// A media object with a media type of its own choosing.
class TypedMediaDO : public LxdUrlMediaDO {
public:
    explicit TypedMediaDO(int type, const std::wstring& name = L"x") : type_(type) { SetName(name); }
    TypedMediaDO* clone() const override { return new TypedMediaDO(*this); }
    int GetMediaType() const override { return type_; }
    bool SetOverrideIsPlayable(WORD format, bool playable) override { return format == 3 && playable; }

private:
    int type_;
};

TEST(MediaObjects, NamesCarryTheScoreAndCapitalsOnlyWhenAsked) {
    LxdUrlMediaDO item;
    item.SetName(L"web page");
    item.SetScore(85);
    EXPECT_EQ(L"web page", item.GetName(0, false));
    EXPECT_EQ(L"web page (85%)", item.GetName(1, false));
    EXPECT_EQ(L"Web Page (85%)", item.GetName(3, false));
    item.SetScore(0);
    EXPECT_EQ(L"web page", item.GetName(1, false));
}

TEST(MediaObjects, ComparisonOrdersByScoreOrMediaRankBeforeNames) {
    struct Case {
        eSortingOrder order;
        int typeA, typeB;
        unsigned char scoreA, scoreB;
        const wchar_t *nameA, *nameB;
        eCompareResult result;
    } const cases[] = {
        {LXD_SORTING_BY_SCORE, 1, 1, 90, 80, L"b", L"a", LXD_CMP_LESS},   // the higher score first
        {LXD_SORTING_BY_SCORE, 1, 1, 0, 80, L"b", L"a", LXD_CMP_GREATER}, // a score of 0: names
        {LXD_SORTING_BY_MEDIA_TYPE, 4, 5, 0, 0, L"a", L"b", LXD_CMP_GREATER}, // ranks 6 and 4
        {LXD_SORTING_BY_MEDIA_TYPE, 0, 5, 0, 0, L"a", L"b", LXD_CMP_LESS},    // rank 0: names
        {LXD_SORTING_BY_NAME, 4, 5, 90, 10, L"a", L"b", LXD_CMP_LESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.order << " " << c.typeA << "/" << c.typeB);
        TypedMediaDO a(c.typeA, c.nameA), b(c.typeB, c.nameB);
        a.SetSortingOrder(c.order);
        a.SetScore(c.scoreA);
        b.SetScore(c.scoreB);
        EXPECT_EQ(c.result, a.Compare(b, false));
    }
    TypedMediaDO a(9, L"zeta"), b(12, L"alpha");
    a.SetSortType(LXD_SORT_BY_MEDIA_TYPE);
    EXPECT_EQ(LXD_CMP_LESS, a.Compare(b, false)) << "text objects come before URL items";
    RecordDO record;
    EXPECT_EQ(LXD_CMP_NOT_COMPARABLE, a.Compare(record, false));
}

TEST(MediaObjects, AMediaDatabaseItemPassesOnToItsOwnCopyOfTheMediaObject) {
    LxdMediaDBDO item;
    EXPECT_EQ(LXD_DO_MEDIADB, item.GetDOType());
    EXPECT_EQ(nullptr, item.GetID(nullptr, false));
    ASSERT_NE(nullptr, item.GetID(nullptr, true));
    EXPECT_EQ(0xFFFFFFFFu, item.GetID(nullptr, false)->GetID());
    EXPECT_FALSE(item.SetOverrideIsPlayable(3, true));
    EXPECT_EQ(nullptr, item.ConvertForBinder());

    RecordDO notMedia;
    EXPECT_FALSE(item.SetMediaDO(&notMedia));
    EXPECT_EQ(nullptr, item.GetMediaDO());

    auto media = std::make_unique<TypedMediaDO>(6, L"Photo of a heron");
    media->SetScore(70);
    ASSERT_TRUE(item.SetMediaDO(media.get()));
    media.reset();
    ASSERT_NE(nullptr, item.GetMediaDO());
    EXPECT_EQ(L"Photo of a heron", item.GetName(0));
    EXPECT_EQ(70, item.GetScore());
    EXPECT_TRUE(item.SetOverrideIsPlayable(3, true));
    item.UseLongName(true);
    std::unique_ptr<LxdDO> forBinder(item.ConvertForBinder());
    ASSERT_NE(nullptr, dynamic_cast<TypedMediaDO*>(forBinder.get()));
    EXPECT_NE(item.GetMediaDO(), forBinder.get());

    LxdDOID id(31);
    LxdMediaDBDO withID(&id);
    ASSERT_NE(nullptr, withID.GetID(nullptr, false));
    EXPECT_EQ(31u, withID.GetID(nullptr, false)->GetID());
    std::unique_ptr<LxdMediaDBDO> copy(item.clone());
    ASSERT_NE(nullptr, copy->GetMediaDO());
    EXPECT_NE(item.GetMediaDO(), copy->GetMediaDO());
}

TEST(MediaObjects, SwapRecordSizesComeOutCompactFirst) {
    LxdSwapDO swap;
    swap.SetSizes(100, 300, 20, 10);
    DWORD compact = 0, full = 0;
    swap.GetSizes(compact, full);
    EXPECT_EQ(100u, compact);
    EXPECT_EQ(300u, full);
    EXPECT_EQ(100u, swap.GetCompactSize());
}

} // namespace
