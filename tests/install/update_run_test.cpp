// The packet loop of the book updater over an installed book: packets applied in order from the
// book's update version, each one whole. A packet that fails, of whatever part, leaves the book
// exactly as before it and its entries gone, and the next good packet still applies; a packet
// archive whose entries are not all of one packet's changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "install/UpdateStepHook.h"
#include "library_fixture.h"
#include "updater_test_access.h"
#include "tests/platform/archive/raw_zip.h"
#include "update_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace updatetest;
using lxd::update::UpdateStep;

// The versions the attributes held each time a packet's version was written.
std::vector<std::wstring> g_versions;
fs::path g_book;
void RecordVersion(UpdateStep step, std::int32_t) {
    if (step != UpdateStep::AfterVersion) return;
    LxdPreferences store;
    std::wstring value;
    if (store.Init((g_book / "attributes").wstring())) store.GetString(L"Update Version #", value);
    g_versions.push_back(value);
}

// Progress contexts a run reported; a cancel at the given context's second report.
std::vector<int> g_contexts;
int g_cancelAt = -1;
int g_seen = 0;
// Made by a step hook: from then on every table refuses to be written.
libtest::ReadOnlyTables* g_readOnly = nullptr;

bool Record(DWORD, DWORD, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    g_contexts.push_back(static_cast<int>(context));
    return !(static_cast<int>(context) == g_cancelAt && ++g_seen == 2);
}

class UpdateRun : public UpdateRunTest {
protected:
    void SetUp() override {
        UpdateRunTest::SetUp();
        g_versions.clear();
        g_contexts.clear();
        g_cancelAt = -1;
        g_seen = 0;
        g_book = BookDir();
        previous_ = lxd::update::SetUpdateStepHook(RecordVersion);
    }
    void TearDown() override {
        lxd::update::SetUpdateStepHook(previous_);
        UpdateRunTest::TearDown();
    }
    bool Indexed() const {
        for (int context : g_contexts)
            if (context == 9) return true;
        return false;
    }
    lxd::update::UpdateStepHook previous_ = nullptr;
};

TEST_F(UpdateRun, PacketsApplyInOrderFromTheVersionAndStopAtTheFirstMissingNumber) {
    SetVersion(L"4");
    WritePacketAttributes(L"5", {{L"Publisher", L"Five"}});
    WritePacketAttributes(L"6", {{L"Publisher", L"Six"}, {L"Edition", L"6th"}});
    WritePacketAttributes(L"8", {{L"Publisher", L"Eight"}});

    EXPECT_TRUE(Updater()->Go(Record));

    EXPECT_EQ((std::vector<std::wstring>{L"5", L"6"}), g_versions) << "5 recorded before 6 was looked at";
    EXPECT_EQ(L"6", Version());
    EXPECT_EQ(L"Six", Attribute(L"Publisher"));
    EXPECT_EQ(L"6th", Attribute(L"Edition"));
    EXPECT_TRUE(fs::exists(BookDir() / "attributes8.dbf")) << "8 is not looked at without 7";
    EXPECT_FALSE(fs::exists(BookDir() / "attributes5.dbf"));
    EXPECT_FALSE(fs::exists(BookDir() / "attributes6.dbf"));
    EXPECT_TRUE(Indexed());
    EXPECT_EQ(0, BookRow().status) << "the book's status is back";
    EXPECT_TRUE(fs::exists(BookDir() / "libentry.dbf")) << "the book's own library entry stays";
}

// Runs that find no packet: nothing is recorded, indexed or reloaded, and a lone "viewdata" + n
// is no packet but is cleaned away.
TEST_F(UpdateRun, NoPacketLeavesTheBookAsItWas) {
    struct Case {
        const char* what;
        bool loneViewdata;
    };
    for (const Case c : {Case{"nothing present", false}, Case{"only viewdata1", true}}) {
        SCOPED_TRACE(c.what);
        g_contexts.clear();
        if (c.loneViewdata) arttest::WriteViewdata(BookDir() / "viewdata1", {{2, "<P>new", 8, 3}});
        const std::wstring version = Version();
        EXPECT_TRUE(Updater()->Go(Record));
        EXPECT_EQ(version, Version());
        EXPECT_TRUE(g_versions.empty());
        EXPECT_FALSE(Indexed());
        EXPECT_FALSE(fs::exists(BookDir() / "viewdata1.dbf"));
        EXPECT_EQ(std::vector<std::string>{}, Leftovers("1"));
    }
}

TEST_F(UpdateRun, AFontsOnlyPacketInstallsItsFontAndAdvancesTheVersion) {
    WritePacketFonts(L"1");
    EXPECT_TRUE(Updater()->Go(nullptr));
    EXPECT_EQ(L"1", Version());
    EXPECT_TRUE(fs::exists(Root() / "xdg-data" / "fonts" / "lxd" / kFont.filename()));
    EXPECT_FALSE(fs::exists(BookDir() / "Fonts1"));
}

// Without a compiler of its own the run cannot open the book: nothing is done at all.
TEST_F(UpdateRun, GoWithoutItsOwnCompilerDoesNothing) {
    WritePacketAttributes(L"1", {{L"Publisher", L"One"}});
    const BookState before = State();
    EXPECT_FALSE(Updater(UPD_DEFAULT & ~(UPD_UNPACK_PACKET | UPD_OWN_COMPILER))->Go(nullptr));
    EXPECT_EQ(before, State());
}

// A compiler that opened no book gives the run no book: the run does not start.
TEST_F(UpdateRun, AStartWithoutABookFails) {
    WritePacketAttributes(L"1", {{L"Publisher", L"One"}});
    const BookState before = State();
    LxdBookCompiler compiler;
    auto updater = Updater(UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER | UPD_QUERY_TABLES);
    EXPECT_FALSE(LxdBookUpdaterTestAccess::Start(*updater, compiler));
    updater.reset();
    EXPECT_EQ(before, State());
    EXPECT_FALSE(fs::exists(BookDir() / "Update" / "journal"));
}

// Each packet fails in another part; each leaves the book exactly as it was, its entries gone,
// and the good packet written after it then applies.
TEST_F(UpdateRun, AFailedPacketLeavesTheBookAsBeforeAndTheNextGoodOneApplies) {
    AddBook({2, L"B2", L"222", L"Classic"});
    struct Failing {
        const char* what;
        int kind;
    };
    for (const Failing f : {Failing{"ISBN not in the library", 0}, Failing{"another book's ISBN", 1},
                            Failing{"cancelled in a tree pass", 2}, Failing{"an attribute write fails", 3}}) {
        SCOPED_TRACE(f.what);
        const BookState before = State();
        WritePacketTree(L"1", {{2, L"Alpha new", "<P>apples and quinces"}}, {3});
        WritePacketAttributes(L"1", {{L"Publisher", L"One"}});
        WritePacketEntry(L"1", f.kind == 0 ? L"NOPE" : f.kind == 1 ? L"222" : L"X1", L"New title");

        g_cancelAt = f.kind == 2 ? 0 : -1;
        g_seen = 0;
        if (f.kind == 3) {
            lxd::update::SetUpdateStepHook([](UpdateStep step, std::int32_t detail) {
                // Once the tree is applied, the attribute write is refused.
                if (step == UpdateStep::InTreePass && detail == 4 && !g_readOnly) g_readOnly = new libtest::ReadOnlyTables;
                if (step == UpdateStep::InRollback && detail == 1) {
                    delete g_readOnly;
                    g_readOnly = nullptr;
                }
            });
        }
        EXPECT_FALSE(Updater()->Go(Record));
        lxd::update::SetUpdateStepHook(RecordVersion);
        delete g_readOnly;
        g_readOnly = nullptr;

        const BookState after = State();
        EXPECT_EQ(before, after) << Differences(before, after);
        EXPECT_EQ(std::vector<std::string>{}, Leftovers("1"));
        EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("pears"));
        EXPECT_EQ(std::vector<std::uint32_t>{}, Found("quinces"));
        EXPECT_EQ(std::vector<std::uint32_t>{3}, Found("plums"));
        EXPECT_EQ((std::vector<DWORD>{3, 2}), BriefcaseArticles()) << "the references to articles that stay";
    }

    WritePacketTree(L"1", {{2, L"Alpha new", "<P>apples and quinces"}}, {3});
    WritePacketAttributes(L"1", {{L"Publisher", L"One"}});
    WritePacketEntry(L"1", L"X1", L"New title");
    g_cancelAt = -1;
    EXPECT_TRUE(Updater()->Go(nullptr));
    EXPECT_EQ(L"1", Version());
    EXPECT_EQ(L"One", Attribute(L"Publisher"));
    EXPECT_EQ(L"New title", BookRow().name);
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("quinces"));
    EXPECT_EQ(std::vector<std::uint32_t>{}, Found("pears"));
    EXPECT_EQ(std::vector<std::uint32_t>{}, Found("plums"));
    EXPECT_EQ((std::vector<DWORD>{2}), BriefcaseArticles()) << "the deleted article's reference went";
    EXPECT_EQ(std::vector<std::string>{}, Leftovers("1"));
}

// A packet archive whose entries are not all entries of one packet enters nothing into the book.
TEST_F(UpdateRun, AnArchiveWithEntriesOfNoPacketChangesNothing) {
    for (const char* stray : {"viewdata.dbf", "attributes.dbf", "tree2.dbf", "../x"}) {
        SCOPED_TRACE(stray);
        const fs::path archive = Root() / "X1-U1.lqu";
        lxdtest::WriteBytes(archive.string(), lxdtest::RawZip({{"tree1.dbf", "not a table"}, {stray, "stray"}}));
        const BookState before = State();

        auto updater = Updater(UPD_DEFAULT);
        std::wstring path = archive.wstring();
        updater->Init(&path);
        EXPECT_FALSE(updater->Go(nullptr));
        updater.reset(); // it holds the library table while it lives
        EXPECT_EQ(before, State()) << Differences(before, State());
        EXPECT_FALSE(fs::exists(BookDir() / "x"));
        EXPECT_FALSE(fs::exists(BookDir() / "Update" / "x"));
    }
}

} // namespace
