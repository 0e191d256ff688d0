// Media strings of a native book's items: picture tags with their borders and sizes, the file
// reference and the media database's server request, the publishing tool's stand-in, and the
// format rules of players for older templates (one rule per group of formats) and for templates
// with per-format settings.
#include <gtest/gtest.h>

#include "article_fixture.h"
#include "LxdLQMediaDO.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/registry.h"

namespace {

using arttest::ArticleBookTest;
namespace fs = std::filesystem;

// The article object with its media-string operations and state in reach.
class Article : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::GetMediaStr;
    using LxdLQMediaDO::LookForWidthAndHeight;
    using LxdLQMediaDO::LxdLQMediaDO;
    using LxdLQMediaDO::ProcessBorder;
    // Gives the tests the state that GetMediaStr works from, such as format, embedding and
    // connection, so a test can set one condition at a time without loading an article's data.
    LxdLQMediaState& S() { return m_lq; }

    // A media string of the first media as the callers ask for it.
    std::wstring Str(const std::wstring& file, std::wstring width = L"", std::wstring height = L"",
                     std::wstring attributes = L"", std::wstring* widthResult = nullptr,
                     std::wstring objectId = L"ObjID1") {
        // Strings are taken by value and the id is held in a local, so whatever GetMediaStr
        // changes in its arguments stays within this call and a test can reuse its literals.
        std::wstring id = objectId;
        return GetMediaStr(file, false, width, height, attributes, widthResult, &id);
    }
};

// With no size to show, the WIDTH and HEIGHT attributes are removed but the blanks around them
// stay. That is why many expected tags have three blanks between the file and BORDER.
const std::wstring kPictureTag = L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova** BORDER=0>";

// Builds a small book with article 5 and a template, then an article object whose media state the
// tests fill in by hand. Derived fixtures replace SetUpTemplate to describe another kind of
// template; the rest of the setup is shared.
class MediaStrings : public ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        fs::create_directories(Icons());
        WriteBook({{1, 0, L"Root"}, {5, 1, L"Picture", 6, 3}}, {{5, "", 1}});
        SetUpTemplate();
        // SetTemplate writes the settings but the book's template preferences have to be reloaded
        // to use them. A test that changes a fragment later must reload again before asking for a
        // string.
        ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
        article_ = std::make_unique<Article>(Book(), LxdLocalMOID(5));
        article_->OpenPreferences();
        article_->S().localMediaType = 6;
    }
    void TearDown() override {
        // The article refers to the book, so it is destroyed before the base fixture takes the
        // book down.
        article_.reset();
        ArticleBookTest::TearDown();
    }
    // Called from SetUp, so an override replaces these settings completely. Outside embedding a
    // "Gallery HTML" fragment is preferred and "Media HTML" serves when there is none, which is
    // why the later fixtures can write only the latter. The two portrait widths differ so that a
    // result shows which one was used.
    virtual void SetUpTemplate() {
        SetTemplate(L"Gallery HTML #1", kPictureTag);
        SetTemplate(L"Media HTML #1", kPictureTag);
        SetTemplate(L"Gallery HTML #2", kPictureTag);
        SetTemplate(L"Media HTML #2", kPictureTag);
        SetTemplate(L"Prtrt  Def Wid Ami", 250);
        SetTemplate(L"Prtrt  Def Wid Emb", 120);
    }
    fs::path Icons() const { return DataFolder() / "Icons"; }
    static std::wstring Link(const fs::path& file) { return L"file://" + file.wstring(); }
    std::wstring MediaFile() const { return (OutputFolder() / "5X1").wstring(); }
    Article& A() { return *article_; }

    std::unique_ptr<Article> article_;
};

// The border given by the caller replaces the fragment's BORDER=0, and the remaining attributes go
// in before the tag's end. The two blanks before ALIGN are the separator and the blank that stood
// after "BORDER=2".
TEST_F(MediaStrings, GalleryPictureTakesTheBorderAndShowsAtItsOwnSize) {
    A().S().mediaFormat = 1;
    std::wstring width;
    const std::wstring html = A().Str(MediaFile(), L"", L"", L"BORDER=2 ALIGN=LEFT", &width);
    EXPECT_EQ(html, L"<IMG SRC=\"" + Link(MediaFile()) + L"\"   BORDER=2  ALIGN=LEFT>");
    // The width still reaches the caller through the pointer although the tag names no size, so a
    // page can reserve room for the picture.
    EXPECT_EQ(width, L"406");
}

TEST_F(MediaStrings, EmbeddedPictureSizes) {
    // An empty tagSizes means that both size attributes are expected to be gone, not that they are
    // present with empty values.
    struct Case {
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* tagSizes;
    } cases[] = {
        {L"200", L"150", L" WIDTH=200 HEIGHT=150"},
        // A height of 0 counts as none; the picture completes it.
        {L"200", L"0", L" WIDTH=200 HEIGHT=150"},
        {L"200", L"", L" WIDTH=200 HEIGHT=150"},
        // No size at all: the template's size attributes go.
        {L"", L"", L""},
    };
    A().S().mediaFormat = 1;
    // The caller's sizes are applied while embedding; the gallery picture above goes out without
    // any.
    A().S().embedding = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height);
        // When the sizes are gone, two blanks are added here and the third comes from " BORDER=0
        // >", which gives the usual three. The blank before the closing bracket is the separator
        // for extra attributes, of which there are none.
        EXPECT_EQ(A().Str(MediaFile(), c.width, c.height), std::wstring(L"<IMG SRC=\"") + Link(MediaFile()) +
                                                               L"\"" + (*c.tagSizes ? c.tagSizes : L"  ") +
                                                               L" BORDER=0 >");
    }
}

TEST_F(MediaStrings, JpegOnTheInternetTakesThePortraitWidth) {
    A().S().mediaFormat = 2;
    A().S().firstMediaOnInternet = true;
    const std::wstring url = L"http://media.example/5.jpg";
    std::wstring width;
    EXPECT_EQ(A().Str(url, L"", L"", L"", &width), L"<IMG SRC=\"" + url + L"\"   BORDER=0 >");
    // The width comes from the template's portrait setting, 250 outside embedding and 120 inside
    // it, while the tag itself still carries no size.
    EXPECT_EQ(width, L"250");
    A().S().embedding = true;
    A().Str(url, L"300", L"200", L"", &width);
    EXPECT_EQ(width, L"120"); // on the Internet the caller's sizes do not count
}

// In this mode the tag is built by the code and not from the template, which has no fragment for
// format 10 here. It carries the current id 77 rather than the article's 5, and the sizes stay
// empty because the caller gave none.
TEST_F(MediaStrings, PublishingToolGetsTheTagWithTheCurrentId) {
    A().SetDisplayMode(DM_LEXI_KERN);
    A().S().mediaFormat = 10;
    A().S().currentID = 77;
    EXPECT_EQ(A().Str(MediaFile()), L"<IMG BORDER=0 LK_MEDIA_ID=77 WIDTH= HEIGHT=>");
}

// The attributes have to be placed before a closing bracket. Without one the result is an empty
// string, not a broken tag.
TEST_F(MediaStrings, PictureFragmentWithoutTagEndGivesNothing) {
    SetTemplate(L"Gallery HTML #1", L"<IMG SRC=\"**Kovetz**\"");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    A().S().mediaFormat = 1;
    EXPECT_EQ(A().Str(MediaFile()), L"");
}

TEST(MediaStringBorder, BorderMovesFromTheAttributesIntoTheTag) {
    struct Case {
        const wchar_t* attributes;
        const wchar_t* html;
        const wchar_t* attributesAfter;
        const wchar_t* htmlAfter;
    } cases[] = {
        {L"border=3 ALIGN=LEFT", L"<IMG SRC=x BORDER=1 WIDTH=4>", L" ALIGN=LEFT",
         L"<IMG SRC=x BORDER=3 WIDTH=4>"},
        {L"ALIGN=LEFT BORDER=3", L"<IMG SRC=x Border=10>", L"ALIGN=LEFT ", L"<IMG SRC=x Border=3>"},
        {L"BORDER=3", L"<IMG SRC=x>", L"", L"<IMG SRC=x BORDER=3>"},
        {L"ALIGN=LEFT", L"<IMG SRC=x BORDER=1>", L"ALIGN=LEFT", L"<IMG SRC=x BORDER=1>"},
    };
    // The border is found whatever its case and is cut from the attributes. In the tag the old
    // number is replaced whole, "Border=10" becoming "Border=3" with the tag's own spelling kept;
    // a tag without a border gets one before its end. Without a border in the attributes both
    // strings stay as they are. The result is true in all these cases.
    for (const Case& c : cases) {
        Article a;
        std::wstring attributes = c.attributes, html = c.html;
        // The third argument is the separator put before a border that has to be added, as in
        // "SRC=x BORDER=3".
        EXPECT_TRUE(a.ProcessBorder(attributes, html, L" "));
        EXPECT_EQ(attributes, c.attributesAfter);
        EXPECT_EQ(html, c.htmlAfter);
    }
}

TEST_F(MediaStrings, MediaDatabaseItemOnTheInternetIsAskedForFromTheServer) {
    {
        // The registration number is read from the machine's registry key, so it is written first.
        // The block closes the key before the request is built.
        LxuRegistery key;
        ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine));
        ASSERT_TRUE(key.SetValue("RegistrationID", "R-7"));
    }
    std::wstring table;
    ASSERT_TRUE(library_->GetPath(table, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK, false));
    {
        // The store is closed at the end of this block, before the user preferences are
        // initialised from the same table below.
        LxdPreferences store;
        ASSERT_TRUE(store.Init(table));
        ASSERT_TRUE(store.SetString(L"Internet Media CGI",
                                    L"http://s/m?r=**regid**&id=**MediaDBaidee**&emb=**kenOlo**&f=**Sug**"));
    }
    // Initialised only after the server's address is in the table, so that it can be found. The
    // article's state takes a plain pointer to this local, which therefore has to live through
    // both calls to Str.
    LxdUserPreferences user;
    ASSERT_TRUE(user.Init(library_.get(), LXD_INIT_PREFERENCES));
    A().S().userPrefs = &user;
    A().S().mediaFormat = 1;
    A().S().firstMediaOnInternet = true;
    A().S().fromMediaDB = true;
    A().S().lookedUpMediaDBID = 4711;
    // The file argument plays no part: the address is filled from the registry's number, the
    // looked-up id 4711, the embedding state and format 1. The result is then treated like any
    // other picture on the Internet.
    EXPECT_EQ(A().Str(L"ignored"), L"<IMG SRC=\"http://s/m?r=R-7&id=4711&emb=false&f=1\"   BORDER=0 >");
    // Without a connection the notice picture placed for it is shown instead.
    A().S().internetAvailable = false;
    EXPECT_EQ(A().Str(MediaFile()), L"<IMG SRC=\"" + Link(MediaFile()) + L"\"   BORDER=0 >");
}

TEST_F(MediaStrings, FormatTextOnTheSiteAndNumberElsewhere) {
    SetTemplate(L"Gallery HTML #10", L"<OBJECT TYPE=\"**Sug**\" ICON=\"**SugIcon**\">");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    A().S().mediaFormat = 10;
    // Differs from the 6 that SetUp puts into localMediaType, so the 9 expected for the icon shows
    // which of the two fields is used.
    A().S().mediaType = 9;
    EXPECT_EQ(A().Str(MediaFile()), L"<OBJECT TYPE=\"10\" ICON=\"9\">");
    A().SetDisplayMode(DM_ONLINE_COMPILE);
    // The same fragment and the same state give words instead of numbers once the display mode is
    // the site's, so the mode has to be set before the string is asked for.
    EXPECT_EQ(A().Str(MediaFile()), L"<OBJECT TYPE=\"FLASH\" ICON=\"PHOTO\">");
}

TEST_F(MediaStrings, PathsAndLanguageOfThePlayer) {
    // The language stands in the fragment twice, so replacing only its first occurrence would fail
    // here.
    SetTemplate(L"Gallery HTML #7",
                L"<EMBED SRC=\"**Kovetz**\" L=**Lashon** E=**ExePath** C=**CDPath** L2=**Lashon**>");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    A().S().mediaFormat = 7;
    EXPECT_EQ(A().Str(MediaFile()), L"<EMBED SRC=\"" + Link(MediaFile()) + L"\" L=English E=" +
                                        Book().GetExePath() + L" C=" + library_->GetDVDPath() +
                                        L" L2=English>");
}

TEST_F(MediaStrings, SitePagesLinkTheMediaFromTheSiteRoot) {
    A().SetDisplayMode(DM_ONLINE_COMPILE);
    A().S().outputFolder = OutputFolder().wstring() + L"/";
    A().S().mediaFormat = 1;
    EXPECT_EQ(A().Str(MediaFile()), L"<IMG SRC=\"file:///5x1\"   BORDER=0 >");
}

TEST_F(MediaStrings, SitePagesWithServerPathsLinkTheMediaByTheBooksPrefix) {
    SetAttr(BookDir(), L"asp prefix", L"/site/x1/");
    // The book has already been opened by SetUp, so the new prefix only takes effect when its
    // attributes are read again.
    Book().LoadAttributesFromDir(BookDir().wstring());
    A().SetDisplayMode(DM_ONLINE_COMPILE | DM_RELATIVE_PATH_TO_MEDIA);
    const std::wstring out = OutputFolder().wstring() + L"/";
    A().S().outputFolder = out;
    A().S().mediaFormat = 1;
    struct Case {
        std::wstring file;
        const wchar_t* link;
    } cases[] = {
        {out + L"5X1", L"/site/x1/5X1"},
        // A media copied into its format's folder: the server path has forward slashes only.
        {out + L"media\\GIF\\5X1", L"/site/x1/media/GIF/5X1"},
    };
    // In the second case the output folder is cut off, the prefix put in its place and the
    // backslashes of "media\\GIF\\5X1" turned round, because a server path knows only forward
    // slashes.
    for (const Case& c : cases)
        EXPECT_EQ(A().Str(c.file), L"<IMG SRC=\"" + std::wstring(c.link) + L"\"   BORDER=0 >") << c.file;
}

// An older template: sizes from its fixed settings, one rule per group of formats.
class OldFormatRules : public MediaStrings {
protected:
    // No two widths are equal and no two heights are, so a number in a result names the setting it
    // came from. Width 304 can only be the embedded Vob width, and width 204 only the embedded
    // width of format 4. New sizes should keep to this.
    void SetUpTemplate() override {
        const std::pair<const wchar_t*, DWORD> sizes[] = {
            {L"Video width", 301},         {L"Video height", 201},        {L"Video (Embd) width", 302},
            {L"Video (Embd) height", 202}, {L"Vob width", 303},           {L"Vob height", 203},
            {L"Vob (Embd) width", 304},    {L"Vob (Embd) height", 204},   {L"Sound width", 305},
            {L"Sound height", 205},        {L"Flash width", 306},         {L"Flash height", 206},
            {L"Flash (Embd) width", 307},  {L"Flash (Embd) height", 207},
        };
        for (const auto& [key, value] : sizes)
            SetTemplate(key, value);
        // These two are texts, not numbers. A numeric setting arrives in the string with a leading
        // blank, " 306", while a text such as "100%" or a caller's size arrives without one; the
        // expected values below rely on that.
        SetTemplate(L"Flash SFr width", L"100%");
        SetTemplate(L"Flash SFr height", L"90%");
        SetTemplate(L"Flash Obj Html", L"<EMBED SRC=\"**Kovetz**\">");
        SetTemplate(L"FlPix VBScript", L"Show(\"**Kovetz**\",\"**shem**\")");
        // Writes a fragment and sizes for formats 1 to 24, including those that give no string at
        // all, so an empty result there comes from the format rule and not from a lacking setting.
        for (WORD f = 1; f <= 24; ++f) {
            const std::wstring n = std::to_wstring(f);
            SetTemplate(L"Width" + n, 400 + f);
            SetTemplate(L"Height" + n, 300 + f);
            SetTemplate(L"(Embd) width" + n, 200 + f);
            SetTemplate(L"(Embd) height" + n, 100 + f);
            SetTemplate(L"Media HTML #" + n, kPlayer);
        }
    }
    // The sizes stand outside the comment and the other placeholders inside it, so one fragment
    // shows both whether the comment marks are removed and which placeholders are filled. The name
    // appears twice to tell a first replacement from a full one.
    static constexpr const wchar_t* kPlayer =
        L"W=**rochav** H=**gova** <!--M=**media** I=**icon** S=**shvil**b.gif N=**shem** N=**shem**-->";
};

TEST_F(OldFormatRules, EveryRowSettlesItsSizesAndFillsItsPlaceholders) {
    // Bits for what is expected to happen to the fragment besides the sizes; a row joins those
    // that apply. AllNames and FirstName exclude each other, and AllNames counts if both are
    // given.
    enum Filled { None = 0, Uncommented = 1, FlashObject = 2, Buttons = 4, AllNames = 8, FirstName = 16 };
    // The rows cover one group of formats after another. Where a caller's width counts, it
    // replaces the width alone: format 4 embedded with 150 keeps its height 104. Outside embedding
    // it is ignored, as for format 21, which stays at 421, and the flash of format 10 stays at
    // 306. Full screen leaves the sizes of formats 4, 12 and 23 empty, but formats 10 and 14 still
    // take the flash sizes.
    struct Case {
        WORD format;
        bool embedding;
        bool fullScreen;
        const wchar_t* askedWidth;
        const wchar_t* width; // null: no media string
        const wchar_t* height;
        int filled;
    } cases[] = {
        {4, true, false, L"", L" 204", L" 104", None},
        {4, true, false, L"150", L"150", L" 104", None},
        {21, false, false, L"150", L" 421", L" 321", None},
        {4, false, true, L"", L"", L"", None},
        {22, false, false, L"", L" 422", L" 322", AllNames},
        {23, true, false, L"", L" 223", L" 123", Buttons | AllNames},
        {23, false, true, L"", L"", L"", None},
        {3, true, false, L"", L" 302", L" 202", None},
        {5, false, false, L"", L" 301", L" 201", None},
        {6, true, false, L"", L" 304", L" 204", None},
        {6, false, false, L"", L" 303", L" 203", None},
        {7, false, false, L"", L" 305", L" 205", None},
        {17, true, false, L"100", L"100", L" 205", None},
        {12, false, true, L"", L"", L"", None},
        {19, true, false, L"", L" 307", L" 207", None},
        {20, false, false, L"", L" 306", L" 206", None},
        {10, true, false, L"", L" 307", L" 207", Uncommented | FlashObject | Buttons | AllNames},
        {10, false, false, L"150", L" 306", L" 206", Uncommented | FlashObject | Buttons | AllNames},
        {10, false, true, L"", L" 306", L" 206", Uncommented | FlashObject | Buttons | AllNames},
        {16, false, false, L"", L"100%", L"90%", Uncommented | FlashObject | Buttons | AllNames},
        {18, true, false, L"", L" 307", L" 207", Uncommented | FlashObject | Buttons | AllNames},
        {14, false, false, L"", L" 306", L" 206", FirstName},
        {14, true, true, L"", L" 307", L" 207", FirstName},
        {15, false, false, L"", L"", L"", None},
        {8, false, false, L"", nullptr, nullptr, None},
        {9, false, false, L"", nullptr, nullptr, None},
        {11, false, false, L"", nullptr, nullptr, None},
        {24, false, false, L"", nullptr, nullptr, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.embedding ? " embedded" : "")
                                        << (c.fullScreen ? " full screen" : ""));
        // One article serves all rows, so format, embedding and full screen are set anew for each;
        // otherwise the previous row's state would carry over.
        A().S().mediaFormat = c.format;
        A().S().embedding = c.embedding;
        A().S().fullScreen = c.fullScreen;
        // Starts with a text no rule yields, so an expected empty width passes only if the call
        // really wrote it.
        std::wstring width = L"unset";
        const std::wstring html = A().Str(MediaFile(), c.askedWidth, L"", L"", &width);
        if (!c.width) {
            EXPECT_EQ(html, L"");
            continue;
        }
        EXPECT_EQ(width, c.width);
        // The sizes end where the comment begins or, once its marks are removed, at " M=". For "W=
        // 306 H= 206 M=<EMBED" the cut is at 13, which leaves "W= 306 H= 206".
        const std::size_t commented = html.find(L" <!--M=");
        const std::size_t sizesEnd = commented != std::wstring::npos ? commented : html.find(L" M=");
        EXPECT_EQ(html.substr(0, sizesEnd), L"W=" + std::wstring(c.width) + L" H=" + c.height);
        // Comparing both sides as truth values makes a row fail in either direction: when a step
        // it names is not done, and when a step it does not name is.
        EXPECT_EQ(html.find(L"<!--") == std::wstring::npos, (c.filled & Uncommented) != 0) << html;
        EXPECT_EQ(html.find(L"M=<EMBED SRC=") != std::wstring::npos, (c.filled & FlashObject) != 0) << html;
        EXPECT_EQ(html.find(L"**icon**") == std::wstring::npos, (c.filled & Buttons) != 0) << html;
        EXPECT_EQ(html.find(L"**shvil**") == std::wstring::npos, (c.filled & Buttons) != 0) << html;
        // Two means both names are replaced and one means the second placeholder is still there.
        // With zero neither pattern may occur.
        const std::size_t names = (c.filled & AllNames) ? 2 : (c.filled & FirstName) ? 1 : 0;
        EXPECT_EQ(html.find(L"N=ObjID1 N=ObjID1") != std::wstring::npos, names == 2) << html;
        EXPECT_EQ(html.find(L"N=ObjID1 N=**shem**") != std::wstring::npos, names == 1) << html;
    }
}

TEST_F(OldFormatRules, ButtonSetsFollowEmbedding) {
    A().S().mediaFormat = 10;
    const std::wstring icon = Link(Icons() / "6B");
    // The icon's file is named after the article's type 6, and the button path ends with a slash
    // of its own, so the fragment's "b.gif" can follow directly. Outside embedding the buttons
    // come from "ami", and inside it from "emb".
    EXPECT_EQ(A().Str(MediaFile()), L"W= 306 H= 206 M=<EMBED SRC=\"" + Link(MediaFile()) + L"\"> I=" + icon +
                                        L" S=" + Link(Icons() / "ami") + L"/b.gif N=ObjID1 N=ObjID1");
    A().S().embedding = true;
    EXPECT_NE(A().Str(MediaFile()).find(L" S=" + Link(Icons() / "emb") + L"/b.gif "), std::wstring::npos);
}

TEST_F(OldFormatRules, SitePagesCopyThePlayersPicturesToTheSite) {
    SetTemplate(L"Gallery HTML #10",
                L"<IMG SRC=\"**icon**\"><IMG SRC=\"**shvil**play\"><IMG SRC=\"**shvil**stop\">");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    fs::create_directories(Icons() / "ami");
    // The source pictures have names without an extension. They must exist beforehand, because
    // building the string copies them.
    for (const fs::path& picture : {Icons() / "6B", Icons() / "ami" / "play", Icons() / "ami" / "stop"})
        libtest::WriteFile(picture, picture.filename().string());
    A().SetDisplayMode(DM_ONLINE_COMPILE);
    A().S().outputFolder = OutputFolder().wstring() + L"/";
    A().S().mediaFormat = 10;
    // The links point to the images folder under the site's root, in lower case and with ".gif"
    // added: "6B" becomes "images/6b.gif". The path placeholder is resolved for each button name
    // that follows it, so both buttons are copied.
    EXPECT_EQ(A().Str(MediaFile()),
              L"<IMG SRC=\"file:///images/6b.gif\"><IMG SRC=\"file:///images/play.gif\">"
              L"<IMG SRC=\"file:///images/stop.gif\">");
    for (const char* copied : {"6b.gif", "play.gif", "stop.gif"})
        EXPECT_TRUE(fs::exists(OutputFolder() / "images" / copied)) << copied;
}

TEST_F(OldFormatRules, EachFlashPixImageLeavesItsOwnScriptLine) {
    A().S().mediaFormat = 14;
    A().Str(L"a.fpx", L"", L"", L"", nullptr, L"ObjID1");
    A().Str(L"b.fpx", L"", L"", L"", nullptr, L"ObjID2");
    // The script lines gather in the article's state over several calls, in call order and each
    // with its own line end. The file and the object id go in as the caller gave them.
    EXPECT_EQ(A().S().onLoadScript, L"Show(\"a.fpx\",\"ObjID1\")\r\nShow(\"b.fpx\",\"ObjID2\")\r\n");
}

TEST_F(OldFormatRules, ExtraAttributesGoIntoThePlayer) {
    SetTemplate(L"Media HTML #7", L"<EMBED SRC=\"**Kovetz**\" <!**TchunotNosafot**>>");
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    A().S().mediaFormat = 7;
    // The marker is replaced together with its own brackets, so the outer bracket still closes the
    // tag. A fragment with such a marker decides itself where the attributes go.
    EXPECT_EQ(A().Str(MediaFile(), L"", L"", L"ALIGN=RIGHT"),
              L"<EMBED SRC=\"" + Link(MediaFile()) + L"\" ALIGN=RIGHT>");
}

// A template with per-format settings: format 26 holds its own HTML in its file, format 25 has
// no embedded size, format 27 has one, format 28 has a full-screen form.
class NewFormatRules : public MediaStrings {
protected:
    // Size numbers are the same for these formats, so the cases differ only by what a format has
    // or lacks: an embedded size, HTML of its own or a full-screen form. Only the last format gets
    // the full-screen setting.
    void SetUpTemplate() override {
        SetTemplate(L"FlexibleFormats", L"1");
        SetTemplate(L"Max Media Format", 30);
        for (WORD f = 25; f <= 28; ++f) {
            const std::wstring n = std::to_wstring(f);
            SetTemplate(L"SpecialFormat #" + n, f == 26 ? 6 : 2);
            SetTemplate(L"Width" + n, 640);
            SetTemplate(L"Height" + n, 480);
            if (f != 25) {
                SetTemplate(L"(Embd) width" + n, 320);
                SetTemplate(L"(Embd) height" + n, 200);
            }
            SetTemplate(L"Media HTML #" + n, L"W=**rochav** H=**gova** <!--S=**shvil**b.gif N=**shem**-->");
        }
        SetTemplate(L"FSCapable #28", L"1");
    }
    // Sizes of a media string of format `format`: width, height, the string.
    std::tuple<std::wstring, std::wstring, std::wstring>
    Sizes(WORD format, const std::wstring& file, const std::wstring& width, const std::wstring& height) {
        A().S().mediaFormat = format;
        // GetMediaStr gets changeable copies, since the asked sizes come in as constants. The
        // width is returned from its result argument, and the height, which has none, is read from
        // the string.
        std::wstring w = width, h = height, other, result, id = L"P1";
        const std::wstring html = A().GetMediaStr(file, false, w, h, other, &result, &id);
        const std::size_t at = html.find(L"H=");
        // The search for the closing blank starts one place late to step over the leading blank of
        // a numeric setting: "H= 480 " gives " 480" and "H=90 " gives "90". The height must not be
        // empty and needs a blank after it, so fragments used here have to provide one.
        return {result, html.substr(at + 2, html.find(L' ', at + 3) - at - 2), html};
    }
};

// Width and height are settled separately: format 25 embedded with only a height of 90 takes its
// width 640 from the template, and format 27 embedded with only a width of 150 takes the embedded
// height 200.
TEST_F(NewFormatRules, SizesFromTheTemplateAndTheCaller) {
    struct Case {
        WORD format;
        bool embedding;
        bool fullScreen;
        const wchar_t* askedWidth;
        const wchar_t* askedHeight;
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* buttons;
    } cases[] = {
        // Without an embedded size the caller's sizes count in both places.
        {25, false, false, L"150", L"", L"150", L" 480", L"ami"},
        {25, true, false, L"", L"90", L" 640", L"90", L"emb"},
        // With one the caller counts only while embedding.
        {27, false, false, L"150", L"90", L" 640", L" 480", L"ami"},
        {27, true, false, L"150", L"", L"150", L" 200", L"emb"},
        {28, false, true, L"", L"", L" 640", L" 480", L"ami"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.embedding ? " embedded" : ""));
        A().S().embedding = c.embedding;
        A().S().fullScreen = c.fullScreen;
        const auto [width, height, html] = Sizes(c.format, MediaFile(), c.askedWidth, c.askedHeight);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // Comparing to the end of the string also shows that the closing comment mark is gone and
        // the button path and name are filled in.
        EXPECT_EQ(html.substr(html.find(L"S=")), L"S=" + Link(Icons() / c.buttons) + L"/b.gif N=P1");
    }
}

TEST_F(NewFormatRules, FullScreenOfAFormatWithoutOneLeavesTheFragment) {
    A().S().fullScreen = true;
    A().S().mediaFormat = 27;
    std::wstring w, h, other, result = L"unset", id = L"P1";
    // The sizes are emptied, but the comment marks and the placeholders within them stay
    // untouched. This differs from format 28, whose full-screen setting gives it the full sizes
    // and buttons.
    EXPECT_EQ(A().GetMediaStr(MediaFile(), false, w, h, other, &result, &id),
              L"W= H= <!--S=**shvil**b.gif N=**shem**-->");
    EXPECT_EQ(result, L"");
    A().S().mediaFormat = 31; // above the template's formats
    // The template's highest format is 30, so 31 gives an empty string before any fragment
    // matters.
    EXPECT_EQ(A().GetMediaStr(MediaFile(), false, w, h, other, &result, &id), L"");
}

// For format 26 the string is the content of the media file, not the template's fragment. Sizes
// noted in one of its comments win over the template's. If only a width is noted the height
// becomes 0, and with no size noted the embedded 320 and 200 of the template apply.
TEST_F(NewFormatRules, OwnHtmlTakesTheSizesNotedInItsComments) {
    struct Case {
        const char* file;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {
        {"<!-- title=Heart --><OBJECT W=**rochav** H=**gova** ><!-- Width=320;height=240 -->", L" 320",
         L" 240"},
        {"<OBJECT W=**rochav** H=**gova** ><!-- width=320 -->", L" 320", L" 0"},
        {"<OBJECT W=**rochav** H=**gova** ><!-- title -->", L" 320", L" 200"},
    };
    // Makes the template's embedded 320 and 200 the fallback rather than 640 and 480, as the last
    // case expects.
    A().S().embedding = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = OutputFolder() / "own.htm";
        // Written again under the same name for each case, so the string must come from the file's
        // present content.
        libtest::WriteFile(file, c.file);
        const auto [width, height, html] = Sizes(26, file.wstring(), L"", L"");
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The file's comments are its own and stay.
        EXPECT_EQ(html.find(L"<!--") != std::wstring::npos, true);
    }
}

// Comments are searched one after another from the start position, and the first one that notes a
// size is used. Order and case of the two names do not matter. Starting at 1 misses the opening of
// the first comment, so the second one's width 9 is found and not 7. A comment that is never
// closed does not count.
TEST(MediaStringComments, SizesNotedInAComment) {
    struct Case {
        const wchar_t* html;
        DWORD start;
        bool found;
        DWORD width, height;
    } cases[] = {
        {L"<!-- a --><!-- HEIGHT=5; width=7 -->", 0, true, 7, 5},
        {L"<!-- width=7;x=1 --><!-- width=9 -->", 1, true, 9, 0},
        {L"<!-- width=12", 0, false, 0, 0},
        {L"no comment", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Article a;
        std::wstring html = c.html;
        // Both start at 99 to show that they are always written: a size that is not noted comes
        // back as 0, also when nothing is found.
        DWORD w = 99, h = 99;
        EXPECT_EQ(a.LookForWidthAndHeight(html, c.start, w, h), c.found) << html;
        EXPECT_EQ(w, c.width) << html;
        EXPECT_EQ(h, c.height) << html;
    }
}

} // namespace
