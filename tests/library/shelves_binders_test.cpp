// Shelves of the bookcase and binders of the briefcase: their order, sameness, ids, and their
// records written and read back through a supplier over a real table.
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "LxdBinderDO.h"
#include "LxdBookShelfDO.h"
#include "LxdFactory.h"
#include "LxdListDS.h"
#include "lib_objects_fixture.h"
#include "storage/LxdFieldNames.h"

using namespace objtest;

namespace {

// The type is a plain integer rather than an eBSType so that tests can pass values such as 7 or
// 300 and see how ranking and storage treat them. No id is set here.
LxdBookShelfDO Shelf(const wchar_t* name, std::int32_t type = LXD_BS_ORDINARY, const wchar_t* internal = L"") {
    LxdBookShelfDO shelf;
    shelf.SetName(name);
    shelf.SetBookShelfType(static_cast<eBSType>(type));
    shelf.SetInternalName(internal);
    return shelf;
}

// Without the second argument the binder stays without an id, which is a case of its own: two such
// binders never count as the same in the sameness test below.
LxdBinderDO Binder(const wchar_t* name, std::optional<DWORD> id = std::nullopt) {
    LxdBinderDO binder;
    binder.SetName(name);
    if (id) {
        // The id object dies at the end of this block. That is fine because SetID keeps a copy, as
        // the id test below checks.
        LxdBinderID given(*id);
        EXPECT_TRUE(binder.SetID(&given));
    }
    return binder;
}

// A tree table of shelves or binders in the bookcase's layout.
std::unique_ptr<LxdTable> CreateTreeTable(const fs::path& path) {
    // The fields are given before InitFile, which makes the file from them. DOTYPE and SHELFTYP
    // are one character wide, so a single byte has to hold the node's kind and the shelf's type,
    // while ids and tree positions get four.
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    struct Field {
        const char* name;
        char type;
        std::uint32_t width;
    } const fields[] = {
        {lxd::fld::ID, 'C', 4},       {lxd::fld::DOTYPE, 'C', 1},   {lxd::fld::NAME, 'M', 10},
        {lxd::fld::NAMESORT, 'C', 80}, {lxd::fld::PARENTID, 'C', 4}, {lxd::fld::CHILDNUM, 'C', 4},
        {lxd::fld::NUMCHILD, 'C', 4}, {lxd::fld::SHELFTYP, 'C', 1}, {lxd::fld::INTRNAME, 'C', 80},
        {lxd::fld::DESCRIPT, 'M', 10},
    };
    for (const Field& f : fields) EXPECT_EQ(0, table->AddField(f.name, f.type, f.width, 0));
    // The supplier in the record test walks the table by this tag, so it must exist before the
    // file is made.
    table->AddIndex(lxd::tag::ID, "ID", nullptr, true, false, false);
    EXPECT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    return table;
}

} // namespace

class ShelvesAndBinders : public LibraryTest {};

// Each shelf is compared with each of the five, itself included, so the order is checked in both
// directions and for equality. The names are chosen to disagree with the ranks: "zz Librarian" has
// to come before "aa".
TEST_F(ShelvesAndBinders, UnderSortTypeThreeShelfKindsRankBeforeNames) {
    // In rank order; the names alone would sort them otherwise.
    const LxdBookShelfDO ranked[] = {
        Shelf(L"zz Librarian", LXD_BS_LIBRARIAN), Shelf(L"yy", LXD_BS_SPECIAL), Shelf(L"aa", LXD_BS_ORDINARY),
        Shelf(L"Recycle Bin", LXD_BS_RECYCLE_BIN), Shelf(L"bb", 7),
    };
    const int count = static_cast<int>(std::size(ranked));
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            // Fresh copies for each pair keep the sort type out of the array, whose shelves are
            // compared by name alone further down. Only the left side gets the sort type, so it is
            // the left object's setting that governs Compare.
            LxdBookShelfDO a = ranked[i], b = ranked[j];
            a.SetSortType(LXD_SORT_BY_SHELF_TYPE);
            // The position in the array is the expected rank. For i = 0 and j = 2 the librarian
            // shelf must be LESS than "aa", though its name is greater; for i = 4 and j = 3 the
            // type 7 shelf must be GREATER than the recycle bin, though "bb" sorts before "Recycle
            // Bin".
            const eCompareResult expected = i < j ? LXD_CMP_LESS : i > j ? LXD_CMP_GREATER : LXD_CMP_EQUAL;
            EXPECT_EQ(expected, a.Compare(b, false)) << i << " against " << j;
        }
    }
    // Without the sort type the names decide: "aa" < "bb" < "recycle bin" < "yy" < "zz librarian".
    LxdBookShelfDO librarian = ranked[0], ordinary = ranked[2], seventh = ranked[4];
    // The same pair gave LESS under the sort type, so this result shows that the kind plays no
    // part unless it is asked for.
    EXPECT_EQ(LXD_CMP_GREATER, librarian.Compare(ordinary, false));
    EXPECT_EQ(LXD_CMP_LESS, ordinary.Compare(seventh, false));
}

// Internal names break the tie only once name and rank are equal. They compare character by
// character: "a" is a prefix of "ab" and comes first, "b" follows "ab" despite being shorter, and
// the empty name precedes "a". Case counts here, so "B" (0x42) sorts before "a" (0x61).
TEST_F(ShelvesAndBinders, ShelvesOfTheSameNameAndRankFollowTheirInternalNames) {
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        eCompareResult expected;
    } const cases[] = {
        {L"a", L"ab", LXD_CMP_LESS},  {L"ab", L"a", LXD_CMP_GREATER}, {L"a", L"a", LXD_CMP_EQUAL},
        {L"b", L"ab", LXD_CMP_GREATER}, {L"", L"a", LXD_CMP_LESS},    {L"B", L"a", LXD_CMP_LESS},
    };
    for (const Case& c : cases) {
        for (bool byType : {false, true}) {
            // The display names differ only in case and must tie, or the internal names would
            // never be reached. Both shelves are of one kind, so the tie also holds when the sort
            // type is set.
            LxdBookShelfDO a = Shelf(L"Shelf", LXD_BS_ORDINARY, c.first);
            LxdBookShelfDO b = Shelf(L"shelf", LXD_BS_ORDINARY, c.second);
            if (byType) a.SetSortType(LXD_SORT_BY_SHELF_TYPE);
            EXPECT_EQ(c.expected, a.Compare(b, false)) << c.first << " against " << c.second;
        }
    }
    // Another kind of node with an equal name is not comparable; a different name still orders.
    LxdBookShelfDO shelf = Shelf(L"Travel");
    LxdBinderDO sameName = Binder(L"Travel"), later = Binder(L"Zoo");
    EXPECT_EQ(LXD_CMP_NOT_COMPARABLE, shelf.Compare(sameName, false));
    EXPECT_EQ(LXD_CMP_LESS, shelf.Compare(later, false));
}

// Binders need equal ids and equal names, and a missing id matches nothing, not even another
// missing one. Shelves are the same by name alone, here without ids. That match is case-sensitive,
// unlike the ordering in the test above, where "Shelf" and "shelf" tie.
TEST_F(ShelvesAndBinders, BindersAreTheSameOnlyWithIdsOfOneValue) {
    struct Case {
        // The factories return heap clones because the helpers build their objects by value; the
        // loop takes ownership of both.
        std::function<LxdDO*()> first;
        std::function<LxdDO*()> second;
        bool same;
        const char* what;
    } const cases[] = {
        {[] { return Binder(L"Notes").clone(); }, [] { return Binder(L"Notes").clone(); }, false, "binders without ids"},
        {[] { return Binder(L"Notes", 4).clone(); }, [] { return Binder(L"Notes").clone(); }, false, "one without id"},
        {[] { return Binder(L"Notes", 4).clone(); }, [] { return Binder(L"Notes", 4).clone(); }, true, "same id and name"},
        {[] { return Binder(L"Notes", 4).clone(); }, [] { return Binder(L"Notes", 5).clone(); }, false, "other id"},
        {[] { return Binder(L"Notes", 4).clone(); }, [] { return Binder(L"Other", 4).clone(); }, false, "other name"},
        {[] { return Binder(L"Notes", 4).clone(); }, [] { return Shelf(L"Notes").clone(); }, false, "binder, shelf"},
        {[] { return Shelf(L"Notes").clone(); }, [] { return Shelf(L"Notes").clone(); }, true, "shelves by name"},
        {[] { return Shelf(L"Notes").clone(); }, [] { return Shelf(L"notes").clone(); }, false, "name case"},
        {[] { return Shelf(L"Notes").clone(); }, [] { return Binder(L"Notes", 4).clone(); }, false, "shelf, binder"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<LxdDO> a(c.first()), b(c.second());
        EXPECT_EQ(c.same, a->IsSameDO(*b)) << c.what;
    }
}

TEST_F(ShelvesAndBinders, EachNodeTakesOnlyIdsOfItsOwnClass) {
    // Both node classes go through the same steps, each with the other's id class as the foreign
    // one.
    struct Case {
        std::function<LxdDO*()> make;
        std::function<LxdDOID*(DWORD)> own;
        std::function<LxdDOID*(DWORD)> foreign;
    } const cases[] = {
        {[] { return new LxdBookShelfDO; }, [](DWORD v) { return new LxdBookShelfID(v); },
         [](DWORD v) { return new LxdBinderID(v); }},
        {[] { return new LxdBinderDO; }, [](DWORD v) { return new LxdBinderID(v); },
         [](DWORD v) { return new LxdBookShelfID(v); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<LxdDO> node(c.make());
        // Passing false only looks and leaves a new node without an id; passing true makes one.
        // The made id starts at 0xFFFFFFFF until a value is set.
        EXPECT_EQ(nullptr, node->GetID(nullptr, false));
        LxdDOID* made = node->GetID(nullptr, true);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(0xFFFFFFFFu, made->GetID());
        // Three different values make a wrongly accepted id show up in the checks that follow. The
        // plain id is of the general LxdDOID class, which is refused as well: only the node's own
        // id class will do.
        std::unique_ptr<LxdDOID> own(c.own(7)), foreign(c.foreign(8)), plain(new LxdDOID(9));
        EXPECT_EQ(typeid(*own), typeid(*made));
        EXPECT_FALSE(node->SetID(foreign.get()));
        EXPECT_FALSE(node->SetID(plain.get()));
        EXPECT_FALSE(node->SetID(nullptr));
        // The three refusals must leave the existing id as it was.
        EXPECT_EQ(0xFFFFFFFFu, node->GetID(nullptr, false)->GetID());
        EXPECT_TRUE(node->SetID(own.get()));
        own->SetID(70);
        EXPECT_EQ(7u, node->GetID(nullptr, false)->GetID()) << "a copy is kept";
        std::unique_ptr<LxdDO> copy(node->clone());
        // The clone's id is changed through the pointer GetID hands out, which reaches the id the
        // clone really holds. If the two nodes shared one id object, the original would now read
        // 11.
        copy->GetID(nullptr, false)->SetID(11);
        EXPECT_EQ(7u, node->GetID(nullptr, false)->GetID()) << "a clone has an id of its own";
        EXPECT_EQ(nullptr, node->GetBookID());
        EXPECT_EQ(L"", node->GetQueryData());
    }
}

TEST_F(ShelvesAndBinders, RecordsKeepTheirFieldsAndLeaveTheTreePlaceToTheSupplier) {
    const fs::path path = DataFolder() / "bookcase";
    // The returned table is dropped at the end of this statement, before the supplier opens the
    // same path.
    CreateTreeTable(path);
    LxdTagListDS list(static_cast<eDSType>(2));
    ASSERT_TRUE(list.SetTable(path.wstring(), LXD_DB_CODEBASE, false, LXD_DO_NONE, true));
    list.SetTag(lxd::tag::ID);

    // The type 300 does not fit the one-byte field: 300 = 256 + 44, so 44 is read back below.
    LxdBookShelfDO shelf = Shelf(L"Travel Books", 300, L"travel");
    shelf.SetDescription(L"Journeys, near and far");
    LxdBinderDO binder = Binder(L"Clippings");
    binder.SetDescription(L"Saved pages");
    // Neither node has an id yet. Distinct ids come back from the table, so the supplier assigns
    // them when it adds the records, and walking the ID tag returns the shelf first.
    ASSERT_TRUE(list.AddDO(shelf));
    ASSERT_TRUE(list.AddDO(binder));

    std::unique_ptr<LxdDO> first(list.GetStart());
    auto* loadedShelf = dynamic_cast<LxdBookShelfDO*>(first.get());
    ASSERT_NE(nullptr, loadedShelf) << "kind 3 comes back as a shelf";
    EXPECT_EQ(44, loadedShelf->GetBookShelfType()) << "only the low byte of the type is stored";
    EXPECT_EQ(L"travel", loadedShelf->GetInternalName());
    EXPECT_EQ(L"Journeys, near and far", loadedShelf->GetDescription());
    EXPECT_EQ(L"Travel Books", loadedShelf->GetHtmlName(0));
    ASSERT_NE(nullptr, loadedShelf->GetID(nullptr, false));
    EXPECT_EQ(typeid(LxdBookShelfID), typeid(*loadedShelf->GetID(nullptr, false)));
    const DWORD shelfID = loadedShelf->GetID(nullptr, false)->GetID();

    // GetNext takes the current node to find its place, so the first node must stay alive until
    // this call.
    std::unique_ptr<LxdDO> second(list.GetNext(*first));
    auto* loadedBinder = dynamic_cast<LxdBinderDO*>(second.get());
    ASSERT_NE(nullptr, loadedBinder) << "kind 2 comes back as a binder";
    EXPECT_EQ(L"Saved pages", loadedBinder->GetDescription());
    EXPECT_EQ(L"Clippings", loadedBinder->GetHtmlName(0));
    EXPECT_EQ(typeid(LxdBinderID), typeid(*loadedBinder->GetID(nullptr, false)));
    EXPECT_NE(shelfID, loadedBinder->GetID(nullptr, false)->GetID());

    // Saving a node writes its own fields only: the place in the tree stays the table's.
    auto table = OpenTable(path);
    // The child number is written straight into the shelf's record, past the supplier, and the
    // table is released before the list reads it again.
    ASSERT_EQ(0, table->GotoFirstRec(nullptr));
    ASSERT_EQ(0, table->SetField(lxd::fld::CHILDNUM, DWORD(3)));
    ASSERT_EQ(0, table->WriteRec());
    table.reset();
    std::unique_ptr<LxdDO> reread(list.GetStart());
    auto* node = dynamic_cast<LxdBookShelfDO*>(reread.get());
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(3u, node->GetChildNum());
    // Two changes go into one save. The new internal name proves that the record was written,
    // while the child number still reads 3 and not 9, so SaveDO leaves the tree position alone.
    node->SetChildNum(9);
    node->SetInternalName(L"trips");
    ASSERT_TRUE(list.SaveDO(node));
    std::unique_ptr<LxdDO> after(list.GetStart());
    auto* saved = dynamic_cast<LxdBookShelfDO*>(after.get());
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(L"trips", saved->GetInternalName());
    EXPECT_EQ(3u, saved->GetChildNum());
}
