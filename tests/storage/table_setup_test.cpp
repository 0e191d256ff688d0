// The process-wide objects of the table layer: the factory, ending the settings and the registry
// while tables still live, and who owns the table layer's compressor.
#include "LxdCompress.h"
#include "LxdDatabaseObject.h"
#include "table_fixture.h"

using namespace tabletest;

namespace {

const std::vector<FieldDecl> kFields = {{"NAME", 'C', 10}, {"BODY", 'M', 10}};

void AppendName(LxdTable& table, const wchar_t* name) {
    Append(table, [name](LxdTable& t) {
        t.SetField("NAME", std::wstring(name));
        t.SetField("BODY", std::wstring(200, L'b'));
    });
}

std::vector<std::wstring> Names(LxdTable& table) {
    std::vector<std::wstring> names;
    for (short r = table.GotoFirstRec(nullptr); r == 0; r = table.SkipRecs(nullptr, 1)) {
        std::wstring name, body;
        EXPECT_EQ(0, table.GetField("NAME", name));
        EXPECT_EQ(0, table.GetField("BODY", body));
        EXPECT_EQ(std::wstring(200, L'b'), body);
        names.push_back(name);
    }
    return names;
}

TEST(TableSetup, TheFactoryMakesIndependentTablesOfKindOneOnly) {
    LxdFactory factory;
    EXPECT_EQ(nullptr, factory.CreateTable(eDBType(0)));
    EXPECT_EQ(nullptr, factory.CreateTable(eDBType(2)));
    std::unique_ptr<LxdTable> a(factory.CreateTable(LXD_DB_CODEBASE)), b(factory.CreateTable(LXD_DB_CODEBASE));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a.reset();
    TableFolder folder;
    for (const FieldDecl& f : kFields) ASSERT_EQ(0, b->AddField(f.name, f.type, f.length, 0));
    ASSERT_EQ(0, b->InitFile(folder.Path(L"t"), true, false, false, true));
    AppendName(*b, L"one");
    EXPECT_EQ((std::vector<std::wstring>{L"one"}), Names(*b));
}

TEST(TableSetup, EndingTheEngineObjectsLeavesLiveTablesWorking) {
    TableFolder folder;
    auto survivor = CreateTable(folder.Path(L"survivor"), kFields);
    AppendName(*survivor, L"before");
    auto parked = CreateTable(folder.Path(L"parked"), kFields);
    ASSERT_EQ(0, parked->CloseFile());
    ASSERT_EQ(1, ParkedUnder(folder.Path(L"parked")));

    LxdDatabaseObject ender;
    LxdDatabaseObject copy(ender);
    EXPECT_TRUE(copy.DestroyDatabaseObject());
    EXPECT_EQ(nullptr, GetDatabaseObject());
    EXPECT_EQ(nullptr, GetTableManager());

    // The table made before keeps its engine context.
    AppendName(*survivor, L"after");
    EXPECT_EQ((std::vector<std::wstring>{L"before", L"after"}), Names(*survivor));

    // The next table object sets everything up again.
    auto next = OpenTable(folder.Path(L"parked"));
    EXPECT_NE(nullptr, GetDatabaseObject());
    EXPECT_NE(nullptr, GetTableManager());
    AppendName(*next, L"new");
    EXPECT_EQ((std::vector<std::wstring>{L"new"}), Names(*next));

    // A file of the old context is closed, not parked for the new one's tables.
    ASSERT_EQ(0, survivor->CloseFile());
    auto reopened = OpenTable(folder.Path(L"survivor"));
    EXPECT_EQ((std::vector<std::wstring>{L"before", L"after"}), Names(*reopened));
    EXPECT_TRUE(ender.DestroyDatabaseObject());
    EXPECT_EQ(nullptr, GetTableManager());
}

TEST(TableSetup, TheFirstTableMakesTheCompressorAndDeletesItAtItsEnd) {
    ASSERT_EQ(nullptr, LxdTableCodebase::GetCompressor());
    {
        auto maker = NewTable();
        EXPECT_NE(nullptr, LxdTableCodebase::GetCompressor());
        auto user = NewTable();
        maker.reset();
        EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
        // The remaining table still codes memo values.
        TableFolder folder;
        for (const FieldDecl& f : kFields) ASSERT_EQ(0, user->AddField(f.name, f.type, f.length, 0));
        ASSERT_EQ(0, user->InitFile(folder.Path(L"m"), true, false, false, true));
        AppendName(*user, L"memo");
        EXPECT_EQ((std::vector<std::wstring>{L"memo"}), Names(*user));
    }
    EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
}

TEST(TableSetup, TheLibrarysCompressorIsInstalledAndLeftAlive) {
    LxdCompress library;
    const std::int32_t slot = library.GetSlot();
    auto maker = NewTable(); // makes one of its own first
    {
        LxdTableSetup setup(&library);
        EXPECT_EQ(&library, LxdTableCodebase::GetCompressor());
        auto other = NewTable();
        maker.reset(); // deletes its own compressor, not the library's
        EXPECT_EQ(&library, LxdTableCodebase::GetCompressor());
    }
    EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
    EXPECT_EQ(slot, library.GetSlot());
}

} // namespace

namespace {

// A library opened while another is open (a compiler's own library) installs its compressor over
// the other's; the other's comes back when it ends, in whichever order the two end.
TEST(TableSetup, NestedSetupsGiveTheInstalledCompressorBack) {
    LxdCompress outer, inner;
    {
        auto first = std::make_unique<LxdTableSetup>(&outer);
        {
            LxdTableSetup second(&inner);
            EXPECT_EQ(&inner, LxdTableCodebase::GetCompressor());
        }
        EXPECT_EQ(&outer, LxdTableCodebase::GetCompressor());
        // The older one ending first leaves the newer one's compressor installed.
        auto second = std::make_unique<LxdTableSetup>(&inner);
        first.reset();
        EXPECT_EQ(&inner, LxdTableCodebase::GetCompressor());
        second.reset();
    }
    EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
}

} // namespace
