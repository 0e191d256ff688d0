// The stand-alone page of a media item: the template's AMI fragment with its placeholders filled
// from the item, its book, the template, the user's settings and the display mode.
#include <gtest/gtest.h>

#include "LxdBookAttribs.h"
#include "LxdPreferences.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"
#include "lxu/text.h"
#include "pages_probe.h"

#include <fstream>

namespace {

using namespace arttest;

// Every placeholder of the page, one field each between "|".
constexpr wchar_t kOneMedia[] =
    L"<T C=**tzeva** S=**RevachBeTa** W=**rochav**>**ShemHaSeret**|**media**|**tzeva**|**media2**|"
    L"<!**KolHaMasach**>|**aba**|**shem**|<!**zchuyot yotzrim**>|**safa**|**koteret**|**tzeva2**|"
    L"**koteret**|**SugIcon**|<!**flashpix**>";
constexpr wchar_t kTwoMedia[] = L"TWO|**media**|**media2**|**rochav**";
// The template's picture tag: its size goes outside articles, the id and the name stay for the page.
constexpr wchar_t kPicture[] = L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** ID=**aidee** ALT=\"**ShemHaSeret**\">";

enum Field { kHead, kMedia, kColor, kMedia2, kButton, kLink, kName, kRights, kBorder, kCaption, kColor2,
             kCaption2, kType, kFlashpix, kFieldCount };

std::vector<std::wstring> Fields(const std::wstring& page) {
    std::vector<std::wstring> fields;
    WstringToVector(page, fields, L'|');
    return fields;
}

class AmiPageTest : public PagesBookTest {
protected:
    void SetUp() override {
        PagesBookTest::SetUp();
        SetTemplate(L"AMI html - 1 media", kOneMedia);
        SetTemplate(L"AMI html - 2 medias", kTwoMedia);
        SetTemplate(L"Min Jpg AMI Wid", 150);
        SetTemplate(L"NotPlayableHTML #4", L"NP4", true);
        SetTemplate(L"Gallery HTML #1", kPicture);
        SetTemplate(L"Gallery HTML #2", kPicture);
        SetAttr(BookDir(), GetConstStrCaptionBG(), L"#CCCCCC");
        SetAttr(BookDir(), GetConstStrCellSpacing(), L"4");
        SetAttr(BookDir(), GetConstStrBorder(), L"1");
        SetAttr(BookDir(), GetConstStrCaptionColor(), L"navy");
        // 2 below the root, 3 below 2 (level 3) and 4 right below the root (level 2).
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Article"}, {3, 2, L"Picture", 1, 3}, {4, 1, L"Top picture", 1, 3}},
                  {{3, GifBytes(20, 10), 1, 3, "Cap"}, {4, GifBytes(20, 10), 1, 3}});
        Book().GetTemplatePrefs()->ReloadDefaultSettings();
        std::wstring icons;
        library_->GetPath(icons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK, true);
        fs::create_directories(icons);
        library_->GetPath(icons_, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    }
    // An item ready for its page, as the fetch leaves it.
    std::unique_ptr<PagesArticle> Item(DWORD id, WORD format, DWORD mode) {
        auto item = std::make_unique<PagesArticle>(Book(), id);
        item->SetDisplayMode(mode);
        item->OpenPreferences();
        item->State().mediaFormat = format;
        item->State().localMediaType = 1;
        return item;
    }
    std::wstring icons_;
};

std::wstring TypeText(BYTE type) {
    std::wstring text;
    LxdMediaDO::MediaTypeToString(text, type);
    return Crop(text);
}

// The parent link is the parent's id; the name carries the merge root's name before the parent's.
// Right below the root the item links to itself, and only the media tab shows that link.
TEST_F(AmiPageTest, OneMediaFillsEveryPlaceholderOfTheFragment) {
    const std::wstring kRelated = L"Related articles";
    const struct {
        const char* what;
        DWORD id;
        WORD format;
        DWORD mode;
        std::wstring caption;
        bool related, mediaTab;
        std::vector<std::wstring> want; // "*": not looked at here
    } cases[] = {
        {"a picture on screen", 3, 1, DM_DISPLAY, L"Cap", false, false,
         {L"<T C=#CCCCCC S=4 W=406>Picture", L"*", L"", L"**media2**", L"<!**KolHaMasach**>", L"2",
          L"Root - Article", L"", L"1", L"Cap", L"navy", L"Cap", TypeText(1), L"<!**flashpix**>"}},
        {"printed, without copyright, captionless", 3, 1, DM_PRINT_BINDER_HTML, L"", false, false,
         {L"<T C=white S=4 W=406>Picture", L"*", L"", L"**media2**", L"<!**KolHaMasach**>", L"2",
          L"Root - Article", L"<!**zchuyot yotzrim**>", L"1", L"", L"**tzeva2**", L"**koteret**", L"*", L"*"}},
        {"right below the root: no way back", 4, 1, DM_DISPLAY, L"", false, false,
         {L"*", L"*", L"*", L"*", L"*", L"", L"", L"*", L"*", L"*", L"*", L"*", L"*", L"*"}},
        {"right below the root in the media tab", 4, 1, DM_DISPLAY, L"", false, true,
         {L"*", L"*", L"*", L"*", L"*", L"4", L"Top picture", L"*", L"*", L"*", L"*", L"*", L"*", L"*"}},
        {"related articles instead of the parent", 4, 1, DM_DISPLAY, L"", true, false,
         {L"*", L"*", L"*", L"*", L"*", L"relatedarticles", kRelated, L"*", L"*", L"*", L"*", L"*", L"*", L"*"}},
        {"a film that cannot be played", 3, 4, DM_DISPLAY, L"", false, false,
         {L"*", L"NP4", L"", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*"}},
        {"the publishing tool gets no full-screen button", 3, 4, DM_LEXI_KERN, L"", false, false,
         {L"*", L"*", L"*", L"*", L"<!**KolHaMasach**>", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*", L"*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Item(c.id, c.format, c.mode);
        item->SetUseRelatedArticlesHyperlink(c.related);
        item->SetMediaTab(c.mediaTab);
        const auto fields = Fields(item->CreateHTML(L"/m/pic", L"", c.caption));
        ASSERT_EQ(std::size_t{kFieldCount}, fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (c.want[i] != L"*") {
                EXPECT_EQ(c.want[i], fields[i]) << "field " << i;
            }
    }
}

TEST_F(AmiPageTest, TheFirstMediaCarriesTheItemsIdAndItsNameAndANarrowJpegWidensThePage) {
    const fs::path jpeg = OutputFolder() / "narrow.jpg";
    std::ofstream(jpeg, std::ios::binary) << JpegBytes(100, 80);
    SetTemplate(L"AMI html - 1 media", L"**rochav**|**media**");
    ReloadTemplate();
    auto item = Item(3, 2, DM_DISPLAY);
    const auto fields = Fields(item->CreateHTML(jpeg.wstring(), L"", L""));
    ASSERT_EQ(2u, fields.size());
    EXPECT_EQ(L"150", fields[0]) << "the template's minimum";
    EXPECT_EQ(L"<IMG SRC=\"file://" + jpeg.wstring() + L"\"  ID= 3 ALT=\"Picture\" >", fields[1])
        << "the picture is shown at its own width, with the id in its argument form and the item's name";

    item = Item(3, 1, DM_DISPLAY); // a GIF is never widened
    EXPECT_EQ(L"406", Fields(item->CreateHTML(L"/m/pic", L"", L""))[0]);
}

TEST_F(AmiPageTest, ASecondMediaTakesTheFragmentForTwo) {
    auto item = Item(3, 1, DM_DISPLAY);
    item->State().secondMediaFormat = 1;
    auto fields = Fields(item->CreateHTML(L"/m/first", L"/m/second", L""));
    ASSERT_EQ(4u, fields.size());
    EXPECT_EQ(L"TWO", fields[0]);
    EXPECT_NE(std::wstring::npos, fields[1].find(L"\"file:///m/first\"")) << fields[1];
    EXPECT_NE(std::wstring::npos, fields[2].find(L"\"file:///m/second\"")) << fields[2];
    EXPECT_NE(std::wstring::npos, fields[2].find(L"ID=**aidee** ")) << "only the first media gets the id: " << fields[2];

    // A sound takes the width it is asked for: beside a film, the film's.
    SetTemplate(L"Sound width", 90);
    SetTemplate(L"Width4", 320);
    SetTemplate(L"Height4", 240);
    SetTemplate(L"OverridePlayable #4", 1);
    SetTemplate(L"OverridePlayable #7", 1);
    SetTemplate(L"Gallery HTML #4", L"<FILM W=**rochav** H=**gova**>");
    SetTemplate(L"Gallery HTML #7", L"<SOUND W=**rochav**>");
    ReloadTemplate();
    item = Item(3, 7, DM_DISPLAY);
    item->State().secondMediaFormat = 4;
    fields = Fields(item->CreateHTML(L"/m/sound", L"/m/film", L""));
    ASSERT_EQ(4u, fields.size());
    EXPECT_EQ(L"<SOUND W= 320>", fields[1]);
    EXPECT_EQ(L"<FILM W= 320 H= 240>", fields[2]);
    EXPECT_EQ(L" 320", fields[3]) << "the page takes the first media's width";
    EXPECT_EQ(L"<SOUND W= 90>", Fields(Item(3, 7, DM_DISPLAY)->CreateHTML(L"/m/sound", L"", L""))[kMedia])
        << "alone, the sound's own width";
}

TEST_F(AmiPageTest, FilmsGetAFullScreenButtonThatLinksToTheItemsFullScreenPage) {
    const std::wstring button = L"<A HREF=\"lq:FS 3\"><IMG SRC=\"file://" + icons_ + L"/Fullscrn\" ALT=\"Full screen\" BORDER=0></A>";
    SetTemplate(L"AMI html - 1 media", L"<!**KolHaMasach**>");
    ReloadTemplate();
    const struct {
        WORD format;
        bool button;
    } older[] = {{4, true}, {21, true}, {10, false}, {1, false}};
    for (const auto& c : older)
        EXPECT_EQ(c.button ? button : L"<!**KolHaMasach**>", Item(3, c.format, DM_DISPLAY)->CreateHTML(L"f", L"", L""))
            << "older template, format " << c.format;

    // A web site's page refers to a copy of the button's picture beside the pages.
    std::ofstream(fs::path(icons_) / "Fullscrn") << "GIF89a-fs";
    auto online = Item(3, 4, DM_ONLINE_COMPILE);
    online->State().outputFolder = OutputFolder().wstring() + L"/";
    EXPECT_EQ(L"<A HREF=\"lq:FS 3\"><IMG SRC=\"file:///images/fullscrn.gif\" ALT=\"Full screen\" BORDER=0></A>",
              online->CreateHTML(L"f", L"", L""));
    EXPECT_EQ("GIF89a-fs", libtest::ReadAll(OutputFolder() / "images" / "fullscrn.gif"));

    UseFlexibleTemplate({{L"SpecialFormat #10", 2}, {L"SpecialFormat #4", 2}, {L"FullScreenButton #10", 1}});
    EXPECT_EQ(button, Item(3, 10, DM_DISPLAY)->CreateHTML(L"f", L"", L""));
    EXPECT_EQ(L"<!**KolHaMasach**>", Item(3, 4, DM_DISPLAY)->CreateHTML(L"f", L"", L""))
        << "a flexible template decides by its setting alone";
}

TEST_F(AmiPageTest, PicturesOfTheMediaDatabaseLinkToTheirFlashpixFormForUsersWithASite) {
    std::wstring prefsPath;
    ASSERT_TRUE(library_->GetPath(prefsPath, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK, false));
    {
        LxdPreferences store;
        ASSERT_TRUE(store.Init(prefsPath));
        ASSERT_TRUE(store.SetString(L"Flashpix HLink", L"http://fp/?id=**MediaDBaidee**&i=**icon**&r=**regid**"));
    }
    LxdUserPreferences* user = library_->GetUserPrefs();
    ASSERT_TRUE(user->Init(library_.get(), static_cast<eInitType>(3)));
    SetTemplate(L"AMI html - 1 media", L"<!**flashpix**>");
    ReloadTemplate();
    const std::wstring link = L"http://fp/?id=77&i=file://" + icons_ + L"/flashpix&r=";
    const struct {
        const char* what;
        WORD format;
        bool fromMediaDB;
        eConnectionType connection;
        DWORD mode;
        bool linked;
    } cases[] = {
        {"a GIF", 1, true, static_cast<eConnectionType>(0), DM_DISPLAY, true},
        {"a JPEG", 2, true, static_cast<eConnectionType>(0), DM_DISPLAY, true},
        {"a book's own picture", 1, false, static_cast<eConnectionType>(0), DM_DISPLAY, false},
        {"a film", 4, true, static_cast<eConnectionType>(0), DM_DISPLAY, false},
        {"a user without a site", 1, true, static_cast<eConnectionType>(3), DM_DISPLAY, false},
        {"the publishing tool", 1, true, static_cast<eConnectionType>(0), DM_LEXI_KERN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(user->SetConnectionType(c.connection));
        auto item = Item(3, c.format, c.mode);
        item->State().fromMediaDB = c.fromMediaDB;
        item->State().mediaDBID = 77;
        EXPECT_EQ(c.linked ? link : L"<!**flashpix**>", item->CreateHTML(L"f", L"", L""));
    }
}

TEST_F(AmiPageTest, WithoutTemplatePreferencesThereIsNoPage) {
    PagesArticle bookless;
    EXPECT_EQ(L"", bookless.CreateHTML(L"f", L"", L""));
}

} // namespace
