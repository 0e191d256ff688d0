// The query model: the packet's settings and its walk over the items it owns, the items' own
// copies of their values, the value objects' query texts, ids and dates, and query types in
// their order and as the query-type table stores them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LxdDOID.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdQryControlVerity.h"
#include "LxdQryDateDO.h"
#include "LxdQryFixedDO.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdUserPreferences.h"
#include "lxu/process.h"
#include "query_tables.h"
#include "test_support.h"

namespace {

using namespace qrytest;

// An item of a string value under a keyword query; the name tells the items apart.
LxdQryData Item(const std::wstring& name, char connection = '&') {
    LxdQryStringDO value(name);
    LxdQryTypeDO type(LXD_QRY_KEYWORD);
    return LxdQryData(&value, &type, connection, false);
}

std::wstring NameOf(const LxdQryData* item) { return item && item->GetQryDO() ? item->GetQryDO()->GetName(0) : L"-"; }

// The names of the items, from a fresh walk.
std::wstring Names(LxdQryPacket& packet) {
    std::wstring names;
    for (LxdQryData* item = packet.GetFirst(); item; item = packet.GetNext())
        names += NameOf(item);
    return names;
}

LxdQryPacket PacketOf(const std::wstring& names) {
    LxdQryPacket packet;
    for (wchar_t name : names) {
        LxdQryData item = Item(std::wstring(1, name));
        packet.Add(&item);
    }
    return packet;
}

TEST(QueryPacket, ANewPacketHasTheDefaultSettings) {
    LxdQryPacket packet;
    EXPECT_EQ(0, packet.GetNumItems());
    EXPECT_EQ(nullptr, packet.GetFirst());
    EXPECT_EQ(nullptr, packet.GetNext());
    EXPECT_FALSE(packet.GetNaturalLang());
    EXPECT_EQ(0, packet.GetMaximumHits());
    EXPECT_EQ(0, packet.GetSortingOrder());
    EXPECT_EQ(0, packet.GetSearchMethod());
    EXPECT_EQ(0, packet.GetMultipleSearchWords()) << "no combining until it is set";
    EXPECT_EQ(2, packet.GetSearchWithin());
    EXPECT_FALSE(packet.GetMediaSearch());
    EXPECT_EQ(2, packet.GetSearchLanguage());
    EXPECT_FALSE(packet.GetExactMatch());
}

TEST(QueryPacket, SettersStoreValuesWithoutARangeCheck) {
    LxdQryPacket packet;
    packet.SetNaturalLang(true);
    packet.SetMaximumHits(-7);
    packet.SetSortingOrder(static_cast<eSortingOrder>(77));
    packet.SetSearchMethod(static_cast<eSearchMethod>(-1));
    packet.SetMultipleSearchWords(static_cast<eMultipleWords>(9));
    packet.SetSearchWithin(static_cast<eSearchWithin>(0));
    packet.SetMediaSearch(true);
    packet.SetSearchLanguage(static_cast<eSearchLanguage>(40));
    packet.SetExactMatch(true);
    // A copy carries every setting.
    for (const LxdQryPacket& p : {packet, LxdQryPacket(packet)}) {
        EXPECT_TRUE(p.GetNaturalLang());
        EXPECT_EQ(-7, p.GetMaximumHits());
        EXPECT_EQ(77, p.GetSortingOrder());
        EXPECT_EQ(-1, p.GetSearchMethod());
        EXPECT_EQ(9, p.GetMultipleSearchWords());
        EXPECT_EQ(0, p.GetSearchWithin());
        EXPECT_TRUE(p.GetMediaSearch());
        EXPECT_EQ(40, p.GetSearchLanguage());
        EXPECT_TRUE(p.GetExactMatch());
    }
}

// A script of cursor steps over a packet: F GetFirst, N GetNext (each adds the name of the item
// it returned, "-" for null), D Delete (the item taken out is the one the last step returned,
// and the test, holding its pointer, deletes it).
TEST(QueryPacket, TheCursorWalk) {
    struct Case {
        const wchar_t* items;
        const char* steps;
        const wchar_t* given; // what the F and N steps returned, in order
        const wchar_t* left;  // the items afterwards
    } const cases[] = {
        {L"ABC", "FNNN", L"ABC-", L"ABC"},
        // The item after the deleted one moves under the cursor; the next step passes it.
        {L"ABC", "FDN", L"AC", L"BC"},
        {L"ABC", "FNDN", L"AB-", L"AC"},
        {L"ABCD", "FDNDN", L"AC-", L"BD"},
        // Without GetFirst, or once a step found nothing, the walk gives nothing.
        {L"ABC", "N", L"-", L"ABC"},
        {L"ABC", "FNNNNN", L"ABC---", L"ABC"},
        {L"ABC", "FNNNF", L"ABC-A", L"ABC"},
        // Delete took the last item: nothing follows.
        {L"ABC", "FNNDN", L"ABC-", L"AB"},
        {L"A", "FDNN", L"A--", L""},
        // Delete off an item does nothing: before a walk, after its end, and after a Delete
        // (the item that moved under the cursor was never handed out, so nobody would own it).
        {L"ABC", "D", L"", L"ABC"},
        {L"ABC", "FNNNDN", L"ABC--", L"ABC"},
        {L"ABC", "FDD", L"A", L"BC"},
        {L"ABC", "FNNDD", L"ABC", L"AB"},
        {L"", "FDN", L"--", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " over " << testing::PrintToString(std::wstring(c.items)));
        LxdQryPacket packet = PacketOf(c.items);
        std::wstring given;
        LxdQryData* current = nullptr;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'F' || *step == 'N') {
                current = *step == 'F' ? packet.GetFirst() : packet.GetNext();
                given += NameOf(current);
                continue;
            }
            const WORD before = packet.GetNumItems();
            packet.Delete();
            if (packet.GetNumItems() == before) continue;
            EXPECT_EQ(before - 1, packet.GetNumItems());
            ASSERT_NE(nullptr, current) << "an item went that the walk never handed out";
            delete current;
            current = nullptr;
        }
        EXPECT_EQ(c.given, given);
        EXPECT_EQ(c.left, Names(packet));
    }
}

TEST(QueryPacket, CopiesOwnTheirItemsAndTheirValues) {
    LxdQryPacket source = PacketOf(L"AB");
    LxdQryTypeDO subject(LXD_QRY_SUBJECT);
    LxdQryHierarchicalDO node(42);
    LxdQryData treeItem(&node, &subject, '|', true);
    treeItem.SetBracket(LXD_BRACKET_OPEN);
    source.Add(&treeItem);
    LxdQryData noValue(nullptr, &subject, '0', false);
    source.Add(&noValue);
    {
        // Copies made every way, then all destroyed with the source: each item and each value
        // is deleted once, by its own holder.
        LxdQryPacket copy(source);
        LxdQryPacket assigned = PacketOf(L"XYZ");
        assigned = source;
        LxdQryPacket& self = assigned;
        assigned = self;
        for (LxdQryPacket* p : {&copy, &assigned}) {
            ASSERT_EQ(4, p->GetNumItems());
            LxdQryData* a = p->GetFirst();
            EXPECT_EQ(L"A", NameOf(a));
            EXPECT_NE(source.GetFirst(), a);
            EXPECT_NE(source.GetFirst()->GetQryDO(), a->GetQryDO());
            EXPECT_NE(source.GetFirst()->GetQryTypeDO(), a->GetQryTypeDO());
            EXPECT_EQ(L"B", NameOf(p->GetNext()));
            LxdQryData* tree = p->GetNext();
            EXPECT_EQ('|', tree->GetConnection());
            EXPECT_TRUE(tree->GetNot());
            EXPECT_EQ(LXD_BRACKET_OPEN, tree->GetBracket());
            EXPECT_EQ(L"000000042", tree->GetQryDO()->GetQueryData());
            EXPECT_EQ(L"SUBJECT", tree->GetQryTypeDO()->GetQueryName());
            EXPECT_EQ(nullptr, p->GetNext()->GetQryDO()) << "an item without a value copies as one";
        }
        // The copies do not follow their source.
        source.GetFirst()->GetQryDO()->SetName(L"changed");
        EXPECT_EQ(L"A", NameOf(copy.GetFirst()));
        EXPECT_EQ(L"A", NameOf(assigned.GetFirst()));
    }
    // The caller keeps what it added: changing it leaves the packet's copy alone.
    treeItem.GetQryDO()->SetName(L"elsewhere");
    source.GetFirst();
    source.GetNext();
    EXPECT_EQ(L"", source.GetNext()->GetQryDO()->GetName(0));
    source.Add(nullptr);
    EXPECT_EQ(4, source.GetNumItems());
}

TEST(QueryPacket, AnItemCopiesWhatItIsGivenAndOwnsWhatItIsSet) {
    LxdQryStringDO value(L"cats");
    LxdQryTypeDO type(LXD_QRY_TEXT);
    LxdQryData item(&value, &type, '&', false);
    EXPECT_NE(&value, item.GetQryDO());
    EXPECT_NE(&type, item.GetQryTypeDO());
    EXPECT_EQ(LXD_BRACKET_NONE, item.GetBracket());
    EXPECT_EQ(L"cats", item.GetQryDO()->GetQueryData());
    EXPECT_EQ(LXD_QRY_IMP_TEXT, item.GetQryTypeDO()->GetQueryImpType());
    // A setter takes the object over; the one it replaces is the caller's to dispose of.
    std::unique_ptr<LxdDO> old(item.GetQryDO());
    item.SetQryDO(new LxdQryIDDO(12));
    std::unique_ptr<LxdQryTypeDO> oldType(item.GetQryTypeDO());
    EXPECT_TRUE(item.SetQryTypeDO(new LxdQryTypeDO(LXD_QRY_MEDIA)));
    LxdQryData other(nullptr, &type, '|', true);
    other = item;
    other = other;
    EXPECT_EQ(L"LQMED12", other.GetQryDO()->GetQueryData());
    EXPECT_EQ(L"MEDIA", other.GetQryTypeDO()->GetQueryName());
    EXPECT_EQ('&', other.GetConnection());
    EXPECT_FALSE(other.GetNot());
    EXPECT_NE(item.GetQryDO(), other.GetQryDO());
}

TEST(QueryObjectBase, HoldsTheItemsItIsGivenAndCopiesWhenCopied) {
    LxdQryObjectBase base(L"search");
    auto* first = new LxdQryData(Item(L"A"));
    base.Add(first);
    base.Add(new LxdQryData(Item(L"B")));
    base.Add(nullptr);
    EXPECT_EQ(2, base.GetNumItems());
    EXPECT_EQ(first, base.GetFirst()) << "the very pointer it was given";
    EXPECT_EQ(L"B", NameOf(base.GetNext()));
    EXPECT_EQ(nullptr, base.GetNext());
    EXPECT_EQ(nullptr, base.GetNext());
    LxdQryObjectBase copy(base);
    LxdQryObjectBase assigned(L"other");
    assigned.Add(new LxdQryData(Item(L"C")));
    assigned = base;
    for (LxdQryObjectBase* b : {&copy, &assigned}) {
        EXPECT_EQ(L"search", b->GetType());
        ASSERT_EQ(2, b->GetNumItems());
        EXPECT_NE(first, b->GetFirst());
        EXPECT_EQ(L"A", NameOf(b->GetFirst()));
    }
    base.Flush();
    EXPECT_EQ(0, base.GetNumItems());
    EXPECT_EQ(nullptr, base.GetNext());
}

TEST(QueryValues, QueryTexts) {
    LxuDate day;
    ASSERT_TRUE(day.SetDate(L"1990-05-03", false, false, false, LXU_FILL_IN_NONE));
    LxdQryDateDO date;
    date.SetDate(LXD_DATE_ONE, &day, nullptr);
    LxdQryStringDO phrase(L"Cats & <b>dogs</b>");
    struct Case {
        const char* what;
        std::unique_ptr<LxdDO> value;
        std::wstring text;
    };
    Case cases[] = {
        {"id 12", std::make_unique<LxdQryIDDO>(12), L"LQMED12"},
        {"id 300: the low byte", std::make_unique<LxdQryIDDO>(300), L"LQMED44"},
        {"id 256", std::make_unique<LxdQryIDDO>(256), L"LQMED0"},
        {"no id", std::make_unique<LxdQryIDDO>(), L"LQMED0"},
        {"node 42", std::make_unique<LxdQryHierarchicalDO>(42), L"000000042"},
        {"node 4000000000", std::make_unique<LxdQryHierarchicalDO>(4000000000u), L"4000000000"},
        {"fixed", std::make_unique<LxdQryFixedDO>(), L"true"},
        {"date", std::unique_ptr<LxdDO>(date.clone()), L""},
        {"string, as stored", std::unique_ptr<LxdDO>(phrase.clone()), L"Cats & <b>dogs</b>"},
        {"query type", std::make_unique<LxdQryTypeDO>(LXD_QRY_TITLE), L""},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.text, c.value->GetQueryData()) << c.what;
    EXPECT_EQ(0u, LxdQryIDDO().GetQueryID());
    EXPECT_EQ(300u, LxdQryIDDO(300).GetQueryID());
}

TEST(QueryValues, KindsAndSupplierKinds) {
    struct Case {
        std::unique_ptr<LxdDO> value;
        int kind;
        int supplierKind;
    };
    Case cases[] = {
        {std::make_unique<LxdQryHierarchicalDO>(), 5, 0}, {std::make_unique<LxdQryStringDO>(), 6, 10},
        {std::make_unique<LxdQryIDDO>(), 7, 10},          {std::make_unique<LxdQryTypeDO>(), 8, 11},
        {std::make_unique<LxdQryDateDO>(), 17, 10},       {std::make_unique<LxdQryFixedDO>(), 18, 10},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.kind, c.value->GetDOType());
        EXPECT_EQ(c.supplierKind, c.value->GetDSType());
        EXPECT_EQ(nullptr, c.value->GetBitmap());
        EXPECT_EQ(nullptr, c.value->GetBookID());
        std::unique_ptr<LxdDO> copy(c.value->clone());
        EXPECT_EQ(typeid(*c.value), typeid(*copy));
        // Values are never written into a table; dates and fixed values are never read from one.
        EXPECT_TRUE(c.value->SaveData(nullptr) || c.kind == 8);
        if (c.kind >= 17) {
            EXPECT_FALSE(c.value->LoadData(nullptr));
        }
    }
}

TEST(QueryValues, IdsMadeOnDemandAndReplacedByIdsOfTheirClass) {
    for (bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "tree value" : "id value");
        std::unique_ptr<LxdDO> value(tree ? static_cast<LxdDO*>(new LxdQryHierarchicalDO)
                                          : static_cast<LxdDO*>(new LxdQryIDDO));
        EXPECT_EQ(nullptr, value->GetID(nullptr, false));
        LxdDOID* made = value->GetID(nullptr, true);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(0xFFFFFFFFu, made->GetID());
        EXPECT_EQ(made, value->GetID(nullptr, true)) << "made once";
        EXPECT_EQ(made, value->GetID(nullptr, false));

        LxdMediaTypeID mediaType(12);
        LxdDOID plain(13);
        LxdBookID book(14);
        // An id value takes media-type ids only; a tree value any id, as a plain one.
        EXPECT_TRUE(value->SetID(&mediaType));
        EXPECT_EQ(12u, value->GetID(nullptr, false)->GetID());
        EXPECT_NE(static_cast<LxdDOID*>(&mediaType), value->GetID(nullptr, false)) << "a copy is kept";
        EXPECT_EQ(tree, value->SetID(&plain));
        EXPECT_EQ(tree, value->SetID(&book));
        EXPECT_FALSE(value->SetID(nullptr));
        EXPECT_EQ(tree ? 14u : 12u, value->GetID(nullptr, false)->GetID());
        if (tree) {
            EXPECT_EQ(typeid(LxdDOID), typeid(*value->GetID(nullptr, false)));
        }

        // A copy has an id of its own.
        std::unique_ptr<LxdDO> copy(value->clone());
        EXPECT_NE(value->GetID(nullptr, false), copy->GetID(nullptr, false));
        EXPECT_EQ(value->GetID(nullptr, false)->GetID(), copy->GetID(nullptr, false)->GetID());
    }
}

TEST(QueryValues, SameValues) {
    LxdQryIDDO twelve(12), alsoTwelve(12), seven(7), none;
    LxdQryHierarchicalDO node(12), sameNode(12), named(12);
    named.SetName(L"Art");
    LxdQryStringDO text(L"12");
    struct Case {
        const char* what;
        LxdDO& a;
        LxdDO& b;
        bool same;
    } const cases[] = {
        {"same id", twelve, alsoTwelve, true},
        {"other id", twelve, seven, false},
        {"no id", none, twelve, false},
        {"other has no id", twelve, none, false},
        {"id value and tree value of one id", twelve, node, false},
        {"id value and string", twelve, text, false},
        {"same node", node, sameNode, true},
        {"same node, other name", node, named, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, c.a.IsSameDO(c.b)) << c.what;
    // The tree value's id comparison leaves the names out.
    EXPECT_TRUE(node.IsSameDOID(named));
    EXPECT_FALSE(node.IsSameDOID(twelve));
    EXPECT_FALSE(LxdQryHierarchicalDO().IsSameDOID(node));
}

TEST(QueryValues, ADateKeepsItsOwnCopiesAndASecondDateOnlyForARange) {
    LxuDate from, to;
    ASSERT_TRUE(from.SetDate(L"1990-05-03", false, false, false, LXU_FILL_IN_NONE));
    ASSERT_TRUE(to.SetDate(L"1991-01-31", false, false, false, LXU_FILL_IN_NONE));
    LxdQryDateDO date;
    eQryDateType kind = static_cast<eQryDateType>(99);
    LxuDate* first = &to;
    LxuDate* second = &from;
    EXPECT_FALSE(date.GetDate(kind, first, second));
    EXPECT_EQ(99, kind) << "untouched";
    EXPECT_EQ(&to, first);

    struct Case {
        eQryDateType kind;
        bool second;
    } const cases[] = {{LXD_DATE_RANGE, true}, {LXD_DATE_DAY_OF_YEAR, false}, {LXD_DATE_ONE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        date.SetDate(c.kind, &from, &to);
        ASSERT_TRUE(date.GetDate(kind, first, second));
        EXPECT_EQ(c.kind, kind);
        ASSERT_NE(nullptr, first);
        EXPECT_NE(&from, first);
        EXPECT_EQ(1990u, first->GetYear());
        EXPECT_EQ(5, first->GetMonth());
        if (c.second) {
            ASSERT_NE(nullptr, second);
            EXPECT_NE(&to, second);
            EXPECT_EQ(1991u, second->GetYear());
        } else {
            EXPECT_EQ(nullptr, second);
        }
        // A copy holds dates of its own.
        LxdQryDateDO copy(date);
        LxuDate* copyFirst = nullptr;
        LxuDate* copySecond = nullptr;
        ASSERT_TRUE(copy.GetDate(kind, copyFirst, copySecond));
        EXPECT_NE(first, copyFirst);
        EXPECT_EQ(c.second, copySecond != nullptr);
        if (c.second) {
            EXPECT_NE(second, copySecond);
        }
    }
}

TEST(QueryTypes, KindsOfQuery) {
    struct Case {
        int type;
        const wchar_t* queryName;
        int impType;
    } const cases[] = {
        {1, L"KEYWORD", 1}, {2, L"TEXT", 6}, {3, L"TITLE", 5}, {4, L"SUBJECT", 2},
        {5, L"MEDIA", 4},   {0, L"", 0},     {9, L"", 0},      {-3, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LxdQryTypeDO made(static_cast<eQryType>(c.type));
        EXPECT_EQ(c.queryName, made.GetQueryName());
        EXPECT_EQ(c.impType, made.GetQueryImpType());
        EXPECT_EQ(L"", made.GetName(0));
        // Setting a kind leaves the display name alone.
        LxdQryTypeDO named(LXD_QRY_SUBJECT);
        named.SetName(L"Subjects");
        named.SetQryType(static_cast<eQryType>(c.type));
        EXPECT_EQ(c.queryName, named.GetQueryName());
        EXPECT_EQ(c.impType, named.GetQueryImpType());
        EXPECT_EQ(L"Subjects", named.GetName(0));
    }
}

// A template's query-type table of the test's own, read back through a list supplier as the
// template's query types are read.
class QueryTypeTable : public testing::Test {
protected:
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }

    std::wstring Path() const { return (dir_.path() / "query").wstring(); }

    // Every record of the table as a query type, in record order.
    std::vector<std::unique_ptr<LxdQryTypeDO>> Load() {
        LxdSeqListDS list(static_cast<eDSType>(4));
        EXPECT_TRUE(list.SetTable(Path(), LXD_DB_CODEBASE, true, LXD_DO_QRY_TYPE, true));
        std::vector<std::unique_ptr<LxdQryTypeDO>> types;
        for (LxdDO* object = list.GetStart(); object; object = list.GetNext(*object)) {
            types.emplace_back(dynamic_cast<LxdQryTypeDO*>(object));
            EXPECT_NE(nullptr, types.back()) << "every record is a query type";
            if (!types.back()) break;
        }
        return types;
    }

    lxdtest::TempDir dir_;
};

TEST_F(QueryTypeTable, AnUntypedTitleOrTextRecordLoadsAsItsFullTextKind) {
    struct Case {
        QueryTypeRow row;
        int impType;
    } const cases[] = {
        {{L"Titles", L"TITLE", 0}, 5},     {{L"Typed titles", L"TITLE", 3}, 3},
        {{L"Texts", L"TEXT", 0}, 6},       {{L"Lower title", L"title", 0}, 0},
        {{L"Keywords", L"KEYWORD", 0}, 0}, {{L"Subjects", L"SUBJECT", 2}, 2},
        {{L"Dates", L"DATE", 7}, 7},
    };
    std::vector<QueryTypeRow> rows;
    for (const Case& c : cases)
        rows.push_back(c.row);
    {
        auto table = MakeQueryTypes(Path(), rows);
        // A query type written by itself stores its query name and kind.
        LxdQryTypeDO media(LXD_QRY_MEDIA);
        media.SetName(L"Media types");
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        EXPECT_TRUE(media.SaveData(table.get()));
        ASSERT_EQ(0, table->Append());
    }
    auto types = Load();
    ASSERT_EQ(std::size(cases) + 1, types.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::PrintToString(cases[i].row.name));
        EXPECT_EQ(cases[i].row.name, types[i]->GetName(0));
        EXPECT_EQ(cases[i].row.queryName, types[i]->GetQueryName());
        EXPECT_EQ(cases[i].impType, types[i]->GetQueryImpType());
    }
    EXPECT_EQ(L"Media types", types.back()->GetName(0));
    EXPECT_EQ(L"MEDIA", types.back()->GetQueryName());
    EXPECT_EQ(LXD_QRY_IMP_FAST_ID, types.back()->GetQueryImpType());
}

TEST_F(QueryTypeTable, QueryTypesInTheOrderOfTheirQueryNames) {
    MakeQueryTypes(Path(), {{L"a", L"Subject", 2},
                            {L"b", L"SUBJECT", 2},
                            {L"c", L"TITLE", 5},
                            {L"d", L"title", 5},
                            {L"e", L"TITLES", 5},
                            {L"f", L"TEXT", 6},
                            {L"g", L"SUBJECT", 4}});
    auto t = Load();
    ASSERT_EQ(7u, t.size());
    LxdQryStringDO value(L"SUBJECT");
    struct Case {
        LxdDO& a;
        LxdDO& b;
        int order; // 0 less, 1 equal, 2 greater, 3 not comparable
        bool same;
    } const cases[] = {
        // Equal but for case: the stored names decide, and upper case comes first.
        {*t[0], *t[1], 2, false},
        {*t[1], *t[0], 0, false},
        {*t[2], *t[3], 0, false},
        // Lowered names decide first.
        {*t[5], *t[3], 0, false},
        {*t[3], *t[5], 2, false},
        // A prefix comes first.
        {*t[2], *t[4], 0, false},
        {*t[4], *t[2], 2, false},
        // The same query name: equal whatever the display name or the kind.
        {*t[1], *t[6], 1, true},
        {*t[0], value, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(dynamic_cast<LxdQryTypeDO&>(c.a).GetQueryName())
                                        << " with " << testing::PrintToString(c.b.GetName(0)));
        EXPECT_EQ(c.order, c.a.Compare(c.b, true));
        EXPECT_EQ(c.order, c.a.Compare(c.b, false)) << "the flag is not used";
        EXPECT_EQ(c.same, c.a.IsSameDO(c.b));
    }
}

TEST(QueryPacket, MissingLanguagesAreCollectedFromTheWholeProcessOnce) {
    std::wstring books;
    LxdQryPacket().GetMissingLanguage(books); // whatever earlier work left
    std::wstring emptyBooks;
    const std::wstring emptyLanguages = LxdQryPacket().GetMissingLanguage(emptyBooks);
    // Books reported through the control; either packet collects them all, once.
    for (const wchar_t* book : {L"Book A", L"Book B"}) {
        std::wstring text = book;
        LxdQryControlVerity::GetMissingLanguage(static_cast<eSearchLanguage>(1), text, false);
    }
    LxdQryPacket first, second;
    const std::wstring languages = first.GetMissingLanguage(books);
    EXPECT_EQ(emptyLanguages + L"dutch,", languages) << "each language once";
    EXPECT_NE(std::wstring::npos, books.find(L"dutch-Book A;"));
    EXPECT_NE(std::wstring::npos, books.find(L"dutch-Book B;"));
    std::wstring again = L"stale";
    EXPECT_EQ(emptyLanguages, second.GetMissingLanguage(again));
    EXPECT_EQ(emptyBooks, again);
}

}  // namespace
