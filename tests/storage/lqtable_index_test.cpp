// The table base class: rebuilding the index, packing and optimizing.
#include "LxdFactory.h"
#include "LxdLQTable.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "lxu/process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A machine-collation table of binary ids with a unique "ID" tag and a "NAME" tag.
class IdTable : public LxdLQTable {
public:
    using LxdLQTable::OptimizeTable;
    using LxdLQTable::PackTable;

    bool CreateTable() override {
        m_pTable->AddField("ID", 'C', 4, 0);
        m_pTable->AddField("NAME", 'C', 20, 0);
        CreateIndex();
        return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
    }
    void CreateIndex() override {
        m_pTable->AddIndex("ID", "ID", nullptr, true, false, false);
        m_pTable->AddIndex("NAME", badTag ? "NOSUCHFIELD" : "NAME", nullptr, false, false, false);
    }
    void Add(DWORD id, const std::wstring& name) {
        ASSERT_EQ(m_pTable->StartAppend(), 0);
        m_pTable->Blank();
        m_pTable->SetField("ID", id);
        m_pTable->SetField("NAME", name);
        ASSERT_EQ(m_pTable->Append(), 0);
    }
    LxdTable* Table() { return m_pTable.get(); }

    bool badTag = false;
};

class LQTableIndex : public ::testing::Test {
protected:
    ~LQTableIndex() override {
        lxu::SetIsTableReadOnlyHook(nullptr);
        lxu::SetMakeTableWritableHook(nullptr);
        CloseAllTablesFromPath(dir.wstr());
    }
    std::wstring Path(const char* name) const { return (dir.path() / name).wstring(); }
    void MakeFilled() {
        table.Init(Path("ids"), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
        table.Add(1, L"alpha");
        table.Add(2, L"beta");
        table.Add(3, L"gamma");
    }
    // Seeks on both tags through an object of its own.
    void ExpectSeeksWork(const std::wstring& tablePath) {
        std::unique_ptr<LxdTable> other(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(other->InitFile(tablePath, false, false, false, true), 0);
        EXPECT_EQ(other->Find(std::wstring(L"beta"), "NAME", true), 0);
        DWORD id = 0;
        other->GetField("ID", id);
        EXPECT_EQ(id, 2u);
        EXPECT_EQ(other->Find(DWORD{3}, "ID", true), 0);
        EXPECT_NE(other->Find(std::wstring(L"zeta"), "NAME", true), 0);
    }

    lxdtest::TempDir dir;
    IdTable table;
};

TEST_F(LQTableIndex, RebuildAfterCreateKeepsSeeksAndOpenState) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        IdTable t;
        t.Init(Path(open ? "open" : "closed"), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(t.CreateTable());
        t.Add(1, L"alpha");
        t.Add(2, L"beta");
        t.Add(3, L"gamma");
        if (!open) t.CloseTable();
        // The create declared the tags already; the rebuild declares them again.
        EXPECT_TRUE(t.ReBuildIndexFile(false));
        EXPECT_EQ(t.Table()->IsTableOpen(), open);
        if (open) {
            EXPECT_EQ(t.Table()->Find(std::wstring(L"gamma"), "NAME", true), 0);
            t.Add(4, L"delta"); // the reopened table takes new records into its index
            EXPECT_EQ(t.Table()->Find(std::wstring(L"delta"), "NAME", true), 0);
        }
        ExpectSeeksWork(Path(open ? "open" : "closed"));
        EXPECT_TRUE(t.ReBuildIndexFile(true)); // no template table: the main table's index
    }
}

TEST_F(LQTableIndex, RebuildKeepsMachineCollationAfterAGeneralCreate) {
    // A general-collation create elsewhere in the process must not reach the binary ids.
    LxdPreferencesTable prefs;
    prefs.Init(Path("prefs"), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(prefs.CreateTable());

    table.Init(Path("ids"), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    table.Add(0x41, L"upper");
    table.Add(0x61, L"lower");
    EXPECT_TRUE(prefs.ReBuildIndexFile(false));
    ASSERT_TRUE(table.ReBuildIndexFile(false));
    for (DWORD id : {DWORD{0x41}, DWORD{0x61}}) {
        ASSERT_EQ(table.Table()->Find(id, "ID", true), 0) << id;
        DWORD found = 0;
        table.Table()->GetField("ID", found);
        EXPECT_EQ(found, id);
    }
}

TEST_F(LQTableIndex, RebuildKeepsGeneralCollationOfAPreferenceTable) {
    LxdPreferencesTable prefs;
    prefs.Init(Path("prefs"), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(prefs.CreateTable());
    {
        LxdPreferences store;
        ASSERT_TRUE(store.Init(Path("prefs")));
        ASSERT_TRUE(store.SetString(L"Width", L"300"));
    }
    ASSERT_TRUE(prefs.ReBuildIndexFile(false));
    prefs.CloseTable();
    LxdPreferences store;
    ASSERT_TRUE(store.Init(Path("prefs")));
    std::wstring value;
    EXPECT_TRUE(store.GetString(L"WIDTH", value));
    EXPECT_EQ(value, L"300");
}

TEST_F(LQTableIndex, FailedRebuildLeavesTheOldIndexInPlace) {
    struct Case {
        const char* name;
        bool readOnly; // the exclusive, writable open is refused
        bool badTag;   // the new index cannot be built
    };
    for (const Case& c : {Case{"read-only open", true, false}, Case{"index cannot be built", false, true}}) {
        SCOPED_TRACE(c.name);
        IdTable t;
        const std::wstring path = Path(c.name);
        t.Init(path, LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(t.CreateTable());
        t.Add(1, L"alpha");
        t.Add(2, L"beta");
        t.Add(3, L"gamma");
        t.CloseTable();
        CloseAllTablesFromPath(path);
        if (c.readOnly) {
            lxu::SetIsTableReadOnlyHook([](const std::wstring&) { return true; });
            lxu::SetMakeTableWritableHook([](const std::wstring&) { return false; });
        }
        t.badTag = c.badTag;
        EXPECT_FALSE(t.ReBuildIndexFile(false));
        EXPECT_FALSE(t.OptimizeTable());
        lxu::SetIsTableReadOnlyHook(nullptr);
        lxu::SetMakeTableWritableHook(nullptr);
        EXPECT_TRUE(fs::exists(dir.path() / (std::string(c.name) + ".cdx")));
        std::vector<std::string> leftovers;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().string().find(".tmp") != std::string::npos)
                leftovers.push_back(entry.path().string());
        EXPECT_TRUE(leftovers.empty());
        ExpectSeeksWork(path);
    }
}

TEST_F(LQTableIndex, AnOpenThatRaisesStillRestoresIndexOpening) {
    MakeFilled();
    table.CloseTable();
    CloseAllTablesFromPath(Path("ids"));
    fs::rename(dir.path() / "ids.dbf", dir.path() / "moved.dbf");
    EXPECT_THROW(table.ReBuildIndexFile(false), LxuException);
    fs::rename(dir.path() / "moved.dbf", dir.path() / "ids.dbf");
    ExpectSeeksWork(Path("ids")); // a later open still opens its index with the table
}

TEST_F(LQTableIndex, PackAndOptimizeKeepOpenStateAndRemoveMarkedRecords) {
    MakeFilled();
    ASSERT_EQ(table.Table()->DeleteRec(2), 0);
    EXPECT_TRUE(table.PackTable());
    EXPECT_EQ(table.Table()->NumRecs(), 2);
    EXPECT_TRUE(table.Table()->IsTableOpen());

    table.CloseTable();
    EXPECT_TRUE(table.OptimizeTable());
    EXPECT_FALSE(table.Table()->IsTableOpen());
    ASSERT_TRUE(table.OpenTable(false));
    EXPECT_EQ(table.Table()->NumRecs(), 2);
    EXPECT_EQ(table.Table()->Find(std::wstring(L"gamma"), "NAME", true), 0);
    EXPECT_NE(table.Table()->Find(std::wstring(L"beta"), "NAME", true), 0);
}

} // namespace
