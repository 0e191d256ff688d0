// Sizes of embedded pictures without one, picture widths, captions, picture-tag removal and the
// playability switches of an article object over a real book and template.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdBookAttribs.h"
#include "LxdTemplatePrefs.h"
#include "article_fixture.h"
#include "pages_probe.h"

namespace {

using namespace arttest;

// Checks how an article object sizes pictures, against default widths that SetUp writes into the
// template before the article is made. Sizes travel as strings: a test passes what a page asks
// for, the call rewrites the strings in place, and the result is compared. The fixture's article
// is shared by the calls of one test, so a display mode set on it lasts until the next is set.
// Objects made without a book show what the methods answer with nothing to consult.
class PictureSizesTest : public PagesBookTest {
protected:
    void SetUp() override {
        PagesBookTest::SetUp();
        // The three widths differ, so a result tells which default was chosen: 200 for a landscape
        // picture, 120 for a portrait, 250 for one that is nearly square.
        SetTemplate(L"Square Def Wid Emb", 250);
        SetTemplate(L"Ldscpe Def Wid Emb", 200);
        SetTemplate(L"Prtrt  Def Wid Emb", 120);
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Picture", 1, 4}}, {{2, GifBytes(10, 10), 1, 3}});
        ReloadTemplate();
        article_ = std::make_unique<PagesArticle>(Book(), 2);
        article_->OpenPreferences();
    }
    std::wstring Jpeg(WORD width, WORD height) {
        const fs::path file = OutputFolder() / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
        std::ofstream(file, std::ios::binary) << JpegBytes(width, height);
        return file.wstring();
    }
    std::unique_ptr<PagesArticle> article_;
};

// A width of "0" asks for the template's default, while an empty string means that the side was
// not given.
struct SizeCase {
    WORD pixelWidth, pixelHeight;
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* wantWidth;
    const wchar_t* wantHeight;
};

TEST_F(PictureSizesTest, AJpegIsSizedFromItsOwnProportions) {
    // The missing side follows the picture's own proportions and loses its fraction: 300 by 310 at
    // the default 250 gives 250 × 310 / 300 = 258, and 310 by 300 gives 241. A height alone works
    // the other way, 150 × 400 / 300 = 200.
    const SizeCase cases[] = {
        {400, 300, L"0", L"", L"200", L"150"},     // landscape default
        {300, 400, L"0", L"", L"120", L"160"},     // portrait default
        {300, 310, L"0", L"", L"250", L"258"},     // nearly square, taller than wide
        {310, 300, L"0", L"", L"250", L"241"},     // nearly square, wider than high
        {400, 300, L"100", L"", L"100", L"75"},    // the width asked, the height follows
        {333, 100, L"100", L"9", L"100", L"30"},   // truncated; a given height is recomputed
        {400, 300, L"", L"150", L"200", L"150"},   // only a height
        {400, 300, L"", L"", L"0", L"0"},          // neither: nothing to scale
        {0, 300, L"0", L"7", L"0", L"7"},          // read as no width: unchanged
        {400, 0, L"100", L"", L"100", L""},        // read as no height: unchanged
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelWidth) + "x" + std::to_string(c.pixelHeight));
        std::wstring width = c.width, height = c.height;
        article_->EditJpegSize(Jpeg(c.pixelWidth, c.pixelHeight), width, height);
        EXPECT_EQ(c.wantWidth, width);
        EXPECT_EQ(c.wantHeight, height);
    }
    // Without a file there are no proportions, so even the "0" that asks for a default width stays
    // as it came.
    std::wstring width = L"0", height = L"5";
    article_->EditJpegSize((OutputFolder() / "missing.jpg").wstring(), width, height);
    EXPECT_EQ(L"0", width);
    EXPECT_EQ(L"5", height);
}

// The path names no file, so the numbers can come only from the template and a fixed ratio. The
// rows agree with 406 to 306, fractions dropped: 300 × 406 / 306 = 398 and 200 × 306 / 406 = 150,
// the given 999 being replaced.
TEST_F(PictureSizesTest, AGifTakesTheFixedAspectWithoutReadingTheFile) {
    SetTemplate(L"Ldscpe Def Wid Emb", 406);
    ReloadTemplate();
    const struct {
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* wantWidth;
        const wchar_t* wantHeight;
    } cases[] = {
        {L"0", L"", L"406", L"306"},
        {L"", L"300", L"398", L"300"},
        {L"200", L"999", L"200", L"150"},
        {L"", L"", L"0", L"0"},
    };
    for (const auto& c : cases) {
        std::wstring width = c.width, height = c.height;
        article_->EditGifSize(L"/no/such/file.gif", width, height);
        EXPECT_EQ(c.wantWidth, width) << c.width << "," << c.height;
        EXPECT_EQ(c.wantHeight, height) << c.width << "," << c.height;
    }
}

// needs GetSpecialFormat (format 1 is a GIF, 2 a JPEG, 10 a player's)
TEST_F(PictureSizesTest, PictureFormatsChooseTheirRuleAndThePublishingToolSizesNothing) {
    const std::wstring jpeg = Jpeg(400, 300);
    // The last column is what GetImageWidth answers for the same file. Format 1 gives 406, which
    // is neither the file's 400 nor the template's 200, and the last row shows that DM_LEXI_KERN
    // stops the sizing but not this lookup.
    const struct {
        WORD format;
        DWORD mode;
        const wchar_t* wantWidth;
        const wchar_t* wantHeight;
        const wchar_t* imageWidth;
    } cases[] = {
        {2, DM_DISPLAY, L"200", L"150", L"400"},
        {1, DM_DISPLAY, L"200", L"150", L"406"}, // the GIF rule, 200 × the aspect
        {10, DM_DISPLAY, L"0", L"", L""},
        {2, DM_LEXI_KERN, L"0", L"", L"400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        article_->SetDisplayMode(c.mode);
        std::wstring width = L"0", height;
        article_->EditImageSize(jpeg, width, height, c.format);
        EXPECT_EQ(c.wantWidth, width);
        EXPECT_EQ(c.wantHeight, height);
        EXPECT_EQ(c.imageWidth, article_->GetImageWidth(jpeg, c.format));
    }
    EXPECT_EQ(L"", article_->GetImageWidth((OutputFolder() / "missing.jpg").wstring(), 2));
    EXPECT_EQ(L"", LxdLQMediaDO::GetJpgWidth(Jpeg(0, 10)));
}

// The color leaves in one of two ways. Without HTML before captions the text comes back bare, the
// HTML after captions is ignored, and the color argument is filled. With it the color argument is
// left alone ("kept"), and printing closes the book's FONT, wraps the caption in a black one and
// opens another for the book's closing tag to end.
TEST_F(PictureSizesTest, CaptionsTakeTheBooksCaptionHtmlAndArePrintedBlack) {
    const std::wstring kBefore = L"<FONT SIZE=2>", kAfter = L"</FONT>";
    const struct {
        bool withBefore;
        DWORD mode;
        const wchar_t* html;
        const wchar_t* color;
    } cases[] = {
        {false, DM_DISPLAY, L"Cap", L"#336699"},
        {false, DM_PRINT_ARTICLE_HTML, L"Cap", L"\"black\""},
        {true, DM_DISPLAY, L"<FONT SIZE=2>Cap</FONT>", L"kept"},
        {true, DM_PRINT_ARTICLE_HTML, L"<FONT SIZE=2></FONT><FONT color=\"black\">Cap</FONT><FONT></FONT>", L"kept"},
    };
    SetAttr(BookDir(), GetConstStrCaptionColor(), L"#336699");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.withBefore ? "before " : "") + std::to_string(c.mode));
        SetAttr(BookDir(), GetConstStrBeforeCaption(), c.withBefore ? kBefore : L"");
        SetAttr(BookDir(), GetConstStrAfterCaption(), kAfter);
        // SetAttr writes into the book's folder, so the open book must drop the attributes it has
        // already read before it can show this row's.
        Book().ResetAttribs();
        article_->SetDisplayMode(c.mode);
        std::wstring html = L"old", color = L"kept";
        EXPECT_TRUE(article_->GetCaptionTextAndColor(L"Cap", html, color));
        EXPECT_EQ(c.html, html);
        EXPECT_EQ(c.color, color);
    }
    LxdLQMediaDO bookless;
    std::wstring html, color = L"x";
    EXPECT_TRUE(bookless.GetCaptionTextAndColor(L"Cap", html, color));
    EXPECT_EQ(L"Cap", html);
    EXPECT_EQ(L"", color);
}

// An upper-case tag is taken even when a lower-case one stands before it, as in the second row; a
// lower-case tag goes only when there is no upper-case one. A tag without its ">" is removed up to
// the end of the text.
TEST(PictureTags, OnlyOnePictureTagGoesAnUpperCaseOneFirst) {
    const struct {
        const wchar_t* text;
        bool removed;
        const wchar_t* after;
    } cases[] = {
        {L"a<IMG SRC=x>b<img src=y>c", true, L"ab<img src=y>c"},
        {L"a<img src=y>b<IMG SRC=x>c", true, L"a<img src=y>bc"},
        {L"a<img src=y>b<img src=z>c", true, L"ab<img src=z>c"},
        {L"x<IMG SRC=cut", true, L"x"},
        {L"no picture here", false, L"no picture here"},
        {L"IMG without a tag", false, L"IMG without a tag"},
    };
    LxdLQMediaDO article;
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(c.removed, article.RemoveImgTagFromWstring(text)) << c.text;
        EXPECT_EQ(c.after, text);
    }
}

TEST_F(PictureSizesTest, PlayabilityIsTheTemplatesOverrideOrItsPlayerCheck) {
    LxdLQMediaDO bookless;
    EXPECT_FALSE(bookless.GetShouldTryToPlayMedia(1));
    EXPECT_FALSE(bookless.SetOverrideIsPlayable(4, true));

    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    EXPECT_TRUE(article.GetShouldTryToPlayMedia(1)) << "a GIF needs no player";
    EXPECT_FALSE(article.GetShouldTryToPlayMedia(4)) << "no film player is installed here";
    EXPECT_TRUE(article.SetOverrideIsPlayable(4, true));
    EXPECT_TRUE(article.GetShouldTryToPlayMedia(4));
    ReloadTemplate();
    EXPECT_TRUE(article.GetShouldTryToPlayMedia(4)) << "the override is kept in the template";
    EXPECT_FALSE(article.GetShouldTryToPlayMedia(500)) << "past the template's formats";
}

} // namespace
