// Where an article's records are found: the book's viewdata tables on the hard disk and the
// product disk, the media databases and the Internet fallback, with the host asked for the disk
// through the library's callback; the stored HTML and the second media of a record.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdTableCodebase.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"
#include "lxu/process.h"

namespace {

using arttest::TreeRow;
using arttest::ViewRow;
using libtest::MakePrefsTable;
using libtest::WriteFile;
namespace fs = std::filesystem;

// The operations of the search, reached from a subclass as the article's other parts reach them.
class Article : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    using LxdLQMediaDO::DisplaySwapRemovableDiskMsg;
    using LxdLQMediaDO::FindInHDorDVD;
    using LxdLQMediaDO::LoadLocalMediaType;
    using LxdLQMediaDO::LoadMedia2Format;
    using LxdLQMediaDO::LoadMediaFormat;
};

// One prompt as the host received it, copied during the callback so that it can be checked after
// the search has returned.
struct Call {
    std::wstring text;
    eCdErrType reason;
    bool first, second;
    bool fullTextSwap; // the library's flag while the host was asked
};

// The host: records every prompt and answers as told, doing `onPrompt` first when set.
struct Host {
    // The tests clear this list between steps, so an empty list means that the step just run did
    // not prompt.
    std::vector<Call> calls;
    bool answer = false;
    std::function<void()> onPrompt;
    // Not owned. It must be set before the first prompt, since AskForDisk reads the full-text flag
    // through it.
    LxdLibrary* library = nullptr;

    // Gives the reasons as plain numbers in the order of the prompts, so that one comparison
    // checks how many there were, their kind and their order.
    std::vector<int> Reasons() const {
        std::vector<int> reasons;
        for (const Call& c : calls) reasons.push_back(c.reason);
        return reasons;
    }
};

// The context is the Host registered in SetUp. The call is recorded before onPrompt runs, so it
// shows the library as it was when it asked. onPrompt may then change the files on the disk, and
// the search sees the change once true is returned.
bool AskForDisk(void* context, std::wstring& text, eCdErrType reason, bool first, bool second, LxdBook*) {
    auto* host = static_cast<Host*>(context);
    host->calls.push_back({text, reason, first, second, host->library->GetFullTextInstallDiskSwap()});
    if (host->onPrompt) host->onPrompt();
    return host->answer;
}

using arttest::MediaRow;
using arttest::WriteMediaDB;

// Gives 0 for a null table, so comparing the result with a real id checks both that a record was
// found and that the table stands on the right one.
DWORD RecordID(LxdTable* table) {
    DWORD id = 0;
    if (table) table->GetField(lxd::fld::ID, id);
    return id;
}

// Book "X1": article 1 (text on the hard disk), 2 (only on the product disk), 5 (a picture kept in
// the media database as item 77), 6 (the same, an AMI item).
class MediaLocation : public arttest::ArticleBookTest {
protected:
    // The base class goes first, because library_ is used right after it. The callback keeps the
    // address of host_, which lives in the fixture and so outlasts the searches of the test.
    void SetUp() override {
        ArticleBookTest::SetUp();
        host_.library = library_.get();
        library_->SetSwapCD_Callback(AskForDisk, &host_);
    }
    void TearDown() override {
        // Closes the tables under the test's root before the base class takes the fixture down.
        CloseAllTablesFromPath(Root().wstring());
        ArticleBookTest::TearDown();
    }

    static std::vector<TreeRow> Tree() {
        // Items 5 and 6 both name item 77 of the media database and differ in their kind, 4 and 3.
        // That difference decides whether a missing item falls back to the Internet or waits for
        // its disk.
        return {{1, 0, L"Root"},
                {2, 1, L"On the disk"},
                {5, 1, L"Picture", 1, 4, 0, 0, 77},
                {6, 1, L"Tour", 1, 3, 0, 0, 77}};
    }
    static std::vector<ViewRow> HardDiskViews() {
        // Article 2 has no row here, which is what sends a search for it to the product disk. Rows
        // 5 and 6 have location 1, where the stored text is the item's number in the media
        // database and not the content.
        return {{1, "<P>here</P>", 8, 3}, {5, "77", 2, 1}, {6, "77", 2, 1}};
    }
    // The book, kept on the disk "Disk 1" when `diskName`.
    void MakeBook(bool diskName) {
        // With false no swap table is written, but one from an earlier pass is not removed either.
        // Tests that change the flag in a loop therefore delete swap.dbf and swap.cdx first.
        if (diskName) libtest::MakeSwapTable(DataFolder() / "swap", {{L"X1", L"Title"}});
        std::wstring all;
        library_->ClearPathFromLocationsArray(all);
        WriteBook(Tree(), HardDiskViews());
    }
    fs::path DiskBook() const { return DvdFolder() / "Books" / "X1"; }
    // What the host does when it puts the book's disk in.
    void InsertDisk(const std::vector<MediaRow>& diskMedia = {}) {
        // This runs in the middle of a search, from the host's callback, so tables open under the
        // disk's folder are closed before their files are written. The new viewdata holds just
        // article 2, and without diskMedia the media database has no items.
        CloseAllTablesFromPath(DvdFolder().wstring());
        MakePrefsTable(DiskBook() / "attributes");
        fs::create_directories(DiskBook());
        arttest::WriteViewdata(DiskBook() / "viewdata", {{2, "<P>from the disk</P>", 8, 3}});
        WriteMediaDB(DvdFolder() / "MediaDB" / "media", diskMedia);
    }
    // The display mode is set before the article is handed out, because it decides whether a
    // search may prompt and with which reason.
    std::unique_ptr<Article> Make(DWORD id, DWORD mode = DM_DISPLAY) {
        auto article = std::make_unique<Article>(Book(), LxdLocalMOID(id));
        article->SetDisplayMode(mode);
        return article;
    }

    Host host_;
};

TEST_F(MediaLocation, StoredHtmlIsTheRecordsTextFileOrCaptionByItsFormatAndLocation) {
    WriteFile(BookDir() / "page.htm", "<P>from a file</P>");
    // Lies outside the book's folder. The last two cases reach for it by a relative and by an
    // absolute path.
    WriteFile(Root() / "victim.htm", "secret");
    struct Case {
        ViewRow row;
        std::wstring html;
    } const cases[] = {
        {{1, "<P>in the table</P>", 8, 3}, L"<P>in the table</P>"},
        {{1, "page.htm", 8, 2}, L"<P>from a file</P>"},
        {{1, "<P>unused</P>", 1, 3, "A caption"}, L"A caption"},
        {{1, "http://x/y.htm", 8, 4}, L""},
        // A name that leads out of the book's folder is a missing file: nothing is read.
        {{1, "../../../victim.htm", 8, 2}, L""},
        {{1, (Root() / "victim.htm").string(), 8, 2}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.viewdata);
        // The book is rewritten with a single row for article 1, so the result depends on that
        // row's format and location. With format 1 the viewdata is passed over and the caption is
        // returned.
        WriteBook(Tree(), {c.row});
        auto article = Make(1);
        std::wstring html;
        // True means that the record was found, not that there is text: the Internet address and
        // the unreadable file names also give true, with an empty html. A record that is not found
        // gives false.
        ASSERT_TRUE(article->ReadHtml(html));
        EXPECT_EQ(c.html, html);
        EXPECT_EQ(nullptr, article->GetState().tables[1].get()) << "the tables are closed";
    }
    EXPECT_TRUE(host_.calls.empty());
}

// needs GetSpecialFormat (the built-in kinds of the formats)
TEST_F(MediaLocation, ARecordOnTheHardDiskIsFoundWithoutAPromptWhileTheDiskIsAway) {
    MakeBook(true);
    auto article = Make(1);
    std::wstring html;
    ASSERT_TRUE(article->ReadHtml(html));
    EXPECT_EQ(L"<P>here</P>", html);
    eLocation location{};
    eDriveType drive{};
    // Unlike ReadHtml, this leaves the tables open and returns one of them standing on the record,
    // so the id is read before CloseAllTables.
    EXPECT_EQ(1u, RecordID(article->LoadMediaFormat(1, location, drive)));
    EXPECT_EQ(LXD_DRIVE_HARD_DISK, drive);
    EXPECT_EQ(LXD_LOC_TABLE, location);
    EXPECT_EQ(8, article->GetState().mediaFormat);
    article->CloseAllTables();
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(MediaLocation, ARecordOnlyOnTheAbsentDiskIsPromptedForUntilTheHostRefuses) {
    struct Case {
        bool diskName;
        DWORD mode;
        std::vector<int> reasons; // the book search's own prompt, then the reading's
        std::wstring text;
        bool second;
    } const cases[] = {
        {true, DM_DISPLAY, {1, 1}, L"Disk 1", true},
        {true, DM_PRINT_ARTICLE_HTML, {1, 2}, L"Disk 1", true},
        {true, DM_EXPORT_ARTICLE_HTML, {1, 2}, L"Disk 1", true},
        {true, DM_BINDER, {1, 2}, L"Disk 1", true},
        // Without a disk name the book's name stands in, and only the reading asks.
        {false, DM_DISPLAY, {1}, L"Book 1", false},
        // The publishing tool's output never prompts.
        {true, DM_LEXI_KERN, {}, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diskName << " " << std::hex << c.mode);
        // The tables are closed before the swap files are deleted. The deletion itself matters for
        // the case without a disk name, which would otherwise find the swap table of the pass
        // before it.
        CloseAllTablesFromPath(Root().wstring());
        fs::remove(DataFolder() / "swap.dbf");
        fs::remove(DataFolder() / "swap.cdx");
        MakeBook(c.diskName);
        host_.calls.clear();
        auto article = Make(2, c.mode);
        // Filled beforehand to show that a failed read leaves the caller's text alone.
        std::wstring html = L"kept";
        EXPECT_FALSE(article->ReadHtml(html));
        EXPECT_EQ(L"kept", html);
        // With a named disk the display mode gives 1, 1, while the print, export and binder modes
        // give 1, 2: the first prompt is the same and the second carries the mode's own reason.
        EXPECT_EQ(c.reasons, host_.Reasons());
        for (const Call& call : host_.calls) {
            EXPECT_EQ(c.text, call.text);
            EXPECT_FALSE(call.first);
            EXPECT_EQ(c.second, call.second);
        }
        // The format query never prompts and leaves the format as it was.
        host_.calls.clear();
        EXPECT_EQ(0, article->GetMediaFormat());
        EXPECT_TRUE(host_.calls.empty());
        EXPECT_EQ(nullptr, article->GetState().tables[2].get());
    }
}

TEST_F(MediaLocation, TheFormatSearchAsksAgainForACopyAfterTheBookSearchWasRefused) {
    MakeBook(true);
    for (auto [mode, reasons] : {std::pair{DM_DISPLAY, std::vector<int>{1, 1}},
                                 {DM_PRINT_ARTICLE_HTML, std::vector<int>{1, 2}}}) {
        host_.calls.clear();
        auto article = Make(2, mode);
        eLocation location{};
        eDriveType drive{};
        // The same two prompts as for ReadHtml, here from the format search called directly. A
        // refusal ends in a null table.
        EXPECT_EQ(nullptr, article->LoadMediaFormat(2, location, drive));
        EXPECT_EQ(reasons, host_.Reasons());
        article->CloseAllTables();
    }
}

TEST_F(MediaLocation, TheHostPuttingTheDiskInHasTheRecordFoundOnIt) {
    MakeBook(true);
    host_.answer = true;
    // The disk appears while the host is being asked, and the answer true makes the library look
    // again.
    host_.onPrompt = [&] { InsertDisk(); };
    auto article = Make(2);
    std::wstring html;
    ASSERT_TRUE(article->ReadHtml(html));
    EXPECT_EQ(L"<P>from the disk</P>", html);
    // One prompt is enough: the book search finds the disk after it, so the reading has no reason
    // to ask a second time.
    EXPECT_EQ(std::vector<int>{1}, host_.Reasons());

    // From here on the disk is in, so the list must still be empty after the three searches below.
    host_.calls.clear();
    eLocation location{};
    eDriveType drive{};
    EXPECT_EQ(2u, RecordID(article->FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, 2, drive)));
    EXPECT_EQ(LXD_DRIVE_DVD, drive);
    EXPECT_EQ(2u, RecordID(article->LoadMediaFormat(2, location, drive)));
    EXPECT_EQ(LXD_DRIVE_DVD, drive);
    // The tree does hold a record 2, so the null comes from the kind of table asked for and not
    // from a missing record.
    EXPECT_EQ(nullptr, article->FindInHDorDVD(LXD_FT_BOOK_TREE, 2, drive)) << "no search over other tables";
    article->CloseAllTables();
    EXPECT_TRUE(host_.calls.empty()) << "the right disk is in";
}

// The book's viewdata on a disk of another update level: the disk in the drive is named for what
// is wrong with it.
TEST_F(MediaLocation, ADiskOfAnotherUpdateLevelIsPromptedForWithItsReason) {
    // With the book at update 5 and original version 3, a disk at 1 is reported as older and one
    // at 9 as newer. Version 4, which the host puts in later, is accepted.
    SetAttr(BookDir(), L"Update Version #", L"5");
    SetAttr(BookDir(), L"Original Version #", L"3");
    struct Case {
        const wchar_t* onDisk; // the disk's update version; null: no readable disk
        eCdErrType reason;
    } const cases[] = {{L"1", LXD_CD_ERR_OLDER_UPDATE}, {L"9", LXD_CD_ERR_NEWER_UPDATE}, {nullptr, LXD_CD_ERR_BOOK_DISK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CloseAllTablesFromPath(Root().wstring());
        // Removes the attributes table of the pass before, since the last case depends on the disk
        // having none.
        fs::remove_all(DvdFolder() / "Books");
        fs::create_directories(DiskBook());
        // Article 2 is on the disk in each case, so it is the disk's attributes, and not a missing
        // record, that make the search fail.
        arttest::WriteViewdata(DiskBook() / "viewdata", {{2, "<P>from the disk</P>", 8, 3}});
        if (c.onDisk) {
            MakePrefsTable(DiskBook() / "attributes");
            SetAttr(DiskBook(), L"Update Version #", c.onDisk);
        }
        // Without a disk name the book search does not ask, which leaves a single prompt whose
        // reason can be checked.
        MakeBook(false);
        host_.calls.clear();
        // The second half of the loop leaves the host answering true with an action set, so both
        // are put back before the next refusal is tested.
        host_.answer = false;
        host_.onPrompt = nullptr;
        auto article = Make(2);
        eLocation location{};
        eDriveType drive{};
        EXPECT_EQ(nullptr, article->LoadMediaFormat(2, location, drive));
        EXPECT_EQ(std::vector<int>{c.reason}, host_.Reasons());
        EXPECT_FALSE(article->GetState().diskPromptShown) << "cleared by the format search";
        article->CloseAllTables();

        // The host puts the right disk in: the record is found there, and the prompt is noted.
        host_.calls.clear();
        host_.answer = true;
        host_.onPrompt = [&] {
            // Only the attributes are replaced. The viewdata written at the start of the pass
            // stays, and record 2 is found in it once the version is accepted.
            CloseAllTablesFromPath(DvdFolder().wstring());
            MakePrefsTable(DiskBook() / "attributes");
            SetAttr(DiskBook(), L"Update Version #", L"4");
        };
        EXPECT_EQ(2u, RecordID(article->FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, 2, drive)));
        EXPECT_EQ(LXD_DRIVE_DVD, drive);
        EXPECT_EQ(std::vector<int>{c.reason}, host_.Reasons());
        // FindInHDorDVD leaves the flag set after a prompt, whereas LoadMediaFormat has cleared it
        // by the time it returns.
        EXPECT_TRUE(article->GetState().diskPromptShown);
        article->CloseAllTables();
    }
}

TEST_F(MediaLocation, NoDiskIsAskedForWhileTheBookIsBeingUpdated) {
    MakeBook(false);
    for (BYTE status : {4, 5}) {
        {
            // The status is written through a separate table object, flushed and closed at the end
            // of this block, before the article is made.
            auto table = libtest::OpenTable(DataFolder() / "library");
            ASSERT_TRUE(table);
            ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(1), lxd::tag::ID, true));
            table->SetField(lxd::fld::BOOKSTAT, status);
            ASSERT_EQ(0, table->WriteRec());
            table->FlushFile();
        }
        auto article = Make(2);
        std::wstring html;
        EXPECT_FALSE(article->ReadHtml(html)) << int(status);
        // A book without a disk name would otherwise prompt once for article 2, so the empty list
        // is the effect of the status.
        EXPECT_TRUE(host_.calls.empty()) << int(status);
    }
}

// An item of the media database (77): found there, or fetched from the Internet in the book
// record's format (2), or, in CD-less mode, replaced by the insert-disk picture (format 2,
// location 1).
TEST_F(MediaLocation, AMediaDatabaseItemIsFoundThereOrFallsBackToTheInternet) {
    // Names the table the search is expected to return: none, the book's own record, or the media
    // database on the hard disk or on the product disk.
    enum Table { kNone, kBook, kHardDiskMedia, kDiskMedia };
    struct Case {
        const char* what;
        DWORD mode;
        bool diskName, cdless, onHardDisk, onDisk;
        Table table;
        int location, format, drive, prompts;
    } const cases[] = {
        {"on the hard disk", DM_DISPLAY, false, false, true, true, kHardDiskMedia, 3, 1, 1, 0},
        {"on the product disk", DM_DISPLAY, false, false, false, true, kDiskMedia, 4, 5, 2, 0},
        {"in neither", DM_DISPLAY, false, false, false, false, kBook, 4, 2, 1, 0},
        {"on-line, the disk not looked at", DM_ONLINE_COMPILE, false, false, false, true, kBook, 4, 2, 1, 0},
        {"neither, a named disk refused", DM_DISPLAY, true, false, false, false, kNone, 0, 0, 0, 1},
        {"neither, a named disk, CD-less", DM_DISPLAY, true, true, false, false, kBook, 1, 2, 1, 0},
        {"neither, a named disk, on-line", DM_ONLINE_COMPILE, true, false, false, true, kBook, 4, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllTablesFromPath(Root().wstring());
        fs::remove_all(DataFolder() / "MediaDB");
        fs::remove_all(DvdFolder() / "MediaDB");
        fs::remove(DataFolder() / "swap.dbf");
        fs::remove(DataFolder() / "swap.cdx");
        // Written on each pass, with empty content when the case is not CD-less, so that the
        // setting does not carry over to the next case.
        SetRegistry(c.cdless ? "[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nCdlessMode=1\n" : "");
        // Both databases exist in each case. An item that should not be found is stored as 78, so
        // the search opens the table and misses 77. The two rows differ in format and location, 1
        // and 3 against 5 and 4, which shows whose record was used.
        WriteMediaDB(DataFolder() / "MediaDB" / "media", {{c.onHardDisk ? 77u : 78u, 1, 3}});
        WriteMediaDB(DvdFolder() / "MediaDB" / "media", {{c.onDisk ? 77u : 78u, 5, 4}});
        MakeBook(c.diskName);
        host_.calls.clear();

        auto article = Make(5, c.mode);
        // Location 9 is not expected in any case, so a search that returned a table without
        // setting the location would fail the check.
        eLocation location = static_cast<eLocation>(9);
        eDriveType drive = LXD_DRIVE_HARD_DISK_OR_DVD;
        LxdTableCodebase* table = article->LoadMediaFormat(5, location, drive);
        const LxdLQMediaState& state = article->GetState();
        switch (c.table) {
        case kNone: EXPECT_EQ(nullptr, table); break;
        case kBook: EXPECT_EQ(5u, RecordID(table)); break;
        case kHardDiskMedia: EXPECT_EQ(state.tables[3].get(), table); break;
        case kDiskMedia: EXPECT_EQ(state.tables[4].get(), table); break;
        }
        // Set in the refused case as well: the item's number is noted whether or not a record is
        // found.
        EXPECT_EQ(77u, state.lookedUpMediaDBID);
        EXPECT_TRUE(state.fromMediaDB);
        // A refused search returns null, and the location, format and drive are then not checked.
        // For the fallback the expected format 2 is that of the book's row 5, with location 4, or
        // 1 in CD-less mode.
        if (table) {
            EXPECT_EQ(c.location, location);
            EXPECT_EQ(c.format, state.mediaFormat);
            EXPECT_EQ(c.drive, drive);
        }
        // The media database object is held just when the item was found in one of the two
        // databases. The fallback to the book's record leaves it null.
        EXPECT_EQ(c.table == kHardDiskMedia || c.table == kDiskMedia, state.mediaDBObject != nullptr);
        EXPECT_EQ(static_cast<std::size_t>(c.prompts), host_.calls.size());
        EXPECT_TRUE(state.internetFallback) << "set again by the search";
        article->CloseAllTables();
    }
}

// needs GetMOType (the record's media-object kind)
TEST_F(MediaLocation, AnAmiItemWaitsForItsDiskAndThenClearsTheLibrarysTempFolder) {
    MakeBook(false);
    const fs::path temp = UserFolder() / "Temp";
    WriteFile(temp / "old.tmp", "x");
    host_.answer = true;
    // The prompt puts in a disk whose media database holds item 77. Item 5, also without a disk
    // name, takes the Internet fallback with no prompt, while this AMI item asks for its disk.
    host_.onPrompt = [&] { InsertDisk({{77, 5, 4}}); };
    auto article = Make(6);
    eLocation location{};
    eDriveType drive{};
    LxdTableCodebase* table = article->LoadMediaFormat(6, location, drive);
    EXPECT_EQ(article->GetState().tables[4].get(), table);
    EXPECT_NE(nullptr, table);
    EXPECT_EQ(LXD_DRIVE_DVD, drive);
    EXPECT_EQ(LXD_LOC_INTERNET, location);
    EXPECT_EQ(5, article->GetState().mediaFormat);
    ASSERT_EQ(1u, host_.calls.size());
    EXPECT_EQ(LXD_CD_ERR_BOOK_DISK, host_.calls[0].reason);
    // The flag is on while the host is asked and off again when the search returns, so it can be
    // seen only from inside the callback.
    EXPECT_TRUE(host_.calls[0].fullTextSwap);
    EXPECT_FALSE(library_->GetFullTextInstallDiskSwap());
    // The folder itself must remain; just its content is removed.
    EXPECT_TRUE(fs::exists(temp));
    EXPECT_FALSE(fs::exists(temp / "old.tmp"));
    article->CloseAllTables();
}

TEST_F(MediaLocation, TheSecondMediaComesFromTheRecordOrTheMediaDatabase) {
    // Item 88 is the one item in this database, so 89 stands for an item that is missing.
    WriteMediaDB(DataFolder() / "MediaDB" / "media", {{88, 5, 3}});
    struct Case {
        const char* what;
        ViewRow row;
        int location;        // given
        bool result;
        int locationAfter;
        int secondFormat;
        bool fromMediaDB;
        bool tableReplaced;
    } const cases[] = {
        {"media database, no id", {1, "x", 8, 3, "", "0", 7, 1}, 1, false, 1, 0, false, false},
        {"media database, found", {1, "x", 8, 3, "", "88", 7, 1}, 1, true, 3, 5, true, true},
        {"media database, missing", {1, "x", 8, 3, "", "89", 7, 1}, 1, true, 4, 7, true, false},
        {"a file", {1, "x", 8, 3, "", "b.gif", 7, 2}, 2, true, 2, 7, false, false},
        {"the table", {1, "x", 8, 3, "", "", 7, 3}, 3, true, 3, 7, false, false},
        {"none", {1, "x", 8, 3, "", "", 7, 0}, 0, true, 0, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBook(Tree(), {c.row});
        auto article = Make(1);
        eDriveType drive{};
        // The second media is read from a record that is already found, so the viewdata row is
        // looked up first. LoadMedia2Format may point table at another table, and record keeps the
        // first one for comparison.
        LxdTableCodebase* table = article->FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, 1, drive);
        ASSERT_NE(nullptr, table);
        LxdTableCodebase* record = table;
        // A second format of 9 stands for "not read".
        const_cast<LxdLQMediaState&>(article->GetState()).secondMediaFormat = 9;
        eLocation location = static_cast<eLocation>(c.location);
        // Location 1 is looked up in the media database. Id 88 is found and gives that record's
        // location 3 and format 5. Id 89 is missing, so the location becomes 4 and the row's own
        // format 7 is used. Id 0 returns false with format 0 and leaves the location alone.
        EXPECT_EQ(c.result, article->LoadMedia2Format(table, location, drive));
        EXPECT_EQ(c.locationAfter, location);
        EXPECT_EQ(c.secondFormat == 0 ? 0 : c.secondFormat, article->GetState().secondMediaFormat);
        EXPECT_EQ(c.fromMediaDB, article->GetState().secondFromMediaDB);
        EXPECT_EQ(c.tableReplaced, table != record);
        // The second database object exists exactly when table was replaced. The comparisons come
        // before CloseAllTables, while the tables are still open.
        EXPECT_EQ(c.tableReplaced, article->GetState().secondMediaDBObject != nullptr);
        article->CloseAllTables();
    }
}

TEST_F(MediaLocation, TheLocalMediaTypeIsTheTreeRecordsAndTheRemovableDiskIsAskedForByTheBooksName) {
    MakeBook(false);
    auto article = Make(1);
    // The same article object serves the three lookups, and their order matters: 99 has no tree
    // record and comes after an item of type 9, so the 0 shows that a failed lookup clears the
    // earlier type.
    for (auto [id, read, type] : {std::tuple{5u, true, 1u}, {1u, true, 9u}, {99u, false, 0u}}) {
        EXPECT_EQ(read, article->LoadLocalMediaType(id)) << id;
        EXPECT_EQ(type, article->GetState().localMediaType) << id;
    }
    host_.answer = true;
    // No search is involved here: the call goes straight to the host, returns its answer and
    // passes the reason on unchanged, 0 included.
    EXPECT_TRUE(article->DisplaySwapRemovableDiskMsg(static_cast<eCdErrType>(0)));
    EXPECT_TRUE(article->DisplaySwapRemovableDiskMsg(LXD_CD_ERR_CDRW));
    ASSERT_EQ(2u, host_.calls.size());
    EXPECT_EQ(0, host_.calls[0].reason) << "a book of the library's own folders";
    EXPECT_EQ(LXD_CD_ERR_CDRW, host_.calls[1].reason);
    for (const Call& call : host_.calls) {
        EXPECT_EQ(L"Book 1", call.text);
        EXPECT_FALSE(call.first);
        EXPECT_FALSE(call.second);
    }
}

} // namespace
