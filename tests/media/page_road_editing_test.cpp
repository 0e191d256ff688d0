// The editing of an article's text on its way to the page, seen in the pages the road makes: where
// the heading block goes, the main title left out, printing without media, and embedded-media
// markers that follow each other.
#include <gtest/gtest.h>

#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdUserPreferences.h"
#include "page_road_fixture.h"

namespace {

using namespace arttest;

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

const std::wstring kTitleEnd = L"Article</H1>";
const std::wstring kTextStart = L"<EM CLASS = dotxt_s></EM>";

// The heading block goes after the ordinary comments that open the text, up to a generated
// marker or the first embedded media; at the very start when the text opens with neither.
TEST_F(PageRoadTest, TheHeadingBlockGoesAfterTheOpeningComments) {
    struct Case {
        std::string text;
        std::wstring before; // right before the block's title (empty: the block opens the text)
        std::wstring after;  // right after the block
    } const cases[] = {
        {"<!-- a --><!**gen**>body", L"<!-- a -->", L"<!**gen**>body"},
        {"<!-- a --><!-- b -->body<!**gen**>", L"<!-- b -->", L"body<!**gen**>"},
        // The only ordinary comment after an opening tag: the block follows that first tag.
        {"<B>x</B><!-- a -->body", L"<B>", L"x</B><!-- a -->body"},
        {"<!**gen**><!-- a -->body", L"", L"<!**gen**><!-- a -->body"},
        {"<!EMBEDDED=3 FRAME=off><!-- a -->body", L"", L"<!EMBEDDED=3 FRAME=off>"},
        {"body <B>no comment</B>", L"", L"body <B>no comment</B>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write({{1, 0, L"Article"}}, {{1, c.text, 8, 3}});
        const Page page = Prepare(DM_DISPLAY | DM_OUTPUT_TO_WSTRING);
        ASSERT_TRUE(page.ok);
        EXPECT_TRUE(Has(page.html, c.before + kTitleEnd)) << page.html;
        EXPECT_TRUE(Has(page.html, kTextStart + c.after)) << page.html;
    }
}

TEST_F(PageRoadTest, WithoutTheMainTitleTheHeadingIsClosedEmpty) {
    const Page page = Prepare(DM_DISPLAY | DM_NO_MAIN_TITLE | DM_OUTPUT_TO_WSTRING);
    ASSERT_TRUE(page.ok);
    EXPECT_FALSE(Has(page.html, L"Article")) << page.html;
    EXPECT_TRUE(Has(page.html, L"</H1></A>\r\n")) << page.html;
}

// Printing without media leaves the text as numbered: no media, and neither its pictures nor its
// comments are taken out.
TEST_F(PageRoadTest, PrintingWithoutMediaKeepsPicturesAndComments) {
    Write({{1, 0, L"Article"}}, {{1, "<P>a<IMG SRC=\"deco.gif\"><!-- note --><!EMBEDDED=3 FRAME=off></P>", 8, 3}});
    for (const bool printMedia : {true, false}) {
        SCOPED_TRACE(printMedia);
        ASSERT_TRUE(library_->GetUserPrefs()->SetPrintMedia(printMedia));
        const Page page = Prepare(DM_PRINT_ARTICLE_HTML | DM_NO_IMAGES | DM_NO_COMMENTS | DM_OUTPUT_TO_WSTRING);
        ASSERT_TRUE(page.ok);
        EXPECT_EQ(!printMedia, Has(page.html, L"<IMG SRC=\"deco.gif\">")) << page.html;
        EXPECT_EQ(!printMedia, Has(page.html, L"<!-- note -->")) << page.html;
        EXPECT_EQ(!printMedia, Has(page.html, L"<!p1>")) << page.html;
        EXPECT_FALSE(Has(page.html, L"3X1")) << "no media either way: none printed, or pictures removed";
    }
}

// Every embedded-media marker is handled, also one right behind a marker whose media gave
// nothing.
TEST_F(PageRoadTest, AdjacentEmbeddedMarkersAreAllEmbedded) {
    struct Case {
        std::string text;
        int embedded;   // markers handled
        bool picture;   // the picture 3 shown
    } const cases[] = {
        {"<P>a<!EMBEDDED=9><!EMBEDDED=3 FRAME=off></P>", 2, true},
        {"<P>a<!EMBEDDED=8><!EMBEDDED=9></P>", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write({{1, 0, L"Article"}}, {{1, c.text, 8, 3}});
        LxdLQMediaDO article(Book(), LxdLocalMOID(1));
        const Page page = Prepare(article, DM_PRINT_ARTICLE_HTML | DM_OUTPUT_TO_WSTRING);
        ASSERT_TRUE(page.ok);
        EXPECT_EQ(1 + c.embedded, article.GetState().embeddedMediaCounter);
        EXPECT_EQ(c.picture, Has(page.html, L"<!EMBEDDED=3 FRAME=off><IMG SRC=")) << page.html;
    }
}

} // namespace
