// The article's page road end to end over a real book: the page every named display mode makes
// of one text article (a table, two paragraphs, one embedded picture), the disk checks and fetch
// outcomes the road hands on, and the page of an article merged into its ancestor's.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdTemplatePrefs.h"
#include "lxu/process.h"
#include "page_road_fixture.h"

namespace {

using namespace arttest;

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

TEST_F(PageRoadTest, EveryNamedModeMakesItsOwnPage) {
    const std::wstring br = L"<BR CLEAR=\"ALL\">";
    enum Break { kNoBreak, kBreak, kWrappedBreak };
    struct Case {
        const char* name;
        DWORD mode;
        bool toString, frame, shibutz, markers;
        Break brk;
        bool copyright, media;
    } const cases[] = {
        {"display", DM_DISPLAY, false, true, true, true, kBreak, true, true},
        {"display, read mode", DM_DISPLAY_READ_MODE, false, true, true, true, kBreak, true, true},
        {"print, HTML", DM_PRINT_ARTICLE_HTML, false, true, false, true, kBreak, true, true},
        {"print, DOC", DM_PRINT_ARTICLE_DOC, false, true, false, true, kBreak, true, true},
        // No media bits; the comment-free exports lose the paragraph markers again.
        {"export, HTML", DM_EXPORT_ARTICLE_HTML, false, true, false, false, kBreak, true, false},
        {"export, DOC", DM_EXPORT_ARTICLE_DOC, false, true, false, true, kBreak, true, false},
        // The binder's HTML stays as edited: no frame, no copyright.
        {"export, binder HTML", DM_EXPORT_BINDER_HTML, false, false, false, false, kBreak, false, false},
        {"export, binder DOC", DM_EXPORT_BINDER_DOC, false, true, false, true, kBreak, false, false},
        // Exactly the reading mode: heading block only, no paragraph markers, no media.
        {"read", DM_READ_ARTICLE, false, true, false, false, kBreak, false, false},
        {"read, display", DM_READ_ARTICLE_DISPLAY, false, true, false, false, kBreak, false, false},
        {"on-line", DM_ONLINE_COMPILE, true, true, false, false, kNoBreak, false, true},
        {"display, additions marked", DM_DISPLAY | DM_MARK_ADDITIONS, false, true, true, true, kWrappedBreak, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearOutput(); // a page of the article already on screen would be shown again
        const Page page = Prepare(c.mode);
        ASSERT_TRUE(page.ok);
        EXPECT_EQ(c.toString, !page.file) << page.result;
        const std::wstring& html = page.html;
        EXPECT_TRUE(Has(html, L"First paragraph.") && Has(html, L"Second.")) << html;
        EXPECT_EQ(c.frame, html.rfind(L"<HTML>", 0) == 0) << html;
        EXPECT_EQ(c.shibutz, Has(html, L"<!**shibutz**>"));
        EXPECT_EQ(c.markers, Has(html, L"<!p1>") && Has(html, L"<!p2>"));
        EXPECT_EQ(c.brk != kNoBreak, Has(html, br));
        EXPECT_EQ(c.brk == kWrappedBreak, Has(html, L"<!**HOSAFA**>" + br + L"<!**SOF_HOSAFA**>"));
        EXPECT_EQ(c.copyright, Has(html, L"Publisher"));
        EXPECT_EQ(c.media, Has(html, L"<IMG SRC=")) << html;
        // Only the reading mode stops before the end of the heading is replaced by the links.
        EXPECT_EQ(lxd::IsExactly(c.mode, DM_READ_ARTICLE), Has(html, L"<!**sofkoteret**>"));
    }
}

// An id the book's tree lacks leaves the object without one: no page, nothing written.
TEST_F(PageRoadTest, AnArticleTheTreeLacksMakesNoPage) {
    for (const DWORD mode : {DM_DISPLAY, DM_DISPLAY | DM_OUTPUT_TO_WSTRING}) {
        const Page page = Prepare(mode, {}, 99);
        EXPECT_FALSE(page.ok);
        EXPECT_TRUE(page.result.empty()) << page.result;
    }
    EXPECT_TRUE(fs::is_empty(OutputFolder()));
}

// The handheld text holds no tags, its line breaks where the markup asked for them; the
// copyright block goes with it as plain text only while the object appends one.
TEST_F(PageRoadTest, HandheldTextIsPlainWithOrWithoutItsCopyright) {
    for (const bool append : {true, false}) {
        SCOPED_TRACE(append);
        const Page page = Prepare(DM_EXPORT_ARTICLE_HANDHELD, [&](LxdLQMediaDO& a) { a.AppendCopyright(append); });
        ASSERT_TRUE(page.ok);
        EXPECT_FALSE(page.file);
        EXPECT_FALSE(Has(page.html, L"<")) << page.html;
        EXPECT_TRUE(Has(page.html, L"Article\r\nFirst paragraph.")) << page.html;
        EXPECT_TRUE(Has(page.html, L"\r\nSecond.\r\nline")) << page.html;
        EXPECT_EQ(append, Has(page.html, L"\r\n&#169; Publisher 2026")) << page.html;
        EXPECT_EQ(append, lxd::HasAny(page.mode, DM_COPYRIGHT)) << "cleared for good";
    }
}

} // namespace

namespace {

struct Prompt {
    eCdErrType reason;
    bool first, second;
    std::wstring text;
};

// The host's disk prompt: records every call and answers as told, doing `onPrompt` first.
struct DiskHost {
    std::vector<Prompt> prompts;
    bool answer = false;
    std::function<void()> onPrompt;
};

bool AskForDisk(void* context, std::wstring& text, eCdErrType reason, bool first, bool second, LxdBook*) {
    auto* host = static_cast<DiskHost*>(context);
    host->prompts.push_back({reason, first, second, text});
    if (host->onPrompt) host->onPrompt();
    return host->answer;
}

// Article 2 is kept only on the book's product disk, which is not in.
class PageRoadDiskTest : public PageRoadTest {
protected:
    void SetUp() override {
        PageRoadTest::SetUp();
        library_->SetSwapCD_Callback(AskForDisk, &host_);
    }
    void TearDown() override {
        CloseAllTablesFromPath(Root().wstring());
        PageRoadTest::TearDown();
    }
    // The book kept on a named disk, article 2 not on the hard disk.
    void OnNamedDisk() {
        libtest::MakeSwapTable(DataFolder() / "swap", {{L"X1", L"Title"}});
        std::wstring all;
        library_->ClearPathFromLocationsArray(all);
        Write({{1, 0, L"Article"}, {2, 1, L"On the disk"}}, {{1, kArticleText, 8, 3}});
    }
    // What the host does when it puts the disk in.
    void InsertDisk() {
        const fs::path book = DvdFolder() / "Books" / "X1";
        CloseAllTablesFromPath(DvdFolder().wstring());
        fs::create_directories(book);
        libtest::MakePrefsTable(book / "attributes");
        WriteViewdata(book / "viewdata", {{2, "<P>from the disk</P>", 8, 3}});
    }
    DiskHost host_;
};

TEST_F(PageRoadDiskTest, ARefusedDiskMakesNoPageAndTheDiskIsAskedForByItsName) {
    OnNamedDisk();
    // The book search asks for the book's disk first; the reading asks then for the reason of the
    // output.
    struct Case {
        DWORD mode;
        eCdErrType reason;
    } const cases[] = {
        {DM_DISPLAY, LXD_CD_ERR_BOOK_DISK},
        {DM_PRINT_ARTICLE_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
        {DM_EXPORT_ARTICLE_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
        {DM_PRINT_BINDER_HTML, LXD_CD_ERR_BOOK_DISK_FOR_COPY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode);
        host_.prompts.clear();
        const Page page = Prepare(c.mode, {}, 2);
        EXPECT_FALSE(page.ok);
        EXPECT_TRUE(page.result.empty()) << page.result;
        ASSERT_EQ(2u, host_.prompts.size());
        EXPECT_EQ(LXD_CD_ERR_BOOK_DISK, host_.prompts[0].reason);
        EXPECT_EQ(c.reason, host_.prompts[1].reason);
        for (const Prompt& p : host_.prompts) {
            EXPECT_FALSE(p.first);
            EXPECT_TRUE(p.second) << "a disk name";
            EXPECT_EQ(L"Disk 1", p.text);
        }
    }
    // The format alone is looked for without ever asking.
    host_.prompts.clear();
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    article.GetMediaFormat();
    article.CloseAllTables();
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(PageRoadDiskTest, TheDiskPutInGivesThePageFromTheDisk) {
    OnNamedDisk();
    host_.answer = true;
    host_.onPrompt = [&] { InsertDisk(); };
    const Page page = Prepare(DM_DISPLAY | DM_OUTPUT_TO_WSTRING, {}, 2);
    ASSERT_TRUE(page.ok);
    EXPECT_FALSE(host_.prompts.empty());
    EXPECT_TRUE(Has(page.html, L"<P>from the disk</P>")) << page.html;
}

} // namespace

namespace {

std::size_t Count(const std::wstring& text, const std::wstring& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The page's on-load script holds the lines of that page's pictures only, also when the same
// object makes its page again.
TEST_F(PageRoadTest, TheOnLoadScriptIsThatOfThePageAlone) {
    SetTemplate(L"OnLoad Function", L"<SCRIPT>function go(){'**goof**}</SCRIPT>");
    SetTemplate(L"FlPix VBScript", L"Show(\"**Kovetz**\")");
    SetTemplate(L"Media HTML #14", L"<OBJECT ID=**shem**>");
    Write({{1, 0, L"Article"}, {8, 1, L"Zoom", 1, 4}},
          {{1, "<P>a<!EMBEDDED=8 FRAME=off></P>", 8, 3}, {8, "fpx bytes", 14, 3}});
    LxdLQMediaDO article(Book(), LxdLocalMOID(1));
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const Page made = Prepare(article, DM_DISPLAY | DM_REWRITE_HTML | DM_OUTPUT_TO_WSTRING);
        ASSERT_TRUE(made.ok);
        EXPECT_EQ(1u, Count(made.html, L"Show(")) << made.html;
    }
}

} // namespace

namespace {

// Item 5, a picture kept in the media database as 77, shown alone and embedded in article 1.
class PageRoadMediaDBTest : public PageRoadTest {
protected:
    void SetUp() override {
        PageRoadTest::SetUp();
        SetTemplateData(L"No connection Gif", "no connection", true);
        SetTemplateData(L"No Swap Gif", "insert disk", true);
    }
    void TearDown() override {
        CloseAllTablesFromPath(Root().wstring());
        PageRoadTest::TearDown();
    }
    void WriteItem() {
        Write({{1, 0, L"Article"}, {5, 1, L"Net picture", 1, 4, 0, 0, 77}},
              {{1, "<P>text<!EMBEDDED=5 FRAME=off></P>", 8, 3}, {5, "77", 2, 1}});
    }
    std::string Out(const char* name) const {
        return fs::exists(OutputFolder() / name) ? libtest::ReadAll(OutputFolder() / name) : "(none)";
    }
};

// Missing from both media databases, the item is fetched from the Internet in the format of the
// book's record; without a connection its place takes the no-connection picture. In CD-less mode
// the item of a book kept on a disk is shown alone with the insert-disk picture instead (an
// embedded one shows nothing).
TEST_F(PageRoadMediaDBTest, AnItemOutOfReachLeavesItsNoticePicture) {
    struct Case {
        const char* what;
        bool cdless;
        DWORD id;
        std::string picture;
    } const cases[] = {
        {"alone", false, 5, "no connection"},
        {"embedded", false, 1, "no connection"},
        {"alone, CD-less", true, 5, "insert disk"},
        {"embedded, CD-less", true, 1, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllTablesFromPath(Root().wstring());
        SetRegistry(c.cdless ? "[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nCdlessMode=1\n" : "");
        if (c.cdless) libtest::MakeSwapTable(DataFolder() / "swap", {{L"X1", L"Title"}});
        std::wstring all;
        library_->ClearPathFromLocationsArray(all);
        WriteItem();
        ClearOutput();
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        const Page page = Prepare(article, DM_DISPLAY);
        ASSERT_TRUE(page.ok) << "the page is made all the same";
        EXPECT_EQ(L"file://" + (OutputFolder() / (std::to_wstring(c.id) + L"X1.htm")).wstring(), page.result);
        EXPECT_EQ(c.picture, Out("5X1"));
        if (c.id == 5) {
            EXPECT_EQ(2, article.GetState().mediaFormat) << "the book record's format";
        }
    }
}

// An on-line page never looks into the product disk's media database, which holds the item: the
// item keeps the book record's format (its subfolder says so) and no media-database record.
TEST_F(PageRoadMediaDBTest, OnLineTheDisksMediaDatabaseIsNeverOpened) {
    WriteMediaDB(DvdFolder() / "MediaDB" / "media", {{77, 1, 4}});
    WriteItem();
    struct Case {
        DWORD mode;
        bool fromDisk;
    } const cases[] = {{DM_ONLINE_COMPILE, false}, {DM_DISPLAY, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromDisk);
        ClearOutput();
        LxdLQMediaDO item(Book(), LxdLocalMOID(5));
        const Page page = Prepare(item, c.mode);
        ASSERT_TRUE(page.ok);
        EXPECT_EQ(c.fromDisk, item.GetState().mediaDBObject != nullptr);
        EXPECT_EQ(!c.fromDisk, fs::exists(OutputFolder() / "media" / "JPG"));
        EXPECT_FALSE(fs::exists(OutputFolder() / "media" / "GIF"));
    }
}

} // namespace
