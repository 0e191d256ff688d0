// The data object base: its name forms and comparisons, content comparison codes, and the
// record fields it reads and writes.
#include "objects_fixture.h"

using namespace objtest;

namespace {

RecordDO Named(const std::wstring& name, eDOType kind = LXD_DO_BOOK) {
    RecordDO record(kind);
    record.SetName(name);
    return record;
}

TEST(DataObjectNames, NamesThatCleanToTheSameSortNameCompareEqualUnlessFull) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        eCompareResult quick, full;
    } const cases[] = {
        {L"The Cat", L"the cat", LXD_CMP_EQUAL, LXD_CMP_LESS},       // display names decide: 'T' < 't'
        {L"The Cat!", L"The Cat", LXD_CMP_EQUAL, LXD_CMP_GREATER},
        {L"  The   Cat ", L"The Cat", LXD_CMP_EQUAL, LXD_CMP_LESS},
        {L"Tom &amp; Jerry", L"Tom Jerry", LXD_CMP_EQUAL, LXD_CMP_LESS},     // "&" < "J"
        {L"<b>Bold</b> Name", L"Bold Name", LXD_CMP_EQUAL, LXD_CMP_EQUAL},
        {L"Caf&eacute; Noir", L"cafe noir", LXD_CMP_EQUAL, LXD_CMP_LESS},
        {L"Same", L"Same", LXD_CMP_EQUAL, LXD_CMP_EQUAL},
        {L"apple", L"banana", LXD_CMP_LESS, LXD_CMP_LESS},
        {L"Banana", L"apple", LXD_CMP_GREATER, LXD_CMP_GREATER},
        {L"app", L"apple", LXD_CMP_LESS, LXD_CMP_LESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        RecordDO a = Named(c.a), b = Named(c.b);
        EXPECT_EQ(c.quick, a.Compare(b, false));
        EXPECT_EQ(c.full, a.Compare(b, true));
    }
}

TEST(DataObjectNames, FormsAreCachedUntilTheNameChanges) {
    RecordDO record = Named(L"the <i>old</i> man &amp; the sea");
    EXPECT_EQ(L"The Old Man & The Sea", record.GetName(2));
    EXPECT_EQ(L"the old man & the sea", record.GetName(0)) << "capitals go only into the copy handed out";
    EXPECT_EQ(L"the old man the sea", record.GetNormalizedLowerCaseName());
    EXPECT_EQ(L"the <i>old</i> man &amp; the sea", record.GetHtmlName(0));

    record.SetNormalizedLowerCaseName(L"Kept AS Given");
    EXPECT_EQ(L"Kept AS Given", record.GetNormalizedLowerCaseName());
    record.SetName(L"Na\u00efve  Caf\u00e9!");
    EXPECT_EQ(L"naive cafe", record.GetNormalizedLowerCaseName());
    EXPECT_EQ(L"Naive  Cafe!", record.GetNormalizedName());

    RecordDO copy(record);
    copy.SetName(L"other");
    EXPECT_EQ(L"naive cafe", record.GetNormalizedLowerCaseName()) << "a copy has its own cached forms";
}

TEST(DataObjectNames, SameObjectNeedsTheSameKindAndExactlyTheSameName) {
    RecordDO a = Named(L"Name"), b = Named(L"Name"), lower = Named(L"name"), other = Named(L"Name", LXD_DO_BINDER);
    EXPECT_TRUE(a.IsSameDO(b));
    EXPECT_FALSE(a.IsSameDO(lower));
    EXPECT_FALSE(a.IsSameDO(other));
}

TEST(DataObjectContent, TheFirstDifferenceOfTheCachedFormsIsReported) {
    struct Case {
        const char* what;
        const wchar_t* otherName;
        void (*prepare)(RecordDO& mine, RecordDO& theirs);
        bool same;
        DWORD code;
    } const cases[] = {
        {"fresh, equal names", L"Title", [](RecordDO&, RecordDO&) {}, true, 0},
        {"names differ, nothing built", L"Other", [](RecordDO&, RecordDO&) {}, false, 130},
        {"only mine has a sort name", L"Title", [](RecordDO& m, RecordDO&) { m.GetNormalizedLowerCaseName(); }, false, 124},
        {"only theirs has a sort name", L"Title", [](RecordDO&, RecordDO& t) { t.GetNormalizedLowerCaseName(); }, false, 126},
        {"sort names differ", L"Other",
         [](RecordDO& m, RecordDO& t) {
             m.GetNormalizedLowerCaseName();
             t.GetNormalizedLowerCaseName();
         },
         false, 125},
        {"only mine has a display name", L"Title", [](RecordDO& m, RecordDO&) { m.GetName(0); }, false, 127},
        {"only theirs has a display name", L"Title", [](RecordDO&, RecordDO& t) { t.GetName(0); }, false, 129},
        {"both built, equal", L"Title",
         [](RecordDO& m, RecordDO& t) {
             m.GetNormalizedLowerCaseName();
             t.GetNormalizedLowerCaseName();
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDO mine = Named(L"Title"), theirs = Named(c.otherName);
        c.prepare(mine, theirs);
        LxdContentDifference difference;
        EXPECT_EQ(c.same, mine.HaveSameContent(&theirs, &difference));
        EXPECT_EQ(c.code, difference.code);
    }
    RecordDO mine = Named(L"Title");
    LxdContentDifference difference{7};
    EXPECT_FALSE(mine.HaveSameContent(&mine, nullptr));
    EXPECT_FALSE(mine.HaveSameContent(nullptr, &difference));
    EXPECT_EQ(88u, difference.code);
}

TEST(DataObjectFields, SaveWritesTheSortNameAndKindOnlyWhereTheTableHasThemAndLoadReadsTheName) {
    TableFolder folder;
    std::unique_ptr<LxdTable> full = CreateRecords(folder.Path(L"full"), {});
    std::unique_ptr<LxdTable> bare(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    bare->AddField(lxd::fld::NAME, 'C', 40, 0);
    ASSERT_EQ(0, bare->InitFile(folder.Path(L"bare"), true, false, false, true));

    for (LxdTable* table : {full.get(), bare.get()}) {
        RecordDO record = Named(L"The <b>Big</b> Sleep", LXD_DO_SWAP);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        EXPECT_TRUE(record.LxdDO::SaveData(table));
        ASSERT_EQ(0, table->Append());
    }
    std::wstring text;
    unsigned char kind = 0;
    ASSERT_EQ(0, full->GotoFirstRec(nullptr));
    EXPECT_EQ(0, full->GetField(lxd::fld::NAMESORT, text));
    EXPECT_EQ(L"the big sleep", text);
    EXPECT_EQ(0, full->GetField(lxd::fld::DOTYPE, kind));
    EXPECT_EQ(LXD_DO_SWAP, kind);

    ASSERT_EQ(0, bare->GotoFirstRec(nullptr));
    RecordDO loaded;
    loaded.SetNormalizedLowerCaseName(L"stale");
    EXPECT_TRUE(loaded.LxdDO::LoadData(bare.get()));
    EXPECT_EQ(L"The <b>Big</b> Sleep", loaded.GetHtmlName(0));
    EXPECT_EQ(L"the big sleep", loaded.GetNormalizedLowerCaseName()) << "loading forgets the cached forms";

    EXPECT_FALSE(loaded.LxdDO::LoadData(nullptr));
    EXPECT_FALSE(loaded.LxdDO::SaveData(nullptr));
}

} // namespace
