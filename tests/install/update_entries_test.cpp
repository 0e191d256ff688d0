// The attribute and library-entry parts of an update packet: attribute rows written by their
// exact names, a packet's library entry taken only for the updated book and kept until the book's
// row is written, and the template name an update brings.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "book_fixture.h"
#include "install/UpdateBookEntries.h"
#include "install/UpdatePacketWork.h"
#include "LxdBookUpdater.h"
#include "LxdLibEntryTable.h"
#include "lxu/codepage.h"
#include "lxu/process.h"
#include "platform/util/src/tablefile_hooks.h"
#include "platform/xbase/src/cdx_write_hook.h"
#include "storage/LxdFieldNames.h"
#include "tests/install/updater_test_access.h"

using lxd::update::PacketWork;

namespace lxd::update {
// The row part of a packet's work, readable in a failure.
static void PrintTo(const PacketWork& work, std::ostream* out) {
    *out << "{name " << work.setRowName << " \"" << WstringToPChar(work.rowName) << "\", template "
         << work.setRowTemplate << " \"" << WstringToPChar(work.rowTemplate) << "\", brings \""
         << WstringToPChar(work.templateName) << "\"}";
}
} // namespace lxd::update


namespace {

namespace f = lxd::fld;
namespace fs = std::filesystem;

// A packet's work holding row changes only (and the template the packet brings).
PacketWork Work(bool setName, const std::wstring& name, bool setTemplate, const std::wstring& templ,
                const std::wstring& bringsTemplate = L"") {
    PacketWork work;
    work.setRowName = setName;
    work.rowName = name;
    work.setRowTemplate = setTemplate;
    work.rowTemplate = templ;
    work.templateName = bringsTemplate;
    return work;
}

using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

// A library row as the tests compare it: ID, NAME, TEMPNAME, ISBN, BOOKPATH.
using LibraryRow = std::tuple<DWORD, std::wstring, std::wstring, std::wstring, std::wstring>;

// The updater on a settled book: its folder and, when known, the ISBN its package named.
class EntriesUpdater : public LxdBookUpdater {
public:
    EntriesUpdater(LxdLibrary* library, const std::wstring& folder, const std::wstring& isbn)
        : LxdBookUpdater(library) {
        SetBookPathAndID(folder, 1);
        m_isbn = isbn;
    }
    std::wstring& TemplateName() { return m_templateName; }
    void Load(std::wstring* number) { LoadTemplateName(number); }
};

// The table the read-only hook stands for; every other table opens as it is.
std::wstring g_readOnlyTable;
bool IsTheReadOnlyTable(const std::wstring& path) {
    return path == g_readOnlyTable;
}
bool NeverWritable(const std::wstring&) {
    return false;
}

class UpdateEntriesTest : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"0-12", L"0-12", L"Classic", false});
        AddBook({2, L"0-99", L"0-99", L"Other", false});
        MakeEntry(Book() / "libentry", L"Book 1", L"Classic", L"0-12");
    }
    void TearDown() override {
        lxu::SetIsTableReadOnlyHook(nullptr);
        lxu::SetMakeTableWritableHook(nullptr);
        BookTest::TearDown();
    }

    fs::path Book() const { return BookFolder(L"0-12"); }
    std::wstring Library() const { return (DataFolder() / "library").wstring(); }
    std::wstring Path(const char* table) const { return (Book() / table).wstring(); }

    // A library-entry table with one record.
    void MakeEntry(const fs::path& path, const std::wstring& name, const std::wstring& templ,
                   const std::wstring& isbn) {
        {
            LxdLibEntryTable table;
            table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        auto table = libtest::OpenTable(path);
        ASSERT_TRUE(table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(f::NAME, name);
        table->SetField(f::TEMPNAME, templ);
        table->SetField(f::ISBN, isbn);
        ASSERT_EQ(0, table->Append());
    }
    // A NAME/VALUE table holding `rows` in that order.
    void MakeAttributes(const fs::path& path, const Rows& rows) {
        libtest::MakePrefsTable(path);
        auto table = libtest::OpenTable(path);
        ASSERT_TRUE(table);
        for (const auto& [name, value] : rows) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(f::NAME, name);
            table->SetField(f::VALUE, value);
            ASSERT_EQ(0, table->Append());
        }
    }
    // A NAME/VALUE table's rows in record order.
    Rows Attributes(const fs::path& path) {
        Rows rows;
        auto table = libtest::OpenTable(path);
        EXPECT_TRUE(table) << path;
        for (std::int32_t n = 1; table && n <= table->NumRecs(); ++n) {
            table->GotoRec(n);
            std::wstring name, value;
            table->GetField(f::NAME, name);
            table->GetField(f::VALUE, value);
            rows.emplace_back(name, value);
        }
        return rows;
    }
    std::vector<LibraryRow> LibraryRows() {
        std::vector<LibraryRow> rows;
        auto table = libtest::OpenTable(DataFolder() / "library");
        EXPECT_TRUE(table);
        for (std::int32_t n = 1; table && n <= table->NumRecs(); ++n) {
            table->GotoRec(n);
            LibraryRow row;
            table->GetField(f::ID, std::get<0>(row));
            table->GetField(f::NAME, std::get<1>(row));
            table->GetField(f::TEMPNAME, std::get<2>(row));
            table->GetField(f::ISBN, std::get<3>(row));
            table->GetField(f::BOOKPATH, std::get<4>(row));
            rows.push_back(row);
        }
        return rows;
    }
    // The library rows with book 1's NAME and TEMPNAME as given.
    std::vector<LibraryRow> WithFirstRow(const std::wstring& name, const std::wstring& templ) {
        return {{1, name, templ, L"0-12", L"0-12"}, {2, L"Book 2", L"Other", L"0-99", L"0-99"}};
    }
    // Opens `table` read-only from now on.
    void ReadOnly(const std::wstring& table) {
        CloseAllTablesFromPath(Root().wstring());
        g_readOnlyTable = table;
        lxu::SetIsTableReadOnlyHook(IsTheReadOnlyTable);
        lxu::SetMakeTableWritableHook(NeverWritable);
    }
};

TEST_F(UpdateEntriesTest, PacketAttributesSetOrAddRowsOfExactlyTheirName) {
    MakeAttributes(Book() / "attributes",
                   {{L"Author Sort", L"Doe, Jane"}, {L"Title", L"Old"}, {L"Publisher", L"P"}});
    MakeAttributes(Book() / "attributes1",
                   {{L"Author", L"Jane Doe"}, {L"Title", L"New"}, {L"Update Packet Created", L"12/28/2026"}});
    ASSERT_TRUE(lxd::update::ApplyAttributes(Path("attributes1"), Path("attributes")));
    // "Author" is a name of its own, not the first part of "Author Sort".
    EXPECT_EQ((Rows{{L"Author Sort", L"Doe, Jane"},
                    {L"Title", L"New"},
                    {L"Publisher", L"P"},
                    {L"Author", L"Jane Doe"},
                    {L"Update Packet Created", L"12/28/2026"}}),
              Attributes(Book() / "attributes"));

    // The longer name does not reach the shorter one either.
    MakeAttributes(Book() / "attributes2", {{L"Author Sort", L"Roe, R"}});
    ASSERT_TRUE(lxd::update::ApplyAttributes(Path("attributes2"), Path("attributes")));
    EXPECT_EQ(L"Roe, R", Attributes(Book() / "attributes")[0].second);
    EXPECT_EQ(L"Jane Doe", Attributes(Book() / "attributes")[3].second);
}

TEST_F(UpdateEntriesTest, AnEmptyPacketTableChangesNothing) {
    const Rows before{{L"Title", L"Old"}, {L"Update Version #", L"3"}};
    MakeAttributes(Book() / "attributes", before);
    MakeAttributes(Book() / "attributes1", {});
    EXPECT_TRUE(lxd::update::ApplyAttributes(Path("attributes1"), Path("attributes")));
    EXPECT_EQ(before, Attributes(Book() / "attributes"));
}

TEST_F(UpdateEntriesTest, AnAttributeThatCannotBeWrittenFailsThePart) {
    MakeAttributes(Book() / "attributes", {{L"Title", L"Old"}});
    MakeAttributes(Book() / "attributes1", {{L"Title", L"New"}});
    MakeAttributes(Book() / "attributes2", {{L"Author", L"A"}});
    // A table that is missing cannot take the rows either.
    EXPECT_FALSE(lxd::update::ApplyAttributes(Path("attributes1"), Path("nothing")));
    EXPECT_FALSE(lxd::update::ApplyAttributes(Path("nothing1"), Path("attributes")));
    ReadOnly(Path("attributes"));
    EXPECT_FALSE(lxd::update::ApplyAttributes(Path("attributes1"), Path("attributes"))) << "a rewrite";
    EXPECT_FALSE(lxd::update::ApplyAttributes(Path("attributes2"), Path("attributes"))) << "an append";
    CloseAllTablesFromPath(Root().wstring());
    lxu::SetIsTableReadOnlyHook(nullptr);
    EXPECT_EQ((Rows{{L"Title", L"Old"}}), Attributes(Book() / "attributes"));
}

// What UpdateLibrary takes from a packet's library entry, and what it refuses before anything is
// collected: the library table is never written by it.
TEST_F(UpdateEntriesTest, APacketEntryIsTakenOnlyForTheUpdatedBook) {
    struct Case {
        const char* what;
        std::wstring name, templ, isbn; // the packet's entry
        std::wstring packageIsbn;       // the ISBN the package named ("": the book folder's own)
        bool taken;
        PacketWork work;
        std::wstring templateName;
    };
    const PacketWork untouched = Work(true, L"earlier", false, L"", L"Earlier");
    const Case cases[] = {
        {"new title and template, the ISBN shorter than the field", L"Book One", L"Modern", L"0-12", L"0-12",
         true, Work(true, L"Book One", true, L"Modern", L"Earlier"), L"Modern"},
        {"empty NAME and TEMPNAME leave the row", L"", L"", L"0-12", L"0-12", true,
         Work(false, L"", false, L"", L"Earlier"), L"Prev"},
        {"the ISBN of the book folder's own entry", L"Book One", L"", L"0-12", L"", true,
         Work(true, L"Book One", false, L"", L"Earlier"), L"Prev"},
        {"another book's ISBN", L"Renamed", L"Modern", L"0-99", L"0-12", false, untouched, L"Prev"},
        {"another book's ISBN, the folder's own entry", L"Renamed", L"", L"0-99", L"", false, untouched,
         L"Prev"},
        {"an ISBN not in the library", L"Renamed", L"", L"0-77", L"0-77", false, untouched, L"Prev"},
        {"an ISBN that differs in letter case", L"Renamed", L"", L"x-12", L"X-12", false, untouched, L"Prev"},
        {"a template name that is no folder name", L"Renamed", L"../x", L"0-12", L"0-12", false, untouched,
         L"Prev"},
        {"an empty ISBN", L"Renamed", L"", L"", L"", false, untouched, L"Prev"},
    };
    const auto rows = LibraryRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEntry(Book() / "libentry1", c.name, c.templ, c.isbn);
        if (c.packageIsbn.empty() && c.isbn.empty()) MakeEntry(Book() / "libentry", L"Book 1", L"", L"");
        EntriesUpdater updater(library_.get(), L"0-12", c.packageIsbn);
        updater.TemplateName() = L"Prev";
        PacketWork work = untouched;
        EXPECT_EQ(c.taken, LxdBookUpdaterTestAccess::EntriesUpdateLibrary(updater, Path("libentry1"),
                                                                          Library(), work));
        EXPECT_EQ(c.work, work);
        EXPECT_EQ(c.templateName, updater.TemplateName());
        EXPECT_EQ(rows, LibraryRows());
        MakeEntry(Book() / "libentry", L"Book 1", L"Classic", L"0-12");
    }
}

TEST_F(UpdateEntriesTest, TheBookRowTakesWhatThePacketBrought) {
    const std::wstring library = Library();
    struct Case {
        const char* what;
        PacketWork work;
        std::wstring isbn;
        bool written;
        std::vector<LibraryRow> after;
    };
    const Case cases[] = {
        {"nothing to write", PacketWork{}, L"0-12", true, WithFirstRow(L"Book 1", L"Classic")},
        {"the name only", Work(true, L"Book One", false, L""), L"0-12", true,
         WithFirstRow(L"Book One", L"Classic")},
        {"both", Work(true, L"Book Two", true, L"Modern"), L"0-12", true,
         WithFirstRow(L"Book Two", L"Modern")},
        {"the same again", Work(true, L"Book Two", true, L"Modern"), L"0-12", true,
         WithFirstRow(L"Book Two", L"Modern")},
        {"an ISBN without a row", Work(true, L"Renamed", true, L"X"), L"0-77", false,
         WithFirstRow(L"Book Two", L"Modern")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.written, lxd::update::WriteBookRow(library, c.isbn, c.work));
        EXPECT_EQ(c.after, LibraryRows());
    }
    // The renamed row is still found by its tags.
    auto table = libtest::OpenTable(DataFolder() / "library");
    std::wstring key = L"BOOK TWO";
    ASSERT_TRUE(table->PadField(f::NAME, key));
    EXPECT_EQ(0, table->Find(key, lxd::tag::NAME, true));
    table.reset();

    ReadOnly(library);
    EXPECT_FALSE(lxd::update::WriteBookRow(library, L"0-12", Work(true, L"Book Three", false, L"")));
    CloseAllTablesFromPath(Root().wstring());
    lxu::SetIsTableReadOnlyHook(nullptr);
    EXPECT_EQ(WithFirstRow(L"Book Two", L"Modern"), LibraryRows());
}

// A writer killed at every write of the library table's index leaves the row as it was or as it
// is meant to be, the table's tags exact; writing it again finishes it.
TEST_F(UpdateEntriesTest, ARowWriteKilledAnywhereIsFinishedByTheNextOne) {
    const std::wstring library = Library();
    const PacketWork work = Work(true, L"Renamed Book", true, L"Modern");
    const auto before = WithFirstRow(L"Book 1", L"Classic"), after = WithFirstRow(L"Renamed Book", L"Modern");
    bool completed = false;
    int killed = 0;
    for (std::uint64_t kill = 1; !completed && kill < 200; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(lxd::update::WriteBookRow(library, L"0-12", Work(true, L"Book 1", true, L"Classic")));
        ASSERT_EQ(before, LibraryRows());
        // The child opens the table afresh, never a handle it shares with this process.
        CloseAllTablesFromPath(Root().wstring());
        static std::uint64_t killAt;
        killAt = kill;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            xbase_internal::cdx::SetWriteHook([](std::uint64_t write) {
                if (write == killAt) raise(SIGKILL);
                return true;
            });
            _exit(lxd::update::WriteBookRow(library, L"0-12", work) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        completed = WIFEXITED(status);
        if (!completed) ++killed;
        if (completed) {
            ASSERT_EQ(0, WEXITSTATUS(status));
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        const auto rows = LibraryRows();
        EXPECT_TRUE(rows == before || rows == after) << "a torn row";
        auto table = libtest::OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        for (const auto& [id, name, templ, isbn, path] : rows) {
            std::wstring nameKey = WstrToUpper(name), isbnKey = isbn;
            table->PadField(f::NAME, nameKey);
            table->PadField(f::ISBN, isbnKey);
            EXPECT_EQ(0, table->Find(nameKey, lxd::tag::NAME, true)) << "NAME tag";
            EXPECT_EQ(0, table->Find(isbnKey, lxd::tag::ISBN, true)) << "ISBN tag";
            EXPECT_EQ(0, table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true)) << "ID tag";
        }
        table.reset();
        EXPECT_TRUE(lxd::update::WriteBookRow(library, L"0-12", work));
        EXPECT_EQ(after, LibraryRows());
    }
    EXPECT_TRUE(completed) << "the write was never let through";
    EXPECT_GT(killed, 0) << "no write of the index was reached";
}

// The template name of packet n: the packet entry's TEMPNAME, else the template of the row of the
// book folder's own ISBN; a name that is not one folder name is not taken.
TEST_F(UpdateEntriesTest, TheTemplateNameComesFromThePacketElseFromTheBooksRow) {
    struct Case {
        const char* what;
        std::optional<std::wstring> packetTemplate; // the TEMPNAME of "libentry1", none: no table
        bool ownEntry;                              // the book folder has its own "libentry"
        std::wstring rowTemplate;
        std::wstring expected;
    };
    const Case cases[] = {
        {"from the packet", L"Modern", true, L"Classic", L"Modern"},
        {"an empty packet TEMPNAME", L"", true, L"Classic", L"Classic"},
        {"no packet entry", std::nullopt, true, L"Classic", L"Classic"},
        {"an unsafe packet TEMPNAME", L"../x", true, L"Classic", L"Classic"},
        {"an unsafe row TEMPNAME", std::nullopt, true, L"a/b", L"Prev"},
        {"no own entry", std::nullopt, false, L"Classic", L"Prev"},
        {"the packet entry without an own entry", L"Modern", false, L"Classic", L"Modern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllTablesFromPath(Root().wstring());
        for (const char* table : {"libentry1", "libentry"})
            for (const char* ext : {".dbf", ".cdx", ".fpt"})
                fs::remove(Book() / (std::string(table) + ext));
        if (c.packetTemplate) MakeEntry(Book() / "libentry1", L"Book", *c.packetTemplate, L"0-12");
        if (c.ownEntry) MakeEntry(Book() / "libentry", L"Book 1", L"", L"0-12");
        ASSERT_TRUE(lxd::update::WriteBookRow(Library(), L"0-12", Work(false, L"", true, c.rowTemplate)));
        EntriesUpdater updater(library_.get(), L"0-12", L"0-12");
        updater.TemplateName() = L"Prev";
        std::wstring number = L"1";
        updater.Load(&number);
        EXPECT_EQ(c.expected, updater.TemplateName());
        // Without a packet number only the book's row counts.
        updater.TemplateName() = L"Prev";
        updater.Load(nullptr);
        const bool rowCounts = c.ownEntry && c.rowTemplate != L"a/b";
        EXPECT_EQ(rowCounts ? c.rowTemplate : L"Prev", updater.TemplateName());
    }
}

} // namespace
