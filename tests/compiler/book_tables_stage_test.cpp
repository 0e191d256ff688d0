// The book tables stage of the book compiler over the sample native book: both tables built and
// indexed in the output folder, the media folders of earlier builds cleared, the failure roads,
// the links translated with an anchor table of the work folder, and the media count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdAnchorTranslator.h"
#include "LxdBookCompiler.h"
#include "LxdTable.h"
#include "library_fixture.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "message_recorder.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
namespace f = lxd::fld;

// Only the size of this list is used here: its 9 entries give ExpectIdsIndexed its default record
// count. The ids themselves are compared with nothing.
const std::vector<std::uint32_t> kSampleIds = {1, 2, 3, 4, 7, 5, 6, 999999997, 999999998};

// Each test gets its own copy of the sample input and an empty output folder, so a test may
// overwrite input files freely. Input edits and planted files must come before Build, which reads
// In() and writes to Out(); the tests then check the files, the tables and the message codes in
// host_.
class BookTablesStage : public testing::Test {
protected:
    void SetUp() override {
        const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
        // The recursive copies below create their own target folder but not its parents, so
        // "books" has to exist first.
        fs::create_directories(dir_.path() / "books");
        fs::copy(sample / "native", In(), fs::copy_options::recursive);
        fs::copy(sample / "captions", dir_.path() / "books" / "captions", fs::copy_options::recursive);
        // The 6 header bytes plus 199995 fillers make exactly 200001 bytes; binary mode keeps
        // line-end translation out of that size.
        std::ofstream(In() / "pic4.gif", std::ios::binary) << "GIF89a" << std::string(200001 - 6, 'x');
        fs::create_directories(Out());
    }
    // Runs before dir_ is destroyed, so tables still open below the temporary folder are closed
    // while their files exist.
    void TearDown() override { CloseAllTablesFromPath(dir_.wstr()); }

    fs::path In() const { return dir_.path() / "books" / "native"; }
    fs::path Out() const { return dir_.path() / "out"; }

    // A compiler of `type` on the sample, reporting to `host`; update mode with `packet`.
    std::unique_ptr<LxdBookCompiler> Compiler(eBCInputType type = LXD_BC_INPUT_NATIVE, std::wstring packet = L"") {
        // An empty `packet` leaves the compiler in plain mode. InitUpdate comes after Init and
        // works on the same output folder.
        auto compiler = std::make_unique<LxdBookCompiler>(type);
        compiler->Init(In().wstring(), Out().wstring(), LXD_DB_CODEBASE);
        if (!packet.empty()) {
            std::wstring folder = Out().wstring();
            compiler->InitUpdate(true, packet, folder);
        }
        host_.Attach(*compiler);
        return compiler;
    }
    bool Build(LxdBookCompiler& compiler, bool internetMedia = false) {
        return compiler.BuildBookTables(In().wstring(), internetMedia);
    }
    // Creates the parent folders as well, so planting "tree.dbf/blocker" turns tree.dbf itself
    // into a folder.
    void Plant(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "stale";
    }

    lxdtest::TempDir dir_;
    lxdtest::MessageRecorder host_;
};

// The table at `path` has its index file, holds `count` records and finds each record's id on
// its "ID" tag.
std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the line ends as they are in the file, which matters to callers that
    // search for "\n". A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `path` carries no extension; ".cdx" is appended to it. A failed ASSERT leaves only this helper,
// not the calling test, and the trace names the table concerned.
void ExpectIdsIndexed(const fs::path& path, std::size_t count = kSampleIds.size()) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(fs::exists(fs::path(path.string() + ".cdx")));
    auto table = libtest::OpenTable(path);
    ASSERT_TRUE(table);
    EXPECT_EQ(static_cast<std::int32_t>(count), table->NumRecs());
    std::vector<std::uint32_t> ids;
    // The walk finishes before any search starts, because Find moves the table to another record
    // and would upset SkipRecs.
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
        std::uint32_t id = 0;
        table->GetField(f::ID, id);
        ids.push_back(id);
    }
    ASSERT_EQ(count, ids.size());
    for (std::uint32_t id : ids) {
        ASSERT_EQ(0, table->Find(id, "ID", true)) << id;
        // The id is read back from the record reached, so an index entry pointing at the wrong
        // record fails even though Find returned 0.
        std::uint32_t found = 0;
        table->GetField(f::ID, found);
        EXPECT_EQ(id, found);
    }
}

TEST_F(BookTablesStage, BuildsBothTablesWithTheirIndexes) {
    auto compiler = Compiler();
    ASSERT_TRUE(Build(*compiler));
    const std::vector<int> codes = host_.Codes();
    ASSERT_FALSE(codes.empty());
    // Only the first and last codes are fixed; the messages in between may change without breaking
    // this test.
    EXPECT_EQ(16, codes.front());
    EXPECT_EQ(148, codes.back());
    ExpectIdsIndexed(Out() / "tree");
    ExpectIdsIndexed(Out() / "viewdata");
    EXPECT_TRUE(fs::exists(Out() / "data0001" / "00000004.gif"));
}

// Folders planted before a second build, and whether that build leaves them.
TEST_F(BookTablesStage, ASecondBuildClearsEveryMediaFolder) {
    struct Case {
        const char* folder;
        bool staysPlain;   // after a build outside update mode
        bool staysUpdate3; // after a build of packet 3
    };
    // A plain build clears "data" plus exactly four hex digits of either case: data00ff goes,
    // while data001, data00001, data00G1 and the capitalised Data0001 stay. Packet 3 clears these
    // too, and also the same names ending in "-U3". The suffix must match whole, so "-U33"
    // survives.
    const Case cases[] = {
        {"data0001", false, false}, {"data000A", false, false}, {"data00ff", false, false},
        {"dataFFFF", false, false}, {"data0001-U3", true, false}, {"data000B-U3", true, false},
        {"data0001-U4", true, true}, {"data0001-U33", true, true}, {"data00001", true, true},
        {"data001", true, true},    {"Data0001", true, true},     {"data00G1", true, true},
    };
    for (bool update : {false, true}) {
        SCOPED_TRACE(update ? "update 3" : "plain");
        auto compiler = update ? Compiler(LXD_BC_INPUT_NATIVE, L"3") : Compiler();
        ASSERT_TRUE(Build(*compiler));
        // The check is for old.gif and not for its folder, since a build may create data0001 anew
        // for its own media.
        for (const Case& c : cases) Plant(Out() / c.folder / "old.gif");
        std::ofstream(Out() / "keep.txt") << "mine";
        ASSERT_TRUE(Build(*compiler));
        for (const Case& c : cases)
            EXPECT_EQ(update ? c.staysUpdate3 : c.staysPlain, fs::exists(Out() / c.folder / "old.gif")) << c.folder;
        EXPECT_TRUE(fs::exists(Out() / "keep.txt"));
        // The compiler and its tables are let go before the folder is removed, so the update pass
        // starts from an empty output folder.
        compiler.reset();
        CloseAllTablesFromPath(dir_.wstr());
        fs::remove_all(Out());
        fs::create_directories(Out());
    }
}

TEST_F(BookTablesStage, UpdateModeWritesTheNumberedTables) {
    Plant(Out() / "tree.dbf");
    Plant(Out() / "viewdata.dbf");
    // These two rows replace the whole tree input, hence the count of 2 below. In "add|1|2|0|7|",
    // the action and the place in the book come first, then parent 0 and id 7.
    std::ofstream(In() / "Tree.txt") << "add|1|2|0|7|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Added\r\n"
                                     << "add|2|2|0|8|me|photo|book|gif|pic4.gif|na|na||||0|0|english|1|Pic\r\n";
    auto compiler = Compiler(LXD_BC_INPUT_NATIVE, L"3");
    ASSERT_TRUE(Build(*compiler));
    // The packet number is appended to the table names: packet "3" gives tree3 and viewdata3.
    ExpectIdsIndexed(Out() / "tree3", 2);
    ExpectIdsIndexed(Out() / "viewdata3", 2);
    // Row 8 names pic4.gif as its file; the copy is named by the record id in eight digits, in a
    // media folder with the packet's suffix.
    EXPECT_TRUE(fs::exists(Out() / "data0001-U3" / "00000008.gif"));
    // The plain tables go in update mode too.
    EXPECT_FALSE(fs::exists(Out() / "tree.dbf"));
    EXPECT_FALSE(fs::exists(Out() / "viewdata.dbf"));
}

TEST_F(BookTablesStage, InternetMediaWithoutItsTableIsReportedAndTheBuildGoesOn) {
    auto compiler = Compiler();
    ASSERT_TRUE(Build(*compiler, true));
    const std::vector<int> codes = host_.Codes();
    // Code 35 must come exactly once, and the build still ends with 148 and a full tree table.
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), 35));
    EXPECT_EQ(148, codes.back());
    ExpectIdsIndexed(Out() / "tree");
}

TEST_F(BookTablesStage, AnInputWithoutAReaderFailsSilently) {
    // The cast gives a type value for which the stage has no reader. The build returns false with
    // the opening code 16 alone, so the caller learns of the failure from the return value.
    auto compiler = Compiler(static_cast<eBCInputType>(2));
    EXPECT_FALSE(Build(*compiler));
    EXPECT_EQ(std::vector<int>{16}, host_.Codes());
}

TEST_F(BookTablesStage, ATreeTableThatCannotBeCreatedIsReported) {
    // A folder where the table's data file belongs can be neither deleted nor replaced.
    Plant(Out() / "tree.dbf" / "blocker");
    auto compiler = Compiler();
    EXPECT_FALSE(Build(*compiler));
    ASSERT_EQ((std::vector<int>{16, 31}), host_.Codes());
    // The message names the table without its extension. A message lacking its first text shows as
    // "(null)" in the failure instead of throwing.
    EXPECT_EQ((Out() / "tree").wstring(), host_.messages.back().first.value_or(L"(null)"));
}

TEST_F(BookTablesStage, LinksAreTranslatedWithTheWorkFoldersAnchors) {
    std::ofstream(In() / "cover.htm") << "<!title=Sample Book><!>\r\n<p><a href=\"ch1.htm\">one</a></p>\r\n";
    {
        // The inner scope destroys the recorder before the build, and the close call after it
        // releases its table, so the stage opens the anchors from the "Temp" folder itself.
        LxdAnchorTranslator recorder;
        std::wstring work = (Out() / "Temp").wstring();
        ASSERT_TRUE(recorder.Create(work));
        // This entry maps ch1.htm without an anchor name to lq:2, so href="ch1.htm" in the cover
        // must become href="lq:2".
        ASSERT_TRUE(recorder.AddAnchor(L"ch1.htm", L"", L"lq:2"));
    }
    CloseAllTablesFromPath(dir_.wstr());
    auto compiler = Compiler();
    ASSERT_TRUE(Build(*compiler));
    // Ending the compiler and closing its tables first means the text below is read from a newly
    // opened table.
    compiler.reset();
    CloseAllTablesFromPath(dir_.wstr());
    auto table = libtest::OpenTable(Out() / "viewdata");
    ASSERT_TRUE(table);
    ASSERT_EQ(0, table->Find(std::uint32_t{1}, "ID", true));
    std::wstring text;
    table->GetField(f::VIEWDATA, text);
    EXPECT_NE(std::wstring::npos, text.find(L"href=\"lq:2\"")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"ch1.htm")) << text;
}

TEST_F(BookTablesStage, AnUpdatePacketsLinksAreTranslatedInItsOwnViewdataTable) {
    std::ofstream(In() / "cover.htm") << "<!title=Added><!>\r\n<p><a href=\"ch1.htm\">one</a></p>\r\n";
    std::ofstream(In() / "Tree.txt") << "add|1|2|0|7|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Added\r\n";
    {
        LxdAnchorTranslator recorder;
        std::wstring work = (Out() / "Temp").wstring();
        // The anchors lie in the same "Temp" folder as for a plain build; only the translated
        // table carries the packet number.
        ASSERT_TRUE(recorder.Create(work));
        ASSERT_TRUE(recorder.AddAnchor(L"ch1.htm", L"", L"lq:2"));
    }
    CloseAllTablesFromPath(dir_.wstr());
    auto compiler = Compiler(LXD_BC_INPUT_NATIVE, L"3");
    ASSERT_TRUE(Build(*compiler));
    compiler.reset();
    CloseAllTablesFromPath(dir_.wstr());
    auto table = libtest::OpenTable(Out() / "viewdata3");
    ASSERT_TRUE(table);
    // The packet's single row has id 7, so the translated cover is looked up under 7 and not under
    // 1.
    ASSERT_EQ(0, table->Find(std::uint32_t{7}, "ID", true));
    std::wstring text;
    table->GetField(f::VIEWDATA, text);
    EXPECT_NE(std::wstring::npos, text.find(L"href=\"lq:2\"")) << text;
}

TEST_F(BookTablesStage, MediaAreCountedForNativeInputOnly) {
    auto native = Compiler();
    EXPECT_TRUE(native->CountMedia());
    ASSERT_FALSE(host_.Codes().empty());
    EXPECT_EQ(51, host_.Codes().front());
    // Counting alone must not create the tree table.
    EXPECT_FALSE(fs::exists(Out() / "tree.dbf"));
    // Both compilers report to the same recorder, so the first one's messages go before the second
    // list is compared as a whole.
    host_.messages.clear();
    auto oeb = Compiler(LXD_BC_INPUT_OEB);
    EXPECT_FALSE(oeb->CountMedia());
    EXPECT_EQ(std::vector<int>{51}, host_.Codes());
}

// The sample OEB package through the stage: the content reader records the anchors in the work
// folder, and the stage rewrites the links between the documents with them.
class OebBookTablesStage : public BookTablesStage {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the "books" folder this copy goes into.
        BookTablesStage::SetUp();
        fs::copy(fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books" / "oeb", Oeb(), fs::copy_options::recursive);
    }
    fs::path Oeb() const { return dir_.path() / "books" / "oeb"; }
    bool BuildOeb() {
        LxdBookCompiler compiler(LXD_BC_INPUT_OEB);
        compiler.Init(Oeb().wstring(), Out().wstring(), LXD_DB_CODEBASE);
        host_.Attach(compiler);
        const bool built = compiler.BuildBookTables(Oeb().wstring(), false);
        // Closed here so that Article and ExpectIdsIndexed can open the finished tables afresh.
        CloseAllTablesFromPath(dir_.wstr());
        return built;
    }
    std::wstring Article(std::uint32_t id) {
        auto table = libtest::OpenTable(Out() / "viewdata");
        std::wstring text;
        // A missing table or record gives an empty text, so the caller's search for a link fails
        // instead of crashing.
        if (table && table->Find(id, "ID", true) == 0) table->GetField(f::VIEWDATA, text);
        return text;
    }
};

TEST_F(OebBookTablesStage, LinksBetweenTheDocumentsBecomeBookLinks) {
    {
        std::string c1 = ReadAll(Oeb() / "c1.html");
        const std::string before = "</p>\n</body>";
        // Without this check a missing marker would make insert throw on npos. The last occurrence
        // is taken, so the new link ends the document's final paragraph.
        ASSERT_NE(std::string::npos, c1.rfind(before));
        c1.insert(c1.rfind(before), " <a href=\"x.html\">elsewhere</a>");
        std::ofstream(Oeb() / "c1.html", std::ios::binary | std::ios::trunc) << c1;
    }
    ASSERT_TRUE(BuildOeb());
    const std::vector<int> codes = host_.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(148, codes.back());
    ExpectIdsIndexed(Out() / "tree", 7);
    const std::wstring c = Article(7);
    // Three outcomes are expected in one article: a link to a whole document, a link to an anchor
    // inside it, written with ";target=s1", and the added x.html link, which gets the folder
    // prefix instead of a book id.
    for (const wchar_t* link : {L"href=\"lq:3\"", L"href=\"lq:3;target=s1\"", L"href=\"**KovetzChizoni**/x.html\""})
        EXPECT_NE(std::wstring::npos, c.find(link)) << link << " in " << std::string(c.begin(), c.end());
    EXPECT_NE(std::wstring::npos, Article(3).find(L"href=\"lq:2\""));
}

TEST_F(OebBookTablesStage, ExternalFilesHoldsTheInputFileNoArticleUsed) {
    ASSERT_TRUE(BuildOeb());
    std::vector<std::string> files;
    // The walk also lists subfolders, so a stray folder fails the comparison as a stray file
    // would. If ExternalFiles is missing, the iterator throws and the test fails.
    for (const auto& entry : fs::recursive_directory_iterator(Out() / "ExternalFiles"))
        files.push_back(fs::relative(entry.path(), Out() / "ExternalFiles").string());
    EXPECT_EQ(std::vector<std::string>{"s.css"}, files);
    std::ifstream css(Out() / "ExternalFiles" / "s.css", std::ios::binary);
    std::ifstream original(Oeb() / "s.css", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), std::string(std::istreambuf_iterator<char>(css), {}));
}

} // namespace
