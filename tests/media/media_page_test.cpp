// The media object base on a book of a real library: the page frame (head, body tag, arrows),
// printability, ids from links and copies of the object.
#include <gtest/gtest.h>

#include <string>

#include "LxdBook.h"
#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdPreferences.h"
#include "LxdUserPreferences.h"
#include "lxu/dolist.h"
#include "book_fixture.h"
#include "lxu/codepage.h"

namespace libtest {
namespace {

// A media object that shows the base's protected page operations and answers its type and
// format as a test sets them.
class Item : public LxdMediaDO {
public:
    using LxdMediaDO::LxdMediaDO;
    // The copy goes through the copy constructor, so type and format travel with it; the caller
    // owns the new object.
    Item* clone() const override { return new Item(*this); }
    int GetMediaType() const override { return type; }
    WORD GetMediaFormat() override { return format; }
    using LxdMediaDO::AddBeginningHTML;
    using LxdMediaDO::AddEndingHTML;
    using LxdMediaDO::GetBodyHeader;
    using LxdMediaDO::GetPreviousNextArrows;
    bool MediaTab() const { return m_mediaTab; }
    void SetMediaTab() { m_mediaTab = true; }
    // An item that no test has set up answers type 0 and format 0; the printability tests write
    // these two fields directly between calls.
    int type = 0;
    WORD format = 0;
};

// Opens book 1, which uses the template Classic, after writing its attributes and the template's
// printable lists. A derived fixture that wants other lists must set its flag before calling this
// SetUp, because the lists are written here and the book is opened at the end.
class MediaPage : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"B1", L"111", L"Classic"});
        // The STYLE block stands between two attributes, so a body tag shows whether it was kept
        // whole or cut out without harming TEXT and LINK.
        SetAttr(BookFolder(L"B1"), L"Body attributes", L"TEXT=black<STYLE>p {x}</STYLE> LINK=blue");
        // A template with its own printable lists: format 20 prints in the browser only, format
        // 1 in neither.
        const fs::path classic = DataFolder() / "Template" / "Classic";
        MakePrefsTable(classic / "preferences");
        MakePrefsTable(classic / "English" / "preferences");
        {
        // The inner block destroys the store before the book is opened further down, so the book
        // meets finished preferences and no second open object on the same table.
        LxdPreferences store;
        EXPECT_TRUE(store.Init((classic / "preferences").wstring()));
        // Any value of the key, even an empty one, makes the formats flexible.
        if (flexible_) {
            EXPECT_TRUE(store.SetString(L"FlexibleFormats", L"1"));
        }
        EXPECT_TRUE(store.SetWORD(L"Max Media Format", 30));
        // The loop includes the maximum, so formats 0 to 30 have an entry in both lists. Only
        // format 20 gets a "1", and only in the browser's list.
        for (WORD f = 0; f <= 30; ++f) {
            EXPECT_TRUE(store.SetString(L"FmtIEPrintable #" + std::to_wstring(f), f == 20 ? L"1" : L"0"));
            EXPECT_TRUE(store.SetString(L"FmtWORDPrintable #" + std::to_wstring(f), L"0"));
        }
        }
        fs::create_directories(DataFolder() / "Icons");
        // Opened last, when the attributes, both preference tables and the icons folder are in
        // place.
        book_ = Open(1);
        ASSERT_TRUE(book_);
    }
    void TearDown() override {
        // The book comes from the library of the base fixture, so it goes before the base takes
        // its own things down.
        book_.reset();
        BookTest::TearDown();
    }
    std::wstring Background() const { return L"file://" + book_->GetBackgroundFilename(); }
    std::wstring Icon(const char* name) const { return L"file://" + (DataFolder() / "Icons" / name).wstring(); }

    bool flexible_ = false;
    std::unique_ptr<LxdBook> book_;
};

// Checks the page frame in the default mode as one exact string, then the body tag alone for other
// display modes.
TEST_F(MediaPage, PageOpeningAndBodyTag) {
    Item item(*book_, LxdLocalMOID(57));
    EXPECT_EQ(item.GetIDasDWORD(), 57u);
    // With an empty name the expected BACKGROUND values below would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(book_->GetBackgroundFilename().empty());

    std::wstring html = L"text";
    // The beginning is put in front of what the string already holds and the ending after it, so
    // "text" ends up between the body tag's markers and the closing tags. The order of these two
    // calls follows the page, and both change the string in place.
    item.AddBeginningHTML(html);
    item.AddEndingHTML(html);
    EXPECT_EQ(html, L"<HTML><HEAD>\r\n<!**tasrit**></HEAD>\r\n<BODY BACKGROUND=\"" + Background() +
                        L"\"  TEXT=black<STYLE>p {x}</STYLE> LINK=blue>\r\n<!**AchreiGuf**>\r\n<!**HosafaElyona**>text"
                        L"</BODY></HTML>");

    struct Case {
        DWORD mode;
        std::wstring body;
    };
    const std::wstring attributes = L"TEXT=black<STYLE>p {x}</STYLE> LINK=blue>";
    // Printing gives a white background whether or not images are wanted. DM_NO_IMAGES alone drops
    // the background, and with DM_DOC the STYLE block goes as well: "TEXT=black<STYLE>p
    // {x}</STYLE> LINK=blue" becomes "TEXT=black LINK=blue". In the online mode the background's
    // link is in lower case.
    const Case cases[] = {
        {DM_PRINT, L"<BODY BGCOLOR = \"white\"  " + attributes},
        {DM_PRINT | DM_NO_IMAGES, L"<BODY BGCOLOR = \"white\"  " + attributes},
        {DM_NO_IMAGES, L"<BODY " + attributes},
        {DM_NO_IMAGES | DM_DOC, L"<BODY TEXT=black LINK=blue>"},
        // Outside screen output the background's name stays a file name.
        {DM_EXPORT, L"<BODY BACKGROUND=\"" + book_->GetBackgroundFilename() + L"\"  " + attributes},
        {DM_ONLINE, L"<BODY BACKGROUND=\"" + WstrToLower(Background()) + L"\"  " + attributes},
    };
    for (const Case& c : cases) {
        item.SetDisplayMode(c.mode);
        EXPECT_EQ(item.GetBodyHeader(), c.body) << std::hex << c.mode;
    }
    // The background and attributes come from the book, so without one there is no body tag at
    // all, not even a bare one.
    Item bookless;
    EXPECT_EQ(bookless.GetBodyHeader(), L"");
}

TEST_F(MediaPage, ReadModeArrows) {
    Item item(*book_, LxdLocalMOID(57));
    const std::wstring frame = L"<BR><table width=100% cellspacing='2' cellpadding='2' border='0'><tr>";
    const std::wstring previous = L"<td width='33%' align='right'><a href=\"lq:prevpage\"><img src=\"" +
                                  Icon("prevpage") + L"\" alt=\"Previous page\" border=0></a></td>";
    const std::wstring next = L"<td width='33%'><a href=\"lq:nextpage\"><img src=\"" + Icon("nextpage") +
                              L"\" alt=\"Next page\" border=0></a></td>";
    const std::wstring end = L"</tr></table>";
    // Indexed by the navigation value: 0 nothing, 1 previous only, 2 next only, 3 both, 4 an empty
    // row. The middle cell takes the width the arrows leave, 100 - 33 = 67 with one arrow and 100
    // - 33 - 33 = 34 with two.
    const std::wstring expected[] = {
        L"",
        frame + previous + L"<td width='67%' align='center'></td>" + end,
        frame + L"<td width='67%' align='center'></td>" + next + end,
        frame + previous + L"<td width='34%' align='center'></td>" + next + end,
        frame + end,
    };
    for (int navigation = 0; navigation <= 4; ++navigation) {
        item.SetReadModeNavigation(static_cast<eReadModeNavigationEnum>(navigation));
        EXPECT_EQ(item.GetPreviousNextArrows(), expected[navigation]) << navigation;
    }
}

TEST_F(MediaPage, PrintabilityByOutputAndApplication) {
    // The printing application is a setting of the library's user, not of the item, so the cases
    // change it here and the item has to look it up.
    LxdUserPreferences* user = library_->GetUserPrefs();
    ASSERT_NE(user, nullptr);
    struct Case {
        const char* what;
        WORD application;
        DWORD mode;
        int type;
        WORD format;
        // Tells whether the item's own format decides (true) or the one passed to IsPrintable
        // (false).
        bool own;
        ePrintableEnum expected;
    };
    constexpr WORD kWord = 0, kBrowser = 1, kOther = 2;
    // Format 0 has three outcomes for a photo or text: passed in, it rules out a photo but not a
    // text, and as a photo's own format it gives "depends". The publishing tool's rows use all
    // three applications, including the one that prints nothing otherwise, because its mode has
    // its own rule.
    const Case cases[] = {
        {"photo without a format", kBrowser, DM_PRINT, 6, 0, false, LXD_NOT_PRINTABLE},
        {"text without a format, browser", kBrowser, DM_PRINT, 9, 0, false, LXD_PRINTABLE},
        {"own format 0 of a photo", kBrowser, DM_PRINT, 6, 0, true, LXD_PRINTABLE_DEPENDS},
        {"JPG in the word processor", kWord, DM_PRINT, 6, 2, false, LXD_PRINTABLE},
        {"flash in the word processor", kWord, DM_PRINT, 6, 10, false, LXD_NOT_PRINTABLE},
        {"flash in the browser", kBrowser, DM_PRINT, 6, 10, false, LXD_PRINTABLE},
        {"FLAHL in the browser", kBrowser, DM_PRINT, 6, 18, false, LXD_PRINTABLE},
        {"a player's format in the browser", kBrowser, DM_PRINT, 6, 4, false, LXD_NOT_PRINTABLE},
        {"another application", kOther, DM_PRINT, 6, 2, false, LXD_NOT_PRINTABLE},
        {"publishing tool, HTML", kOther, DM_LEXI_KERN, 6, 8, false, LXD_PRINTABLE},
        {"publishing tool, FLASF", kWord, DM_LEXI_KERN, 6, 16, false, LXD_PRINTABLE},
        {"publishing tool, a player's format", kBrowser, DM_LEXI_KERN, 6, 3, false, LXD_NOT_PRINTABLE},
        {"publishing tool, text of own format 0", kBrowser, DM_LEXI_KERN, 9, 0, true, LXD_PRINTABLE},
        {"publishing tool, photo of own format 0", kBrowser, DM_LEXI_KERN, 6, 0, true, LXD_NOT_PRINTABLE},
    };
    Item item(*book_, LxdLocalMOID(57));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(user->SetPrintingApplication(c.application));
        ASSERT_EQ(user->GetPrintingApplication(), c.application);
        item.SetDisplayMode(c.mode);
        item.type = c.type;
        // The format that should not count is set to 99. For "own format 0 of a photo" the item
        // answers 0 and the argument is 99; for "JPG in the word processor" the item answers 99
        // and the argument is 2. Reading the wrong one would therefore judge format 99.
        item.format = c.own ? c.format : 99;
        EXPECT_EQ(item.IsPrintable(c.own ? 99 : c.format, c.own), c.expected);
    }
    // Without a book the answer is "not printable", even for type 9, which prints in the browser
    // without any format in the cases above.
    Item bookless;
    bookless.type = 9;
    EXPECT_EQ(bookless.IsPrintable(1, false), LXD_NOT_PRINTABLE);
}

class FlexibleMediaPage : public MediaPage {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which reads the flag while it writes the template's
        // settings.
        flexible_ = true;
        MediaPage::SetUp();
    }
};

TEST_F(FlexibleMediaPage, TheTemplateListsDecide) {
    LxdUserPreferences* user = library_->GetUserPrefs();
    Item item(*book_, LxdLocalMOID(57));
    item.type = 6;
    item.SetDisplayMode(DM_PRINT);
    ASSERT_TRUE(user->SetPrintingApplication(1));
    // Format 20 has "1" in the browser's list and format 1 has "0". After the switch to
    // application 0 the word processor's list counts, where 20 is "0" too.
    EXPECT_EQ(item.IsPrintable(20, false), LXD_PRINTABLE);
    EXPECT_EQ(item.IsPrintable(1, false), LXD_NOT_PRINTABLE);
    ASSERT_TRUE(user->SetPrintingApplication(0));
    EXPECT_EQ(item.IsPrintable(20, false), LXD_NOT_PRINTABLE);
    // The publishing tool keeps its own list.
    item.SetDisplayMode(DM_LEXI_KERN);
    // Format 1 is "0" in both template lists, so this answer cannot come from them.
    EXPECT_EQ(item.IsPrintable(1, false), LXD_PRINTABLE);
}

TEST_F(MediaPage, IdsNamesAndCopies) {
    // Links and digits give the same id; no id until asked to make one.
    for (const wchar_t* link : {L"lq:1234", L"1234"}) EXPECT_EQ(Item(std::wstring(link)).GetIDasDWORD(), 1234u);
    Item fresh;
    // Asking with false only looks and leaves the item without an id; asking with true creates one
    // and keeps it.
    EXPECT_EQ(fresh.GetID(nullptr, false), nullptr);
    LxdDOID* made = fresh.GetID(nullptr, true);
    ASSERT_NE(made, nullptr);
    // A made id holds the largest DWORD until a real number is given, so callers must not take it
    // for an article's number.
    EXPECT_EQ(made->GetID(), 0xFFFFFFFFu);
    // The second request returns the same object, which stays the item's property and must not be
    // deleted by the caller.
    EXPECT_EQ(fresh.GetID(nullptr, true), made);

    Item a(*book_, LxdLocalMOID(57));
    LxdMediaDO b(std::wstring(L"lq:57"));
    // Sameness goes by id: one object has a book and the other was made from a link, yet both are
    // 57. An object with the made id or with none does not match.
    EXPECT_TRUE(a.IsSameDO(b));
    EXPECT_TRUE(b.IsSameDO(a));
    EXPECT_FALSE(a.IsSameDO(fresh));
    EXPECT_FALSE(LxdMediaDO().IsSameDO(a));

    a.SetName(L"Dogs");
    a.SetScore(85);
    // With flags 5 the score is added to the name; flags 0 leave it out, and a score of 0 adds
    // nothing.
    EXPECT_EQ(a.GetName(5, false), L"Dogs (85%)");
    EXPECT_EQ(a.GetName(0, false), L"Dogs");
    a.SetScore(0);
    EXPECT_EQ(a.GetName(1, false), L"Dogs");

    LxdBinderID binder(7);
    a.SetBinderID(&binder);
    a.SetMediaTab();
    a.AppendCopyright(false);
    a.SetDisplayMode(DM_PRINT);
    // The copy takes the id, library, display mode and binder id of the original, but the media
    // tab mark starts again as false.
    Item copy(a);
    // Clearing the original's binder after copying shows that the copy holds a binder id of its
    // own, since 7 can still be read from it.
    a.SetBinderID(nullptr);
    EXPECT_EQ(a.GetBinderID(), nullptr);
    ASSERT_NE(copy.GetBinderID(), nullptr);
    EXPECT_EQ(copy.GetBinderID()->GetID(), 7u);
    EXPECT_NE(copy.GetBinderID(), &binder);
    EXPECT_FALSE(copy.MediaTab());
    EXPECT_EQ(copy.GetDisplayMode(), DM_PRINT);
    EXPECT_EQ(copy.GetIDasDWORD(), 57u);
    EXPECT_EQ(copy.GetLibrary(), library_.get());

    // Assignment has to duplicate the binder id just as the copy constructor does; the source's is
    // cleared before the check.
    Item assigned;
    assigned = copy;
    copy.SetBinderID(nullptr);
    ASSERT_NE(assigned.GetBinderID(), nullptr);
    EXPECT_EQ(assigned.GetBinderID()->GetID(), 7u);
}

} // namespace
} // namespace libtest

namespace libtest {
namespace {

// The ancestors come from the book's tree supplier of notes, which lists only what it holds: from
// the root down to (a copy of) the article itself. An article it does not hold has none, and an object
// without a book has none either.
TEST_F(MediaPage, AncestorsOnlyThroughTheBook) {
    Item chapter(*book_, LxdLocalMOID(2));
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<LxuDOList> line(chapter.GetAncestors());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetCount(), 2u);
    EXPECT_EQ(line->GetAt(0)->GetName(0), L"Root");
    ASSERT_NE(line->GetAt(1)->GetID(nullptr, false), nullptr) << "the article itself comes last";
    EXPECT_EQ(line->GetAt(1)->GetID(nullptr, false)->GetID(), 2u);
    EXPECT_EQ(std::unique_ptr<LxuDOList>(Item(*book_, LxdLocalMOID(42)).GetAncestors()), nullptr);
    EXPECT_EQ(Item().GetAncestors(), nullptr);
    // The supplier was given back: the book still hands out the one it shares.
    LxdDS* tree = book_->GetDS(static_cast<eDSType>(19), nullptr);
    // The supplier of type 19 is a shared one, so whoever gets it must hand it back with
    // ReleaseDS, as this test does too.
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(book_->ReleaseDS(tree));
}

} // namespace
} // namespace libtest
