// Media embedded in an article's text: AMI children placed at the paragraph markers their
// records name, on the side their record says, and media named by an embedded-media marker, plain
// or framed by the template's embedding fragments.
#include <gtest/gtest.h>

#include <algorithm>

#include "article_fixture.h"
#include "LxdLQMediaDO.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/rcstring.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace {

using arttest::ArticleBookTest;
using arttest::TreeRow;
using arttest::ViewRow;
namespace fs = std::filesystem;

class Article : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    LxdLQMediaState& S() { return m_lq; }
};

class MediaEmbedding : public ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        fs::create_directories(DataFolder() / "Icons");
        SetTemplate(L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova**>");
        SetTemplate(L"EmbedAMI - 1 media",
                    L"<TABLE W=**rochav** A=**yishur**><TR><TD>**media**</TD></TR><TR><TD>**koteret**"
                    L"</TD></TR></TABLE>**laAMI**[**aidee**]");
        SetTemplate(L"Embedded - 1 media", L"<DIV>**media**|**media**|**ShemHaSeret**|**koteret**</DIV>");
        SetTemplate(L"Embed- left wrap S", L"<WRAP W=**rochav**>");
        SetTemplate(L"Embed- left wrap E", L"</WRAP>");
        SetTemplate(L"Before Embedded", L"<B>");
        SetTemplate(L"After Embedded", L"</B>");
        SetTemplate(L"Ldscpe Def Wid Emb", 200);
    }
    void TearDown() override {
        article_.reset();
        ArticleBookTest::TearDown();
    }
    // Book with the article 1 and its children, the children's pictures in the viewdata table;
    // the article object for article 1, showing into the output folder.
    // Children without a viewdata row of their own get a GIF.
    Article& Write(const std::vector<TreeRow>& children, std::vector<ViewRow> views = {},
                   const arttest::TreeExtras& extras = {}) {
        // The previous article may hold the book's tables open.
        article_.reset();
        std::vector<TreeRow> tree = {{1, 0, L"Article"}};
        views.push_back({1, "<P>text", 8});
        for (const TreeRow& child : children) {
            tree.push_back(child);
            if (std::none_of(views.begin(), views.end(), [&](const ViewRow& v) { return v.id == child.id; }))
                views.push_back({child.id, arttest::GifBytes(200, 150), 1});
        }
        WriteBook(tree, views, extras);
        EXPECT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
        article_ = std::make_unique<Article>(Book(), LxdLocalMOID(1));
        article_->OpenPreferences();
        article_->S().outputFolder = OutputFolder().wstring() + L"/";
        return *article_;
    }
    // Link of an item's media file made while embedding: the id text and the book's ISBN.
    std::wstring Link(const std::wstring& idText) const {
        return L"file://" + (OutputFolder() / (idText + L"X1")).wstring();
    }
    // An AMI child framed by "EmbedAMI - 1 media": its picture at the width the picture rule gives.
    std::wstring FramedAmi(DWORD id, const std::wstring& side, const std::wstring& caption) const {
        std::wstring alt;
        PCharToWstring(alt, LxuRCString::GetString(eLQMessage{191}).c_str());
        const std::wstring icon = L"file://" + (DataFolder() / "Icons" / "media").wstring();
        return L"<TABLE W=200 A=" + side + L"><TR><TD><IMG SRC=\"" + Link(std::to_wstring(id)) +
               L"\" WIDTH=200 HEIGHT=150 ></TD></TR><TR><TD>" + caption + L"</TD></TR></TABLE><IMG SRC=\"" +
               icon + L"\" ALT=\"" + alt + L"\" BORDER=0>[" + std::to_wstring(id) + L"]";
    }
    std::unique_ptr<Article> article_;
};

TEST_F(MediaEmbedding, AmiChildGoesToItsParagraphOnItsSide) {
    const std::wstring text = L"<!p1><P>one <!p5><P>five";
    const std::wstring screenStart = L"<!**shibutz**><BR CLEAR=\"ALL\"><B>",
                       screenEnd = L"</B><!**sof_shibutz**>";
    struct Case {
        BYTE paragraph;
        const wchar_t* expected; // null: the text stays as it was
    } cases[] = {
        {0x85, L"<WRAP W=220>@</WRAP>"}, // left: the wrap is 20 wider than the picture
        {0x05, L"@"},
        {0x01, L"@"},
        {0x63, nullptr}, // 99 places nothing
        {0x00, nullptr},
        {0x09, nullptr}, // no marker of paragraph 9 in the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PARAGRPHNO " << int(c.paragraph));
        Article& a = Write({{5, 1, L"Heart", 6, 3, 0, 0, 0, 1, 0, c.paragraph}});
        std::wstring html = text;
        EXPECT_TRUE(a.EmbedMedia(html, 1));
        if (!c.expected) {
            EXPECT_EQ(html, text);
            EXPECT_EQ(a.S().embeddedMediaCounter, 1);
            continue;
        }
        std::wstring block = c.expected;
        block.replace(block.find(L'@'), 1, FramedAmi(5, (c.paragraph & 0x80) ? L"LEFT" : L"RIGHT", L"Heart"));
        std::wstring expected = text;
        const std::wstring marker = L"<!p" + std::to_wstring(c.paragraph & 0x7F) + L">";
        expected.replace(expected.find(marker), marker.size(), screenStart + block + screenEnd);
        EXPECT_EQ(html, expected);
        EXPECT_EQ(a.S().embeddedMediaCounter, 2);
    }
}

TEST_F(MediaEmbedding, OnlyAmiChildrenOfTreesWithParagraphsArePlaced) {
    const std::wstring text = L"<!p2><P>two";
    {
        // Children shown on their own pages or embedded by marker are not placed.
        Article& a =
            Write({{5, 1, L"Page", 6, 2, 0, 0, 0, 1, 0, 2}, {6, 1, L"Marked", 6, 4, 0, 0, 0, 1, 0, 2}});
        std::wstring html = text;
        EXPECT_TRUE(a.EmbedMedia(html, 1));
        EXPECT_EQ(html, text);
    }
    {
        arttest::TreeExtras noParagraphs;
        noParagraphs.withoutParagraph = true;
        Article& a = Write({{5, 1, L"Heart", 6, 3}}, {}, noParagraphs);
        std::wstring html = text;
        EXPECT_TRUE(a.EmbedMedia(html, 1));
        EXPECT_EQ(html, text);
    }
    {
        // Under additions the marker stays and the block goes before it, wrapped as an addition.
        Article& a =
            Write({{5, 1, L"Heart", 6, 3, 0, 0, 0, 1, 0, 2}, {6, 1, L"Lung", 6, 3, 0, 0, 0, 1, 0, 2}});
        a.SetDisplayMode(DM_DISPLAY | DM_MARK_ADDITIONS);
        std::wstring html = text;
        EXPECT_TRUE(a.EmbedMedia(html, 1));
        const std::size_t heart = html.find(L"Heart"), lung = html.find(L"Lung");
        ASSERT_NE(heart, std::wstring::npos);
        ASSERT_NE(lung, std::wstring::npos);
        EXPECT_LT(heart, lung);
        EXPECT_EQ(html.rfind(L"<!**HOSAFA**><!**shibutz**><BR CLEAR=\"ALL\"><B>", 0), 0u) << html;
        EXPECT_EQ(html.substr(html.size() - 11), L"<!p2><P>two");
        EXPECT_EQ(a.S().embeddedMediaCounter, 3);
    }
}

TEST_F(MediaEmbedding, DamagedChildCountStillPlacesTheChildren) {
    Article& a = Write({{5, 1, L"Heart", 6, 3, 0, 0, 0, 1, 0, 2}});
    {
        auto tree = libtest::OpenTable(TreePath());
        ASSERT_TRUE(tree);
        ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(1), lxd::tag::ID, true));
        ASSERT_EQ(0, tree->SetField(lxd::fld::NUMCHILD, static_cast<std::uint32_t>(0xFFFFFFFF)));
        ASSERT_EQ(0, tree->WriteRec());
    }
    std::wstring html = L"<!p2><P>two";
    EXPECT_TRUE(a.EmbedMedia(html, 1));
    EXPECT_NE(html.find(L"Heart"), std::wstring::npos);
    EXPECT_EQ(a.S().embeddedMediaCounter, 2);
}

TEST_F(MediaEmbedding, MarkerMediaPlainOrFramed) {
    struct Case {
        const wchar_t* marker;
        const wchar_t* expected; // @ stands for the picture's link
    } cases[] = {
        {L"5 FRAME=OFF ALIGN=NONE WIDTH=100 HEIGHT=75", L"<IMG SRC=\"@\" WIDTH=100 HEIGHT=75 >"},
        {L"5 WIDTH=100 HEIGHT=75", L"<IMG SRC=\"@\" WIDTH=100 HEIGHT=75 >"},
        {L"5 frame=Off ALIGN=RIGHT WIDTH=100 HEIGHT=75 alt=x",
         L"<TABLE ALIGN = RIGHT><TR><TD> \r\n<IMG SRC=\"@\" WIDTH=100 HEIGHT=75 ALIGN=RIGHT alt=x>"
         L"</TD></TR></TABLE>\r\n"},
        // Framed without an alignment: the fragment fills the first of each value.
        {L"5 FRAME=on WIDTH=100 HEIGHT=75",
         L"<DIV><IMG SRC=\"@\" WIDTH=100 HEIGHT=75 >|**media**|Heart|Heart</DIV>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        Article& a = Write({{5, 1, L"<I>Heart</I>", 6, 4}});
        std::wstring marker = c.marker;
        std::wstring expected = c.expected;
        expected.replace(expected.find(L'@'), 1, Link(L"5"));
        std::wstring html = a.EmbedOneMedia(marker, 0, true);
        // The caption keeps its markup, the media name loses it.
        SearchAndReplace(html, L"<I>Heart</I>", L"Heart");
        EXPECT_EQ(html, expected);
        EXPECT_FALSE(a.S().embedding);
    }
}

TEST_F(MediaEmbedding, FirstOfTwoMediaTakesTheSecondsWidth) {
    SetTemplate(L"Embedded - 2 medias", L"<DIV>**media**+**media2**</DIV>");
    Article& a = Write({{5, 1, L"Heart", 6, 4}},
                       {{5, arttest::GifBytes(200, 150), 1, 3, "", arttest::GifBytes(90, 60), 1, 3}});
    std::wstring marker = L"5 FRAME=on WIDTH=90";
    EXPECT_EQ(a.EmbedOneMedia(marker, 0, true), L"<DIV><IMG SRC=\"" + Link(L"5") +
                                                    L"\" WIDTH=200 HEIGHT=150 >+<IMG SRC=\"" + Link(L"5b") +
                                                    L"\" WIDTH=200 HEIGHT=150 ></DIV>");
}

TEST_F(MediaEmbedding, SitePagesFillEveryPlaceOfAValue) {
    Article& a = Write({{5, 1, L"Heart", 6, 4}});
    a.SetDisplayMode(DM_ONLINE_COMPILE);
    std::wstring marker = L"5 FRAME=on";
    const std::wstring html = a.EmbedOneMedia(marker, 0, true);
    EXPECT_EQ(html.find(L"**media**"), std::wstring::npos) << html;
    const std::size_t first = html.find(L"<IMG");
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_NE(html.find(L"<IMG", first + 1), std::wstring::npos) << html;
}

TEST_F(MediaEmbedding, SitePagesLinkAnAmiItemsPictureFromTheSite) {
    libtest::WriteFile(DataFolder() / "Icons" / "media", "picture");
    Article& a = Write({{5, 1, L"Heart", 6, 3}});
    a.SetDisplayMode(DM_ONLINE_COMPILE);
    std::wstring marker = L"5";
    std::wstring alt;
    PCharToWstring(alt, LxuRCString::GetString(eLQMessage{191}).c_str());
    const std::wstring html = a.EmbedOneMedia(marker, 0, true);
    EXPECT_NE(html.find(L"<IMG SRC=\"file:///images/media.gif\" ALT=\"" + alt + L"\" BORDER=0>[5]"),
              std::wstring::npos)
        << html;
    EXPECT_TRUE(fs::exists(OutputFolder() / "images" / "media.gif"));
}

TEST_F(MediaEmbedding, MediaThatCannotBeFetchedLeavesNothing) {
    Article& a = Write({});
    std::wstring marker = L"42 FRAME=on";
    EXPECT_EQ(a.EmbedOneMedia(marker, 0, true), L"");
    EXPECT_FALSE(a.S().embedding);
}

} // namespace
