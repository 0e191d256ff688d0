// The book table checker over the sample native book compiled through the book-creation stages
// into a book folder of a real library, with media tables made through the table layer: which
// checks each flag runs, the messages and progress of the walk, a cancel, missing children,
// unreadable texts, media slots and the update mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookTableChecker.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "message_recorder.h"
#include "storage/LxdFieldNames.h"
#include "tree_id_list.h"

namespace lxdtest {
// GoogleTest finds this printer by the namespace of RecordedProgress, so it has to stand in
// lxdtest and not in the unnamed namespace below.
std::ostream& operator<<(std::ostream& out, const RecordedProgress& p) {
    return out << "(" << p.current << ", " << p.total << ", " << p.context << ")";
}
} // namespace lxdtest

namespace {

namespace fs = std::filesystem;
namespace f = lxd::fld;
using lxdtest::RecordedMessage;
using lxdtest::RecordedProgress;
using Ids = std::vector<std::uint32_t>;

constexpr DWORD kBookId = 1;
// The sample's records in record order.
constexpr DWORD kRecords = 9;

// A message as the checker sends it: numbers as decimal texts.
struct Msg {
    int code;
    // An argument that was not sent is nullopt, which does not compare equal to an empty text.
    std::optional<std::wstring> first, second;
    bool operator==(const Msg&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Msg& m) {
    auto text = [](const std::optional<std::wstring>& s) {
        // Each wide character is cut to one byte, which is enough for the decimal numbers the
        // checker sends.
        return s ? std::string(s->begin(), s->end()) : std::string("null");
    };
    return out << "{" << m.code << ", " << text(m.first) << ", " << text(m.second) << "}";
}

Msg M(int code) { return {code, std::nullopt, std::nullopt}; }
Msg M(int code, std::wstring a) { return {code, std::move(a), std::nullopt}; }
Msg M(int code, std::wstring a, std::wstring b) { return {code, std::move(a), std::move(b)}; }

// The seven flags in the checker's order.
struct Flags {
    // The order must match the parameters of SetFlags() and the case that lists seven values
    // without names. Designated initialisers also have to follow it.
    bool rebuildLists = false, rebuildEmbedLists = false, checkChildren = false, checkArticleTexts = false,
         checkEmbeds = false, checkLinks = false, checkMedia = false;
};

// Each test starts from a freshly compiled book. SetUp() copies the sample input, registers the
// book in the library, compiles it and adds the media tables. A test then damages single records
// with Edit(), SetText() or Remove(), runs Check(), and compares Sent() and the progress with what
// Walk() and FullProgress() build.
class BookChecker : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // The variable belongs to the whole process, so TearDown() unsets it. It has to be set
        // before the first compiler is made in Compile().
        setenv("LXD_COMPILER_INI", (Root() / "compiler.ini").c_str(), 1);
        libtest::WriteFile(Root() / "compiler.ini", "[Directories]\r\n");
        const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
        fs::create_directories(In().parent_path());
        fs::copy(sample / "native", In(), fs::copy_options::recursive);
        fs::copy(sample / "captions", In().parent_path() / "captions", fs::copy_options::recursive);
        // The picture is 200001 bytes long: the six of the signature and 199995 of filler.
        std::ofstream(In() / "pic4.gif", std::ios::binary) << "GIF89a" << std::string(200001 - 6, 'x');
        // The book must be in the library's list before Compile() passes its id to CreateBook().
        AddBook({kBookId, L"B1", L"", L"", false});
        ASSERT_TRUE(library_->CreateBookList());
        Compile(L"");
        // The two media tables share no id: 10 and 12 are found only on the hard disk and 11 only
        // on the disc. Item 12 has format 0, which the checker treats as having none.
        MakeMediaTable(DataFolder() / "MediaDB" / "media", {{10, 1}, {12, 0}});
        MakeMediaTable(DvdFolder() / "MediaDB" / "media", {{11, 2}});
    }
    void TearDown() override {
        // The compiler was created with a plain pointer to library_, so it goes before the base
        // class takes its own things down.
        compiler_.reset();
        unsetenv("LXD_COMPILER_INI");
        BookTest::TearDown();
    }

    fs::path In() const { return Root() / "books" / "native"; }
    fs::path Out() const { return BookFolder(L"B1"); }
    // SetUp() does not create this folder, so the book has no tables on the disc unless a test
    // puts them there.
    fs::path Disc() const { return DvdFolder() / "Books" / "B1"; }

    // The sample's tables built by the book-creation stages (an update packet's with `packet`).
    void Compile(std::wstring packet) {
        compiler_ = std::make_unique<LxdBookCompiler>();
        compiler_->Init(In().wstring(), Out().wstring(), (Root() / "templates").wstring(), LXD_DB_CODEBASE);
        // The update has to be set between Init() and CreateBook(), so that the stages after it
        // write the packet's tables, such as tree3 for packet 3, and leave the main ones alone.
        if (!packet.empty()) {
            std::wstring folder = Out().wstring();
            compiler_->InitUpdate(true, packet, folder);
        }
        std::wstring root = DataRoot().wstring();
        ASSERT_TRUE(compiler_->CreateBook(root, library_.get(), kBookId, false, false));
        ASSERT_TRUE(compiler_->BuildBookTables(In().wstring(), false));
        // The build can leave tables open. They are closed here so that the tests can edit and
        // pack the files.
        CloseAllTablesFromPath(Root().wstring());
        // Attached only after the build, the recorder does not see the messages of the
        // compilation. Each new compiler needs this again.
        host_.Attach(*compiler_);
    }

    // A media table of the library's layout with (id, format) records.
    static void MakeMediaTable(const fs::path& path, const std::vector<std::pair<std::uint32_t, unsigned char>>& items) {
        fs::create_directories(path.parent_path());
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        // The first entry is written out as a tuple to give the list its element type; the others
        // convert to it.
        for (auto [name, type, length] : {std::tuple{"ID", 'C', 4}, {"LOCATION", 'C', 1}, {"FORMAT", 'C', 1},
                                          {"VIEWDATA", 'M', 10}, {"CPYRGHTID", 'C', 4}, {"PHOTOGRID", 'C', 4}})
            table->AddField(name, type, static_cast<std::uint32_t>(length), 0);
        table->AddIndex("ID", "ID", nullptr, true, false, false);
        ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
        for (auto [id, format] : items) {
            ASSERT_EQ(0, table->StartAppend());
            // Fields that are not set below, such as VIEWDATA, stay as Blank() leaves them.
            table->Blank();
            table->SetField(f::ID, id);
            table->SetField(f::LOCATION, static_cast<unsigned char>(3));
            table->SetField(f::FORMAT, format);
            ASSERT_EQ(0, table->Append());
        }
        table->CloseFile();
    }

    // Runs `change` on record `id` of the table at `path` and writes it back.
    template <class Change>
    void Edit(const fs::path& path, DWORD id, Change change) {
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. It also
        // needs a function returning void, which is why Edit() and Remove() return nothing.
        auto table = libtest::OpenTable(path);
        ASSERT_TRUE(table);
        ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(id), f::ID, true)) << id;
        // The table stands on the record found above. The change may only set fields: moving to
        // another record would make WriteRec() write that one.
        change(*table);
        ASSERT_EQ(0, table->WriteRec());
        table->CloseFile();
    }
    void Remove(const fs::path& path, const Ids& ids) {
        auto table = libtest::OpenTable(path);
        ASSERT_TRUE(table);
        for (std::uint32_t id : ids) {
            ASSERT_EQ(0, table->Find(id, f::ID, true)) << id;
            ASSERT_EQ(0, table->DeleteRec(-1));
        }
        // Deleting only marks a record in tables of this kind; packing takes it out of the file,
        // so that it no longer counts in a walk.
        ASSERT_EQ(0, table->PackFile(false));
        table->CloseFile();
    }
    void SetText(DWORD id, const std::wstring& text) {
        Edit(Out() / "viewdata", id, [&](LxdTable& t) { t.SetField(f::VIEWDATA, text); });
    }
    Ids List(DWORD id, const char* field, const fs::path& tree = {}) {
        // An empty path stands for the book's main tree table.
        return lxdtest::TreeIdList(tree.empty() ? Out() / "tree" : tree, id, field);
    }

    // One checker run over `book` (the compiler's when null); the messages it sent.
    bool Check(const Flags& flags, LxdBook* book = nullptr, const std::wstring& packet = L"") {
        // The lists are emptied first, so Sent() and the progress describe this run alone, even
        // when it ends before sending anything.
        host_.messages.clear();
        host_.progress.clear();
        LxdBookTableChecker checker(compiler_.get());
        // A packet needs both settings: the mode and the suffix that completes the table names.
        if (!packet.empty()) {
            checker.SetUpdateMode(true);
            checker.SetUpdateSuffix(packet);
        }
        checker.SetFlags(flags.rebuildLists, flags.rebuildEmbedLists, flags.checkChildren, flags.checkArticleTexts,
                         flags.checkEmbeds, flags.checkLinks, flags.checkMedia);
        const bool result = checker.CheckBook(book ? book : compiler_->GetBook(), LXD_DB_CODEBASE);
        // Tables the checker used are closed, so the next Edit() or List() works on what is in the
        // files.
        CloseAllTablesFromPath(Root().wstring());
        return result;
    }
    std::vector<Msg> Sent() const {
        std::vector<Msg> out;
        for (const RecordedMessage& m : host_.messages) out.push_back({m.code, m.first, m.second});
        return out;
    }
    // 37, the messages, 150.
    static std::vector<Msg> Walk(std::vector<Msg> found) {
        // The list arrives by value, so the caller's stays as it was. For a single message 41 the
        // result is 37, 41, 150.
        found.insert(found.begin(), M(37));
        found.push_back(M(150));
        return found;
    }
    static std::vector<RecordedProgress> FullProgress(DWORD count) {
        std::vector<RecordedProgress> out;
        // For nine records this gives (1, 9, 8) to (9, 9, 8) and then the closing (9, 9, 0), ten
        // entries in all.
        for (DWORD i = 1; i <= count; ++i) out.push_back({i, count, 8});
        out.push_back({count, count, 0});
        return out;
    }

    std::unique_ptr<LxdBookCompiler> compiler_;
    lxdtest::MessageRecorder host_;
};

TEST_F(BookChecker, EachFlagRunsItsChecks) {
    // One fault for each check: a child that record 5 claims but lacks, a bad embedded object in
    // the text of 3, a media-database item of 4 that no media table has, and no viewdata record
    // for 7. The sample itself links 2 to the missing 99, and to 5, and embeds 6 in 2.
    Edit(Out() / "tree", 5, [](LxdTable& t) { t.SetField(f::NUMCHILD, std::uint32_t{1}); });
    // The item is looked up only when LOCATION is 1, so this edit and the next one make the media
    // fault together.
    Edit(Out() / "tree", 4, [](LxdTable& t) { t.SetField(f::MEDIADBID, std::uint32_t{77}); });
    Edit(Out() / "viewdata", 4, [](LxdTable& t) { t.SetField(f::LOCATION, static_cast<unsigned char>(1)); });
    SetText(3, L"<p>Section <!EMBEDDED=99></p>");
    Remove(Out() / "viewdata", {7});

    // The first argument is the record being checked. The second is the id that was not found,
    // except in message 38, where it is the position of the child under its parent, counted from
    // 1.
    const Msg badLink = M(81, L"2", L"99"), badEmbed = M(80, L"3", L"99"), noChild = M(38, L"5", L"1"),
              noMedia = M(42, L"4", L"77"), unreadable = M(40, L"7"), noRecord = M(41, L"7");
    // Any flag that reads article texts also reports the unreadable text of 7. With every flag
    // set, the messages follow record order and not id order: 2, 3, 4, 7 and then 5, and for 7 the
    // unreadable text comes before the absent viewdata record.
    struct Case {
        const char* what;
        Flags flags;
        std::vector<Msg> found;
        // Record 2 links to 5 and embeds 6, so a rebuilt REFLIST of both 5 and 6 holds 2.
        // EMBEDLIST runs the other way and keeps what the text names, so record 3 lists 99
        // although no such record exists.
        Ids refList5, refList6, embedList2, embedList3;
    } const cases[] = {
        {"no flag", {}, {}, {}, {}, {}, {}},
        {"children", {.checkChildren = true}, {noChild}, {}, {}, {}, {}},
        {"article texts", {.checkArticleTexts = true}, {unreadable}, {}, {}, {}, {}},
        {"check embeds: reported, no list changed", {.checkEmbeds = true}, {badEmbed, unreadable}, {}, {}, {}, {}},
        {"check links", {.checkLinks = true}, {badLink, unreadable}, {}, {}, {}, {}},
        {"rebuild lists: both updaters with REFLIST", {.rebuildLists = true}, {badLink, badEmbed, unreadable}, {2},
         {2}, {}, {}},
        {"rebuild embed lists: EMBEDLIST only", {.rebuildEmbedLists = true}, {badEmbed, unreadable}, {}, {}, {6},
         {99}},
        {"media", {.checkMedia = true}, {noMedia, noRecord}, {}, {}, {}, {}},
        {"every flag",
         {true, true, true, true, true, true, true},
         {badLink, badEmbed, noMedia, unreadable, noRecord, noChild},
         {2},
         {2},
         {6},
         {99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are shared by all cases, so both kinds of list are emptied before each run.
        // Otherwise a list rebuilt in one case would show up in the next.
        for (DWORD id : {5u, 6u})
            Edit(Out() / "tree", id, [](LxdTable& t) { t.SetField(f::REFLIST, static_cast<const char*>(""), 0u); });
        for (DWORD id : {2u, 3u})
            Edit(Out() / "tree", id, [](LxdTable& t) { t.SetField(f::EMBEDLIST, static_cast<const char*>(""), 0u); });
        EXPECT_TRUE(Check(c.flags));
        EXPECT_EQ(Walk(c.found), Sent());
        // The whole tree is walked whatever the flags, even with none set.
        EXPECT_EQ(FullProgress(kRecords), host_.progress);
        EXPECT_EQ(c.refList5, List(5, f::REFLIST));
        EXPECT_EQ(c.refList6, List(6, f::REFLIST));
        EXPECT_EQ(c.embedList2, List(2, f::EMBEDLIST));
        EXPECT_EQ(c.embedList3, List(3, f::EMBEDLIST));
    }
}

TEST_F(BookChecker, ACancelAtTheFirstProgressEndsTheWalk) {
    host_.cancelAt = 1;
    EXPECT_FALSE(Check({true, true, true, true, true, true, true}));
    EXPECT_EQ(std::vector<Msg>{M(37)}, Sent());
    // A cancelled walk sends neither findings nor the closing 150, but the final progress with
    // context 0 still comes.
    EXPECT_EQ((std::vector<RecordedProgress>{{1, kRecords, 8}, {kRecords, kRecords, 0}}), host_.progress);
}

TEST_F(BookChecker, MissingChildrenAreReportedAndTheOthersStillChecked) {
    // Record 2 has the children 3, 4 and 7; the records outside the outline have none to check.
    for (DWORD id : {6u, 999999997u, 999999998u}) {
        auto tree = libtest::OpenTable(Out() / "tree");
        ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(id), f::ID, true));
        std::uint32_t children = 0;
        tree->GetField(f::NUMCHILD, children);
        // This value marks a record without a child count. Taken as a number, it would send the
        // checker looking for 4294967295 children.
        EXPECT_EQ(0xFFFFFFFFu, children) << id;
    }
    // Children are reported by position: 4 is the second child of 2 and 7 the third, so removing
    // both gives 2 and 3. Child 3 is still found then, and removing 3 does not hide the ones after
    // it.
    struct Case {
        Ids removed;
        std::vector<Msg> found;
    } const cases[] = {
        {{}, {}},
        {{4}, {M(38, L"2", L"2")}},
        {{3}, {M(38, L"2", L"1")}},
        {{4, 7}, {M(38, L"2", L"2"), M(38, L"2", L"3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.removed.size() << " removed");
        // Remove() changes the files for good, so each case begins with newly built tables.
        Compile(L"");
        if (!c.removed.empty()) Remove(Out() / "tree", c.removed);
        EXPECT_TRUE(Check({.checkChildren = true}));
        EXPECT_EQ(Walk(c.found), Sent());
    }
}

TEST_F(BookChecker, AnArticleKeptInAFileNeedsItsFile) {
    // The link to 98 appears only in this file, so message 81 for record 1 proves that the file
    // was read.
    libtest::WriteFile(Out() / "here.htm", "<p><A HREF=\"lq:98\">gone</A></p>");
    // This file does exist where ../outside.htm leads from the book folder, so message 40 comes
    // from refusing the name and not from an absent file.
    libtest::WriteFile(Out().parent_path() / "outside.htm", "<p>not the book's</p>");
    struct Case {
        std::wstring file;
        std::vector<Msg> found;
    } const cases[] = {
        // Read from the file: its link is checked.
        {L"here.htm", {M(81, L"1", L"98")}},
        {L"gone.htm", {M(40, L"1")}},
        {L"../outside.htm", {M(40, L"1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file.begin(), c.file.end()));
        Edit(Out() / "viewdata", 1, [&](LxdTable& t) {
            // With LOCATION 2, VIEWDATA holds a file name instead of the text itself.
            t.SetField(f::LOCATION, static_cast<unsigned char>(2));
            t.SetField(f::VIEWDATA, c.file);
        });
        EXPECT_TRUE(Check({.checkLinks = true}));
        std::vector<Msg> found = c.found;
        // The sample's own bad link in record 2 is reported in each case, after record 1 because
        // the walk reaches it later.
        found.push_back(M(81, L"2", L"99"));
        EXPECT_EQ(Walk(found), Sent());
    }
}

TEST_F(BookChecker, MediaDatabaseSlotsNameItemsWithAFormat) {
    // The hard disk's media table holds 10 (format 1) and 12 (no format), the disc's 11.
    struct Case {
        const char* what;
        // A slot is looked up when its location is 1. The first takes its id from MEDIADBID in the
        // tree, the second from VIEWDATA2 in viewdata. An id in neither media table gives 42, an
        // item found without a format 43, and one bad slot does not stop the other from being
        // checked.
        unsigned char location, location2;
        std::uint32_t mediaDbId, viewdata, viewdata2;
        std::vector<Msg> found;
    } const cases[] = {
        {"first slot on the hard disk", 1, 0, 10, 0, 0, {}},
        {"first slot on the disc", 1, 0, 11, 0, 0, {}},
        {"first slot nowhere", 1, 0, 77, 0, 0, {M(42, L"4", L"77")}},
        {"first slot without a format", 1, 0, 12, 0, 0, {M(43, L"4", L"12")}},
        {"the first slot's id is MEDIADBID, not VIEWDATA", 1, 0, 77, 10, 0, {M(42, L"4", L"77")}},
        {"second slot", 3, 1, 0, 0, 11, {}},
        {"second slot nowhere", 3, 1, 0, 0, 77, {M(42, L"4", L"77")}},
        {"both slots run", 1, 1, 12, 0, 77, {M(43, L"4", L"12"), M(42, L"4", L"77")}},
        {"other locations are not looked up", 2, 3, 77, 0, 77, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five values are set in each case, so nothing is carried over from the one before.
        Edit(Out() / "tree", 4, [&](LxdTable& t) { t.SetField(f::MEDIADBID, c.mediaDbId); });
        Edit(Out() / "viewdata", 4, [&](LxdTable& t) {
            t.SetField(f::LOCATION, c.location);
            t.SetField(f::LOCATION2, c.location2);
            t.SetField(f::VIEWDATA, c.viewdata);
            t.SetField(f::VIEWDATA2, c.viewdata2);
        });
        EXPECT_TRUE(Check({.checkMedia = true}));
        EXPECT_EQ(Walk(c.found), Sent());
    }
    // The last case left 77 in MEDIADBID, yet only 41 is sent: without a viewdata record there are
    // no locations to go by.
    Remove(Out() / "viewdata", {4});
    EXPECT_TRUE(Check({.checkMedia = true}));
    EXPECT_EQ(Walk({M(41, L"4")}), Sent());
}

TEST_F(BookChecker, AnUpdateIsCheckedInItsOwnTablesWithoutTheDisc) {
    // The disc holds the book as it was; the packet adds 7 and 8, and 8's record is missing from
    // the packet's viewdata table.
    fs::create_directories(Disc());
    // A table is three files, the records, the index and the memo texts, and they have to be
    // copied together.
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::copy_file(Out() / (std::string("viewdata") + ext), Disc() / (std::string("viewdata") + ext));
    // Renumbering 6 gives the disc a record 8. If the checker looked there during an update, it
    // would find 8 and send no message 41.
    Edit(Disc() / "viewdata", 6, [](LxdTable& t) { t.SetField(f::ID, std::uint32_t{8}); });
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Compile() reads it.
    std::ofstream(In() / "Tree.txt") << "add|1|2|0|7|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Added\r\n"
                                     << "add|2|2|0|8|mc|text|book|html|cover.htm|na|na||||0|1|english|1|More\r\n";
    Compile(L"3");
    Remove(Out() / "viewdata3", {8});
    std::unique_ptr<LxdBook> book = Open(kBookId);

    EXPECT_TRUE(Check({.checkMedia = true}, book.get(), L"3"));
    EXPECT_EQ(Walk({M(41, L"8")}), Sent());
    // Only the packet's two records are walked, not the nine of the main tree.
    EXPECT_EQ(FullProgress(2), host_.progress);
    // The book stays marked for the update: its tree is the packet's.
    std::unique_ptr<LxdTable> tree(book->GetTreeTable(false));
    ASSERT_TRUE(tree);
    EXPECT_EQ(2, tree->NumRecs());
    std::wstring name;
    tree->GetFileName(name);
    EXPECT_NE(std::wstring::npos, name.find(L"tree3")) << std::string(name.begin(), name.end());
}

TEST_F(BookChecker, ADiscRecordServesOutsideUpdateMode) {
    fs::create_directories(Disc());
    // The copy is made before 6 is removed, so afterwards only the disc holds that record, and
    // finding it there is enough to keep message 41 away.
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::copy_file(Out() / (std::string("viewdata") + ext), Disc() / (std::string("viewdata") + ext));
    Remove(Out() / "viewdata", {6});
    std::unique_ptr<LxdBook> book = Open(kBookId);
    EXPECT_TRUE(Check({.checkMedia = true}, book.get()));
    EXPECT_EQ(Walk({}), Sent());
}

TEST_F(BookChecker, NothingToCheckWithoutCompilerBookOrTree) {
    LxdBookTableChecker silent(nullptr);
    EXPECT_FALSE(silent.CheckBook(compiler_->GetBook(), LXD_DB_CODEBASE));
    LxdBookTableChecker checker(compiler_.get());
    EXPECT_FALSE(checker.CheckBook(nullptr, LXD_DB_CODEBASE));
    EXPECT_TRUE(host_.messages.empty());
    // An update packet that was never built has no tree; nor has a book whose tree is gone.
    EXPECT_FALSE(Check({.checkChildren = true}, nullptr, L"9"));
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_TRUE(host_.progress.empty());
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) fs::remove(Out() / (std::string("tree") + ext));
    std::unique_ptr<LxdBook> book = Open(kBookId);
    EXPECT_FALSE(Check({.checkChildren = true}, book.get()));
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_TRUE(host_.progress.empty());
}

TEST_F(BookChecker, ATableThatCannotBeOpenedIsAbsent) {
    // The hard disk's media table and the packet's tree are files the table layer cannot open.
    Edit(Out() / "tree", 4, [](LxdTable& t) { t.SetField(f::MEDIADBID, std::uint32_t{10}); });
    Edit(Out() / "viewdata", 4, [](LxdTable& t) { t.SetField(f::LOCATION, static_cast<unsigned char>(1)); });
    // The media table has to be closed before its file is overwritten.
    CloseAllTablesFromPath(Root().wstring());
    libtest::WriteFile(DataFolder() / "MediaDB" / "media.dbf", "not a table");
    EXPECT_TRUE(Check({.checkMedia = true}));
    // Item 10 was in the table that can no longer be opened, so it counts as not found and gives
    // 42, while the run itself succeeds. A tree that cannot be opened, as below, ends the run with
    // false and no message.
    EXPECT_EQ(Walk({M(42, L"4", L"10")}), Sent());

    libtest::WriteFile(Out() / "tree5.dbf", "not a table");
    EXPECT_FALSE(Check({.checkChildren = true}, nullptr, L"5"));
    EXPECT_TRUE(host_.messages.empty());
}

} // namespace
