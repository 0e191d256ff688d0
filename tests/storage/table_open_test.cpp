// Opening tables: the open attempts and read-only fallback, parking in the registry of open
// tables and taking parked handles, and the registry's own rules.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "LxdDatabaseObject.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "table_fixture.h"

using namespace tabletest;
namespace fs = std::filesystem;

namespace {

const std::vector<FieldDecl> kFields = {{"NAME", 'C', 10}};

void MakeTable(const std::wstring& path, const wchar_t* name) {
    auto table = CreateTable(path, kFields);
    Append(*table, [name](LxdTable& t) { t.SetField("NAME", std::wstring(name)); });
    table->CloseFile();
    CloseAllTablesFromPath(path);
}

std::wstring FirstName(LxdTable& table) {
    std::wstring name;
    EXPECT_EQ(0, table.GotoFirstRec(nullptr));
    EXPECT_EQ(0, table.GetField("NAME", name));
    return name;
}

bool Yes(const std::wstring&) { return true; }
bool No(const std::wstring&) { return false; }

// Installs the utility's read-only checks for the test's length.
class ReadOnlyHooks {
public:
    ReadOnlyHooks(lxu::TableFileHook readOnly, lxu::TableFileHook makeWritable)
        : readOnly_(lxu::SetIsTableReadOnlyHook(readOnly)), makeWritable_(lxu::SetMakeTableWritableHook(makeWritable)) {}
    ~ReadOnlyHooks() {
        lxu::SetIsTableReadOnlyHook(readOnly_);
        lxu::SetMakeTableWritableHook(makeWritable_);
    }

private:
    lxu::TableFileHook readOnly_, makeWritable_;
};

class TableOpen : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.Path(L"Library");
        MakeTable(path, L"first");
    }
    TableFolder folder;
    std::wstring path;
};

TEST_F(TableOpen, MissingFileRaisesType9CarryingItsOwnCopyOfThePath) {
    auto table = NewTable();
    const std::wstring expected = folder.Path(L"missing");
    try {
        table->InitFile(folder.Path(L"missing"), false, false, false, true); // a temporary path
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
        EXPECT_EQ(expected, e.GetText());
    }
    EXPECT_FALSE(table->IsTableOpen());
    EXPECT_EQ(-1, table->GotoFirstRec(nullptr));
}

TEST_F(TableOpen, ReadOnlyFilesOpenReadOnlyUnlessTheyCanBeMadeWritable) {
    {
        ReadOnlyHooks hooks(Yes, No);
        auto table = OpenTable(path);
        ASSERT_TRUE(table->IsTableOpen());
        EXPECT_EQ(L"first", FirstName(*table));
        EXPECT_EQ(-1, table->DeleteRec(-1));
        EXPECT_EQ(-1, table->DeleteRec(1));
        EXPECT_EQ(-1, table->WriteRec());
        EXPECT_EQ(-1, table->FlushFile());
        table->CloseFile();
        CloseAllTablesFromPath(path);
    }
    {
        ReadOnlyHooks hooks(Yes, Yes);
        auto table = OpenTable(path);
        EXPECT_EQ(0, table->FlushFile());
    }
}

TEST_F(TableOpen, SharedCloseParksAndTheNextOpenInAnyLetterCaseTakesIt) {
    auto first = OpenTable(path);
    ASSERT_EQ(0, first->CloseFile());
    EXPECT_FALSE(first->IsTableOpen());
    EXPECT_EQ(1, ParkedUnder(path));

    auto second = OpenTable(folder.Path(L"LIBRARY"));
    EXPECT_EQ(0, ParkedUnder(path));
    EXPECT_EQ(L"first", FirstName(*second));
    std::wstring name = L"unchanged";
    second->GetFileName(name);
    EXPECT_EQ(L"library", name);
    EXPECT_EQ(0, second->DeleteRec(1)); // a writable handle came back writable

    second.reset(); // packs, then parks
    EXPECT_EQ(1, ParkedUnder(path));
    std::wstring none = L"x";
    first->GetFileName(none);
    EXPECT_EQ(L"", none);
}

TEST_F(TableOpen, AnExclusiveOpenClosesAParkedCopyAndTakesNoParkedHandle) {
    OpenTable(path)->CloseFile();
    ASSERT_EQ(1, ParkedUnder(path));
    auto exclusive = OpenTable(path, false);
    EXPECT_EQ(0, ParkedUnder(path));
    EXPECT_EQ(0, exclusive->DeleteRec(1));
    // The file is really held exclusively: another object cannot open it at all.
    auto other = NewTable();
    EXPECT_THROW(other->InitFile(path, false, false, false, true), LxuException);
    // An exclusive table is closed, never parked.
    ASSERT_EQ(0, exclusive->CloseFile());
    EXPECT_EQ(0, ParkedUnder(path));
}

TEST_F(TableOpen, AHandleParkedReadOnlyComesBackReadOnly) {
    {
        ReadOnlyHooks hooks(Yes, No);
        OpenTable(path)->CloseFile();
    }
    ASSERT_EQ(1, ParkedUnder(path));
    auto table = OpenTable(path);
    EXPECT_EQ(0, ParkedUnder(path));
    EXPECT_EQ(-1, table->DeleteRec(1));
    EXPECT_EQ(-1, table->FlushFile());
}

TEST_F(TableOpen, ASecondInitFileGivesUpTheFirstFile) {
    const std::wstring other = folder.Path(L"other");
    MakeTable(other, L"second");
    auto table = OpenTable(path, false);
    ASSERT_EQ(0, table->InitFile(other, false, false, false, true));
    EXPECT_EQ(L"second", FirstName(*table));
    auto exclusive = NewTable();
    EXPECT_EQ(0, exclusive->InitFile(path, false, false, false, false)); // throws while the first is held
}

TEST_F(TableOpen, InsideTheBookCompilerNothingIsParked) {
    SetFromBookCompiler(true);
    {
        auto table = OpenTable(path);
        EXPECT_EQ(0, table->CloseFile());
        EXPECT_EQ(0, ParkedUnder(path));
        ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
    }
    EXPECT_EQ(0, ParkedUnder(path));
    // Without a registry, tables of the book compiler make none.
    ASSERT_TRUE(LxdDatabaseObject().DestroyDatabaseObject());
    OpenTable(path)->CloseFile();
    EXPECT_EQ(nullptr, GetTableManager());
    SetFromBookCompiler(false);
}

TEST_F(TableOpen, AParkedHandleOfReplacedFilesIsNotServedAgain) {
    OpenTable(path)->CloseFile();
    ASSERT_EQ(1, ParkedUnder(path));
    // Another table is moved over the files behind the registry's back (new inodes).
    const std::wstring fresh = folder.Path(L"fresh");
    MakeTable(fresh, L"replaced");
    fs::rename(folder.Os("fresh.dbf"), folder.Os("Library.dbf"));
    auto table = OpenTable(path);
    EXPECT_EQ(L"replaced", FirstName(*table));
    EXPECT_EQ(0, ParkedUnder(path));
}

TEST_F(TableOpen, ClosingByPathPrefixEmptiesSlotsThatParkingReuses) {
    const std::wstring lib = folder.Path(L"lib"), lib2 = folder.Path(L"lib2"), other = folder.Path(L"zz");
    fs::create_directory(folder.Os("lib"));
    fs::create_directory(folder.Os("lib2"));
    fs::create_directory(folder.Os("zz"));
    for (const std::wstring& dir : {lib, lib2, other}) MakeTable(dir + L"/t", L"x");
    for (const std::wstring& dir : {lib, lib2, other}) OpenTable(dir + L"/t")->CloseFile();
    LxdTableManager* registry = Registry();
    ASSERT_NE(nullptr, registry);
    const short count = registry->GetCount();

    registry->CloseTablesFromPath(static_cast<const char*>(nullptr));
    EXPECT_EQ(3, ParkedUnder(folder.Folder()));
    // A plain text prefix: the sibling folder "lib2" goes too.
    registry->CloseTablesFromPath(WstrToUpper(lib));
    EXPECT_EQ(0, ParkedUnder(lib));
    EXPECT_EQ(1, ParkedUnder(other));
    EXPECT_EQ(count, registry->GetCount());

    short firstEmpty = 0;
    while (firstEmpty < count && registry->GetSlotPath(firstEmpty)) ++firstEmpty;
    ASSERT_LT(firstEmpty, count);
    OpenTable(lib + L"/t")->CloseFile();
    ASSERT_NE(nullptr, registry->GetSlotPath(firstEmpty));
    EXPECT_EQ(WstrToLower(lib + L"/t"), *registry->GetSlotPath(firstEmpty));
    EXPECT_EQ(count, registry->GetCount());
}

TEST_F(TableOpen, TheRegistryKeepsOnlyTheNewestParkedFilesBeyondItsLimit) {
    LxdTableManager* registry = Registry();
    ASSERT_NE(nullptr, registry);
    const short limit = registry->GetLimit();
    CloseAllTablesFromPath(L"");
    registry->SetLimit(2);
    const std::wstring names[] = {folder.Path(L"a"), folder.Path(L"b"), folder.Path(L"c")};
    for (const std::wstring& n : names) {
        MakeTable(n, L"x");
        OpenTable(n)->CloseFile();
    }
    EXPECT_EQ(0, ParkedUnder(names[0]));
    EXPECT_EQ(1, ParkedUnder(names[1]));
    EXPECT_EQ(1, ParkedUnder(names[2]));
    registry->SetLimit(limit);
}

TEST_F(TableOpen, AProcessEndsCleanlyWithParkedTablesAndTheirChangesKept) {
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        auto table = NewTable();
        bool ok = table->InitFile(path, false, false, false, true) == 0 && table->GotoRec(1) == 0 &&
                  table->SetField("NAME", std::wstring(L"at exit")) == 0 && table->CloseFile() == 0 &&
                  ParkedUnder(path) == 1;
        table.reset();
        std::exit(ok ? 0 : 1); // runs the exit hooks, unlike _exit
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    auto table = OpenTable(path);
    EXPECT_EQ(L"at exit", FirstName(*table));
}

} // namespace
