// A packet archive is extracted into staging, checked there, and only its own entries enter the
// book folder: every other name, a path that climbs out, a link, or entries of two packets leave
// the book as it was. A move cut short is taken back.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "book_steps_fixture.h"
#include "install/UpdatePacketStaging.h"
#include "install/UpdateStepHook.h"
#include "lxu/files.h"
#include "tests/platform/archive/raw_zip.h"

namespace {

using namespace steptest;
using lxd::update::IsPacketEntry;

TEST(PacketEntries, NamesOfOnePacketOnly) {
    // Twenty characters is the longest template name accepted: this string plus "1" passes in the
    // table below, while the same with one more "t" is refused even though name, template and
    // number agree.
    const std::wstring twenty(20, L't');
    // Whether the entry is a folder counts as much as its name: "tree1.dbf" passes as a file and
    // fails as a folder, "Fonts1" the other way round. The number must match whole, so
    // "tree12.dbf" belongs to packet 12 and not to packet 1, and it must lie in 1 to 65535 with no
    // leading zero. A media folder needs exactly four hex digits before "-U", in either case.
    const struct {
        std::wstring name;
        bool folder;
        const wchar_t* number;
        std::wstring templateName;
        bool entry;
    } cases[] = {
        {L"tree1.dbf", false, L"1", L"", true},
        {L"TREE1.CDX", false, L"1", L"", true},
        {L"tree1.fpt", false, L"1", L"", true},
        {L"tree1", false, L"1", L"", true},
        {L"viewdata1.dbf", false, L"1", L"", true},
        {L"attributes1.dbf", false, L"1", L"", true},
        {L"libentry1.dbf", false, L"1", L"", true},
        {L"tree12.dbf", false, L"12", L"", true},
        {L"libentry.dbf", false, L"1", L"", false},
        {L"viewdata.dbf", false, L"1", L"", false},
        {L"attributes.dbf", false, L"1", L"", false},
        {L"tree.cdx", false, L"1", L"", false},
        {L"tree2.dbf", false, L"1", L"", false},
        {L"tree12.dbf", false, L"1", L"", false},
        {L"tree1.exe", false, L"1", L"", false},
        {L"tree1.dbf", true, L"1", L"", false},
        {L"tree01.dbf", false, L"01", L"", false},
        {L"tree0.dbf", false, L"0", L"", false},
        {L"tree65536.dbf", false, L"65536", L"", false},
        {L"tree65535.dbf", false, L"65535", L"", true},
        {L"Fonts1", true, L"1", L"", true},
        {L"fonts1", true, L"1", L"", true},
        {L"Fonts1", false, L"1", L"", false},
        {L"Fonts", true, L"1", L"", false},
        {L"data0001-U1", true, L"1", L"", true},
        {L"data00aF-u1", true, L"1", L"", true},
        {L"data0001-U1", false, L"1", L"", false},
        {L"data0001-U2", true, L"1", L"", false},
        {L"data001-U1", true, L"1", L"", false},
        {L"data000G-U1", true, L"1", L"", false},
        {L"data0001", true, L"1", L"", false},
        {L"Classic1", true, L"1", L"Classic", true},
        {L"Classic1", true, L"1", L"", false},
        {L"Classic2", true, L"1", L"Classic", false},
        {L"Classic1", false, L"1", L"Classic", false},
        {twenty + L"1", true, L"1", twenty, true},
        {twenty + L"t1", true, L"1", twenty + L"t", false},
        {L"data0001", true, L"1", L"data000", false}, // would stand for the book's media folder
        {L"../x1", true, L"1", L"../x", false},
        {L"a/b1", true, L"1", L"a/b", false},
        {L"../x", false, L"1", L"", false},
        {L"/tmp/tree1.dbf", false, L"1", L"", false},
        {L"", false, L"1", L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPacketEntry(c.name, c.folder, c.number, c.templateName), c.entry)
            << fs::path(c.name).string() << (c.folder ? "/" : "") << " of "
            << std::string(c.number, c.number + wcslen(c.number));
}

// Stays 0 in the test process. Only a forked child sets it, in its own copy of memory, so the
// parent's later calls run to their end.
int g_killAtStage = 0;

// SIGKILL cannot be caught, so no destructor or cleanup code runs and the disk is left just as the
// step had it. The detail counts the staging steps: 1 after the extraction, then one more for each
// entry moved in.
void KillAtStage(lxd::update::UpdateStep step, std::int32_t detail) {
    if (step == lxd::update::UpdateStep::Staging && detail == g_killAtStage) raise(SIGKILL);
}

class PacketStagingTest : public BookStepsTest {
protected:
    // The snapshot is taken with the book's tables closed and before a test adds anything, so
    // before_ holds neither an "Update" folder nor a packet entry. Tests drop "Update" from a
    // later tree before comparing the two.
    void SetUp() override {
        BookStepsTest::SetUp();
        Install();
        CloseAllTablesFromPath(Installed().wstring());
        before_ = Tree(Installed());
    }

    fs::path Update() const { return Installed() / "Update"; }
    // Lies outside the book folder, so writing an archive does not show up when the book's tree is
    // compared with before_.
    fs::path PacketArchive() const { return Root() / "download" / "0123456789-U1.lqu"; }

    // Packet 1 in a folder of its own, its tables copied from the installed book's by the table
    // layer and numbered, with fonts, a media folder, the template folder and both libentries.
    void MakePacket(const fs::path& folder) {
        // Each table is copied under its own name and then renamed with the packet number.
        // Renaming "libentry" to "libentry1" also frees the plain name for the second copy made
        // after the loop.
        fs::create_directories(folder);
        const std::wstring book = Installed().wstring(), packet = folder.wstring();
        for (const wchar_t* table : {L"tree", L"viewdata", L"libentry"}) {
            ASSERT_TRUE(CopyTable(table, book, packet));
            ASSERT_TRUE(RenameFiles(packet + L"/" + table, packet + L"/" + table + L"1"));
        }
        ASSERT_TRUE(CopyTable(L"libentry", book, packet));
        libtest::WriteFile(folder / "Fonts1" / "b.ttf", "new font");
        libtest::WriteFile(folder / "data0001-U1" / "0000002A.jpg", "picture");
        libtest::WriteFile(folder / "T1" / "query.txt", "template");
        LxdCompress compressor;
        std::wstring archive = PacketArchive().wstring();
        ASSERT_TRUE(compressor.CompressDir(packet, archive));
    }

    // Writes the entries with the names and modes given, which allows paths such as "../x" that
    // packing a real folder would not produce.
    void WriteArchive(const std::vector<lxdtest::RawZipEntry>& entries) {
        fs::create_directories(PacketArchive().parent_path());
        lxdtest::WriteBytes(PacketArchive().string(), lxdtest::RawZip(entries));
    }

    // Stages the archive and moves packet 1 in with the template "T"; false at the first refusal.
    bool Stage(std::vector<std::wstring>& moved) {
        // A refusal returns without clearing the staging folder, so callers run DiscardStaging
        // before they compare the book with its earlier state.
        std::wstring staging, number;
        if (!lxd::update::ExtractToStaging(PacketArchive().wstring(), Update().wstring(), staging)) return false;
        // An ASSERT macro returns void and cannot be used in a function returning bool, hence
        // EXPECT.
        EXPECT_EQ(fs::path(staging), Update() / "staging");
        // The order matters: the number is read from the staged entries themselves, and the &&
        // chain keeps the move from starting when no single number comes out or it is not 1.
        return lxd::update::StagedPacketNumber(staging, number) && number == L"1" &&
               lxd::update::MoveStagedEntries(staging, Installed().wstring(), number, L"T", moved);
    }

    std::map<std::string, std::string> before_;
};

TEST_F(PacketStagingTest, OnlyThePacketsEntriesEnterTheBookFolder) {
    MakePacket(Root() / "packet");
    // An entry a host put there under another spelling is replaced, not doubled.
    libtest::WriteFile(Installed() / "TREE1.DBF", "stale");
    std::set<std::wstring> entries;
    // The dot in the prefix matters: it drops "libentry.dbf" but keeps "libentry1.dbf", which does
    // belong to the packet.
    for (const std::string& name : Names(Root() / "packet"))
        if (name.rfind("libentry.", 0) != 0) entries.insert(fs::path(name).wstring());
    EXPECT_TRUE(entries.count(L"tree1.dbf") && entries.count(L"libentry1.dbf") && entries.count(L"T1"));
    std::vector<std::wstring> moved;
    ASSERT_TRUE(Stage(moved));
    // Compared as sets because the order of the moves is not part of what is checked.
    EXPECT_EQ(std::set<std::wstring>(moved.begin(), moved.end()), entries);
    auto after = Tree(Installed());
    EXPECT_FALSE(after.count("TREE1.DBF"));
    EXPECT_EQ(after["tree1.dbf"], libtest::ReadAll(Root() / "packet" / "tree1.dbf"));
    EXPECT_EQ(after["Fonts1/b.ttf"], "new font");
    EXPECT_EQ(after["T1/query.txt"], "template");
    EXPECT_EQ(after["data0001-U1/0000002A.jpg"], "picture");
    // The book's own "libentry" stays; the packet's unnumbered one went with the staging folder.
    EXPECT_EQ(after["libentry.dbf"], before_["libentry.dbf"]);
    EXPECT_EQ(Names(Update()), std::set<std::string>{});
    // The stale "TREE1.DBF" was written after the snapshot, so its replacement does not disturb
    // this loop. A book file that had gone would read as an empty string through operator[].
    for (const auto& [name, bytes] : before_) EXPECT_EQ(after[name], bytes) << name;

    // The packet's entries go again; its media folders only when asked.
    ASSERT_TRUE(lxd::update::RemovePacketEntries(Installed().wstring(), L"1", L"T", false));
    EXPECT_EQ(Names(Installed()).count("data0001-U1"), 1u);
    // Here the other entries are already gone from the first call, so removal must also succeed
    // when only the media folder is left.
    ASSERT_TRUE(lxd::update::RemovePacketEntries(Installed().wstring(), L"1", L"T"));
    after = Tree(Installed());
    after.erase("Update");
    EXPECT_EQ(after, before_);
}

TEST_F(PacketStagingTest, UnsafeArchivesExtractNothing) {
    const std::string outside = (Root() / "escaped").string();
    // Paths start at Update/staging in the book folder. Three steps up reach the folder that holds
    // the book; "Fonts1/a/../../../../escaped" spends two steps getting back to staging and two
    // more reaching the book folder itself. Where a harmless "tree1.dbf" comes first, it must not
    // remain either.
    const std::vector<std::vector<lxdtest::RawZipEntry>> archives = {
        {{"tree1.dbf", "x"}, {"../../../escaped", "payload"}},
        {{"tree1.dbf", "x"}, {"../x", "payload"}},
        {{"tree1.dbf", "x"}, {outside, "payload"}},
        {{"Fonts1/a/../../../../escaped", "payload"}},
    };
    // Everything under the root but the download folder and the (empty) update folder.
    const auto everything = [&] {
        auto files = Tree(Root());
        std::erase_if(files, [](const auto& entry) { return entry.first.rfind("download", 0) == 0; });
        // Only the folder's own key is erased, since extraction may create the folder. A file left
        // inside it has a longer key and would still make the trees differ.
        files.erase(fs::relative(Update(), Root()).generic_string());
        return files;
    };
    const auto whole = everything();
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive.back().name);
        WriteArchive(archive);
        // Filled beforehand so that the check below shows a failed extraction clears the result.
        std::wstring staging = L"unchanged";
        EXPECT_FALSE(lxd::update::ExtractToStaging(PacketArchive().wstring(), Update().wstring(), staging));
        EXPECT_TRUE(staging.empty());
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_EQ(Names(Update()), std::set<std::string>{});
        EXPECT_EQ(everything(), whole);
    }
    // A link is never made, and so never followed.
    WriteArchive({{"Fonts1", Root().string(), 0120777}, {"tree1.dbf", "x"}});
    // In the archive just written, octal mode 0120777 marks "Fonts1" as a symbolic link whose data
    // is its target. Unlike a climbing path, it does not fail the extraction: the entry is left
    // out and the rest is extracted.
    std::wstring staging;
    ASSERT_TRUE(lxd::update::ExtractToStaging(PacketArchive().wstring(), Update().wstring(), staging));
    EXPECT_EQ(Names(Update() / "staging"), std::set<std::string>{"tree1.dbf"});
    ASSERT_TRUE(lxd::update::DiscardStaging(Installed().wstring()));
    auto after = Tree(Installed());
    after.erase("Update");
    EXPECT_EQ(after, before_);
}

TEST_F(PacketStagingTest, PacketsWithForeignEntriesChangeNothing) {
    // One foreign entry refuses the whole packet, though "tree1.dbf" beside it is good. The last
    // two hold only permitted names, but a template folder or the unnumbered "libentry" without
    // any numbered table does not make a packet.
    const std::vector<std::vector<lxdtest::RawZipEntry>> archives = {
        {{"tree1.dbf", "t"}, {"viewdata.dbf", "unnumbered"}},
        {{"tree1.dbf", "t"}, {"attributes.dbf", "unnumbered"}},
        {{"tree1.dbf", "t"}, {"tree2.dbf", "another packet"}},
        {{"tree1.dbf", "t"}, {"sub/tree1.dbf", "below"}},
        {{"tree1.dbf", "t"}, {"Other1/x", "not the template"}},
        {{"tree1.dbf", "t"}, {"data0001/x.jpg", "the book's media folder"}},
        {{"tree1.dbf", "t"}, {"readme.txt", "anything else"}},
        {{"T1/x", "a template alone"}, {"libentry.dbf", "l"}},
        {{"libentry.dbf", "only the unnumbered entry"}},
    };
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive.back().name);
        WriteArchive(archive);
        std::vector<std::wstring> moved;
        EXPECT_FALSE(Stage(moved));
        // Nothing may be moved before the refusal, so a good entry listed ahead of the foreign one
        // must not appear here.
        EXPECT_TRUE(moved.empty());
        ASSERT_TRUE(lxd::update::DiscardStaging(Installed().wstring()));
        auto after = Tree(Installed());
        after.erase("Update");
        EXPECT_EQ(after, before_);
        EXPECT_EQ(Names(Update()), std::set<std::string>{});
    }
}

// A child stages the packet and is killed after the extraction or after the first, second or
// last entry moved in: the next discard leaves the book as it was, and staging again succeeds.
TEST_F(PacketStagingTest, MoveCutShortIsTakenBack) {
    MakePacket(Root() / "packet");
    // The two left out are the .dbf and .fpt files of "libentry". A folder such as "Fonts1" counts
    // as one entry, whatever it holds.
    const std::size_t entries = Names(Root() / "packet").size() - 2; // all but the unnumbered libentry
    // Point 1 is the extraction and point n + 1 the n-th move, so 2 and 3 follow the first and
    // second moves and entries + 1 the last one.
    for (int point : {1, 2, 3, int(entries) + 1}) {
        SCOPED_TRACE(point);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The hook is set after the fork, so the parent's discard and its final staging are
            // never killed.
            g_killAtStage = point;
            lxd::update::SetUpdateStepHook(KillAtStage);
            std::vector<std::wstring> moved;
            Stage(moved);
            // Reached only if the kill point never came, which the signal check in the parent
            // reports. _exit skips exit handlers and the fixture's teardown, which would otherwise
            // act on the folders the parent is still using.
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_FALSE(Names(Update()).empty()) << "the killed run left its staging";
        // Takes the book folder because emptying staging is not enough: entries already moved into
        // the book must go as well, up to all of them at the last point.
        ASSERT_TRUE(lxd::update::DiscardStaging(Installed().wstring()));
        auto after = Tree(Installed());
        after.erase("Update");
        EXPECT_EQ(after, before_);
        EXPECT_EQ(Names(Update()), std::set<std::string>{});
    }
    std::vector<std::wstring> moved;
    // The archive is the same one the killed children used, so a full count shows that no leftover
    // of theirs blocks a later run.
    ASSERT_TRUE(Stage(moved));
    EXPECT_EQ(moved.size(), entries);
}

} // namespace
