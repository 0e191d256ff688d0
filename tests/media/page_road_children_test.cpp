// Child articles merged into their parent's page, an article shown on its merged ancestor's page,
// and the publishing tool's text of an article with the place it takes in the tool's text.
#include <gtest/gtest.h>

#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdUserPreferences.h"
#include "page_road_fixture.h"

namespace {

using namespace arttest;

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

/* The outline:
 *   1 Article           (the fixture's text, with the picture 3)
 *     2 Child
 *       4 Grandchild
 *     5 Media           (a picture item, not a text)
 *       6 Hidden        (a text under the picture)
 *     7 Last child
 */
class PageRoadChildrenTest : public PageRoadTest {
protected:
    void SetUp() override {
        PageRoadTest::SetUp();
        SetAttr(BookDir(), L"End <H2>", L"<HR CLASS=e2>");
        SetAttr(BookDir(), L"End <H3>", L"<HR CLASS=e3>");
        TreeRow child{2, 1, L"Child"}, grandchild{4, 2, L"Grandchild"}, last{7, 1, L"Last child"};
        child.htmlLevel = last.htmlLevel = 2;
        grandchild.htmlLevel = 3;
        TreeRow hidden{6, 5, L"Hidden"};
        hidden.htmlLevel = 3;
        Write({{1, 0, L"Article"}, child, grandchild, {5, 1, L"Media", 1, 3}, hidden, last},
              {{1, kArticleText, 8, 3},
               {2, "<P>child text</P>", 8, 3},
               {4, "<P>grandchild text</P>", 8, 3},
               {5, GifBytes(10, 10), 1, 3},
               {6, "<P>hidden text</P>", 8, 3},
               {7, "<P>last text</P>", 8, 3}});
        Book().SetMergingLevel(1);
    }
};

TEST_F(PageRoadChildrenTest, TextChildrenAreMergedInOrderWithTheirHeadingEnds) {
    const Page page = Prepare(DM_DISPLAY | DM_MERGE_ONLY_CHILDREN | DM_OUTPUT_TO_WSTRING);
    ASSERT_TRUE(page.ok);
    const std::wstring& html = page.html;
    const std::wstring order[] = {L"Second.",          L"Child</H2>", L"child text",  L"<HR CLASS=e2>",
                                  L"Grandchild</H3>",  L"grandchild text",             L"<HR CLASS=e3>",
                                  L"Last child</H2>",  L"last text",  L"<HR CLASS=e2>"};
    std::size_t at = 0;
    for (const std::wstring& part : order) {
        const std::size_t found = html.find(part, at);
        ASSERT_NE(std::wstring::npos, found) << "after " << at << ": " << std::string(part.begin(), part.end());
        at = found + part.size();
    }
    EXPECT_FALSE(Has(html, L"hidden text")) << "nothing under a media item is merged";
    EXPECT_FALSE(Has(html, L"Hidden"));
}

// On screen an article merged into an ancestor's page is that page, at the article's anchor.
TEST_F(PageRoadChildrenTest, AMergedChildOnScreenIsItsAncestorsPageAtItsAnchor) {
    ASSERT_TRUE(library_->GetUserPrefs()->SetSubArticles(true));
    const Page page = Prepare(DM_DISPLAY, {}, 4);
    ASSERT_TRUE(page.ok);
    const std::wstring root = L"file://" + (OutputFolder() / "1X1").wstring();
    EXPECT_EQ(root, page.result.substr(0, root.size())) << page.result;
    const std::wstring anchor = L".htm#4";
    ASSERT_GT(page.result.size(), anchor.size());
    EXPECT_EQ(anchor, page.result.substr(page.result.size() - anchor.size()));
    const std::string file = libtest::ReadAll(page.result.substr(7, page.result.size() - 7 - 2));
    EXPECT_NE(std::string::npos, file.find("<A NAME= \"4\"></A><H3>Grandchild</H3>")) << file;
}

// The links to the children under the heading: wherever the mode asks for them on screen; in
// article and binder exports only while the user merges sub-articles; never in print.
TEST_F(PageRoadChildrenTest, LinksToTheChildrenFollowTheModeAndTheUsersSetting) {
    struct Case {
        const char* name;
        DWORD mode;
        bool withSubArticles, withoutSubArticles;
    } const cases[] = {
        {"display", DM_DISPLAY, true, true},
        {"read, display", DM_READ_ARTICLE_DISPLAY, true, true},
        {"print", DM_PRINT_ARTICLE_HTML, false, false},
        {"export, HTML", DM_EXPORT_ARTICLE_HTML, true, false},
        {"export, DOC", DM_EXPORT_ARTICLE_DOC, true, false},
        {"export, binder HTML", DM_EXPORT_BINDER_HTML, true, false},
        {"handheld with links", DM_EXPORT_ARTICLE_HANDHELD | DM_LINKS_TO_CHILDREN_HTML, true, false},
    };
    // An export is the same export when the object appends no copyright (which takes the
    // copyright bit out of its mode).
    for (const Case& c : cases) {
        for (const bool subArticles : {true, false}) {
            for (const bool copyright : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << " " << subArticles << " copyright " << copyright);
                ASSERT_TRUE(library_->GetUserPrefs()->SetSubArticles(subArticles));
                ClearOutput();
                // Merging off: a child's name on the page can only be its link.
                const Page page = Prepare(c.mode | DM_DISABLE_MERGE,
                                          [&](LxdLQMediaDO& article) { article.AppendCopyright(copyright); });
                ASSERT_TRUE(page.ok);
                EXPECT_EQ(subArticles ? c.withSubArticles : c.withoutSubArticles, Has(page.html, L"Last child</A>"))
                    << page.html;
            }
        }
    }
}

// The publishing tool's text: the article alone in the tool's mode, its media as tags that carry
// the media's id (no media file written), and the place of each text in the tool's running text
// kept in the article's record.
TEST_F(PageRoadChildrenTest, ThePublishingToolsTextsRecordTheirPlacesInTurn) {
    std::int32_t offset = 0;
    std::wstring folder = OutputFolder().wstring();
    std::wstring texts[2];
    const DWORD ids[2] = {1, 7};
    for (int i = 0; i < 2; ++i) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(ids[i]));
        article.SetDisplayMode(DM_DISPLAY);
        ASSERT_TRUE(article.LoadToWstring(folder, texts[i], &offset)) << ids[i];
        EXPECT_FALSE(lxd::HasAny(article.GetDisplayMode(), DM_SCREEN)) << "the tool's own mode";
    }
    EXPECT_EQ(static_cast<std::int32_t>(texts[0].size() + texts[1].size()), offset);
    EXPECT_TRUE(Has(texts[0], L"<IMG BORDER=0 LK_MEDIA_ID=3 WIDTH= HEIGHT=>")) << texts[0];
    EXPECT_FALSE(Has(texts[0], L"child text")) << "merging is off in the tool's mode";
    EXPECT_TRUE(Has(texts[1], L"last text")) << texts[1];
    EXPECT_TRUE(fs::is_empty(OutputFolder())) << "no media file";

    const std::pair<std::int32_t, std::int32_t> places[2] = {
        {0, static_cast<std::int32_t>(texts[0].size())},
        {static_cast<std::int32_t>(texts[0].size()), static_cast<std::int32_t>(texts[1].size())}};
    for (int i = 0; i < 2; ++i) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(ids[i]));
        std::int32_t length = -1;
        EXPECT_EQ(places[i].first, article.GetOffsetInPlainBuffer(&length)) << ids[i];
        EXPECT_EQ(places[i].second, length) << ids[i];
    }
}

} // namespace
