// The article's page road end to end over a real book: the page every named display mode makes
// of one text article (a table, two paragraphs, one embedded picture), the disk checks and fetch
// outcomes the road hands on, and the page of an article merged into its ancestor's.
#include <gtest/gtest.h>

#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdTemplatePrefs.h"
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
