// A stored note's block as its article's page shows it: the full form of the reader's style, the
// buttons by mode and packet, the compact form, the hidden form, and the escaping of every text
// that came from a note or a packet, read through the book's real note and packet tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationPacketTable.h"
#include "LxdAnnotationsTable.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdDisplayMode.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"
#include "stored_notes.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

// The markup one tab of a note's content turns into. Expected blocks are built with it, so the
// content a, tab, b is looked for as a, this text, b.
const std::wstring kTab = L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// Only part 1 of "S" is read: its parts stop at the missing Attribute2.
const char kIni[] =
    "[Default]\nStyle=S\n"
    "[English]\ndefault=My notes\nIconToolTip=Open\n"
    "[S]\nAttribute1=**HearaShem**|**HearaTochen**\nAttribute3=never read\n"
    "[Buttons]\nAttribute1=[**ButtonEdit**][**ButtonDelete**]\n"
    "[Texts]\nAttribute1=**HearaShem**|**HearaTochen**|**ChavilaShem**|**ChavilaTeur**|**ChavilaMechaber**\n";

using notetest::StoredNote;

// Each test starts from real tables on disk: article 2 under the root, an imported packet and four
// notes, with the style templates in an INI file named by an environment variable. A test then
// sets the display type and style in the preferences, loads a note by its id, gives it a mode and
// compares the text that PrepareData returns.
class NoteBlock : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        ini_ = Root() / "annotations.ini";
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the variable names the file.
        std::ofstream(ini_) << kIni;
        setenv("LXD_ANNOTATIONS_INI", ini_.c_str(), 1);
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Chapter"}}, {});
        std::wstring title = L"My notes";
        ASSERT_TRUE(Prefs().SetAnnotationMyTitle(title));
        WritePackets();
        // Notes 7 and 8 differ only in their packet, 1 or 5, so a difference between their blocks
        // comes from the packet. Note 9 carries markup in its name and content, and note 10 is the
        // one with a paragraph, number 2.
        WriteNotes({{7, L"Tip", 2, 1, L"a\tb\nc"},
                    {8, L"Tip", 2, 5, L"a\tb\nc"},
                    {9, L"<script>x</script>", 2, 5, L"1 < 2 & \"q\""},
                    {10, L"Later", 2, 1, L"p", 2}});
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it would otherwise lead later tests to
        // this test's INI file.
        unsetenv("LXD_ANNOTATIONS_INI");
        ArticleBookTest::TearDown();
    }

    LxdUserPreferences& Prefs() { return *library_->GetUserPrefs(); }
    std::wstring NotesPath() const { return (BookDir() / "annotation").wstring(); }

    static std::unique_ptr<LxdTable> OpenTable(const std::wstring& path) { return notetest::OpenTable(path); }

    // The book's packets: the reader's own (made with the table) and imported packet 5, whose
    // texts were written by another reader.
    void WritePackets() {
        const std::wstring path = (BookDir() / "anpackets").wstring();
        LxdAnnotationPacketTable maker;
        maker.Init(path, LXD_DB_CODEBASE, nullptr);
        maker.SetLibrary(library_.get());
        ASSERT_TRUE(maker.CreateTable());
        // The imported packet is added as a plain record through a second table object on the same
        // path, field by field, because its texts must reach the book as another reader wrote
        // them.
        auto table = OpenTable(path);
        ASSERT_NE(nullptr, table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, DWORD{5});
        table->SetField(lxd::fld::NAME, std::wstring(L"Packet"));
        table->SetField(lxd::fld::NAMESORT, std::wstring(L"Packet"));
        table->SetField(lxd::fld::DESCRIPT, std::wstring(L"<b>d</b>"));
        // The text begins with a quote and a closing bracket: put unescaped into a quoted
        // attribute, it would end both the attribute and its tag and start an image tag of its
        // own.
        table->SetField(lxd::fld::AUTHOR, std::wstring(L"\"><img src=x onerror=y>"));
        ASSERT_EQ(0, table->Append());
        table->FlushFile();
    }

    void WriteNotes(const std::vector<StoredNote>& notes) { notetest::WriteNotes(NotesPath(), notes); }

    // Gives a new object on every call, so no mode or text is carried over from an earlier case.
    // The check is an EXPECT because a fatal ASSERT can't be used in a function that returns a
    // value.
    std::unique_ptr<LxdAnnotationDO> Load(DWORD id) {
        const LxdDOID noteID(id);
        auto note = std::make_unique<LxdAnnotationDO>(&Book(), &noteID);
        EXPECT_NE(nullptr, note->GetID(nullptr, false));
        return note;
    }

    std::filesystem::path ini_;
};

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Display type 1 gives the full block, 2 the compact line and 3 nothing. The mode then decides on
// buttons and on whether the compact line appears, and the packet decides on the edit button and
// the name in brackets.
TEST_F(NoteBlock, DisplayTypeModePacketAndStyleMakeTheBlock) {
    const std::wstring compact7 = L"<A HREF =\"lq:annotation=7\">Tip</A><BR>";
    const std::wstring compact8 = L"<A HREF =\"lq:annotation=8\">Tip (Packet)</A><BR>";
    const struct Case {
        const char* what;
        int display;
        DWORD mode;
        DWORD note;
        const wchar_t* style;
        std::wstring block; // exact, or the compact form's end after its icon
        // Read only for the buttons on screen, where the block itself isn't compared and its
        // expected text stays empty. The other rows leave both at false and never reach that
        // check.
        bool edit = false;
        bool remove = false;
    } cases[] = {
        {"full, own packet", 1, DM_DISPLAY, 7, L"S", L"<A NAME= \"A7\">Tip|a" + kTab + L"b<BR>c</A>\r\n"},
        {"full, imported packet", 1, DM_DISPLAY, 8, L"S", L"<A NAME= \"A8\">Tip|a" + kTab + L"b<BR>c</A>\r\n"},
        {"buttons on screen, own packet", 1, DM_SCREEN, 7, L"Buttons", L"", true, true},
        {"buttons on screen, imported packet", 1, DM_SCREEN, 8, L"Buttons", L"", false, true},
        {"no buttons off screen, own packet", 1, DM_EXPORT, 7, L"Buttons", L"<A NAME= \"A7\">[][]</A>\r\n"},
        {"no buttons off screen, imported packet", 1, 0, 8, L"Buttons", L"<A NAME= \"A8\">[][]</A>\r\n"},
        {"compact, own packet", 2, DM_DISPLAY, 7, L"S", compact7},
        {"compact, imported packet", 2, DM_SCREEN, 8, L"S", compact8},
        {"compact, export", 2, DM_EXPORT, 8, L"S", L""},
        {"hidden", 3, DM_DISPLAY, 7, L"S", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(c.display)));
        std::wstring style = c.style;
        ASSERT_TRUE(Prefs().SetAnnotationStyle(style));
        auto note = Load(c.note);
        note->SetDisplayMode(c.mode);
        const std::wstring block = note->PrepareData(false);
        const std::wstring id = std::to_wstring(c.note);
        // The icon's address isn't compared, so the block is checked at its start, where the icon
        // meets the text, and at its end. The compact export row expects an empty text and
        // therefore goes to the exact comparison below.
        if (c.display == 2 && !c.block.empty()) {
            EXPECT_EQ(0u, block.find(L"<IMG SRC= \"")) << "the icon first";
            EXPECT_TRUE(Has(block, L"Annotation\" border=0></A>" + c.block)) << std::string(block.begin(), block.end());
            // The last match must reach the block's end: the line for note 7 has 38 characters, so
            // in a block of 100 it has to start at 62.
            EXPECT_EQ(block.size() - c.block.size(), block.rfind(c.block));
        } else if (std::wstring(c.style) == L"Buttons" && (c.mode & DM_SCREEN)) {
            // The closing quote is part of the search, so id 7 can't be found inside a longer id
            // such as 70. Editing needs the reader's own packet, while deleting is offered for an
            // imported note as well.
            EXPECT_EQ(c.edit, Has(block, L"'lq:annotationedit=" + id + L"'"));
            EXPECT_EQ(c.remove, Has(block, L"'lq:annotationdelete=" + id + L"'"));
            EXPECT_EQ(0u, block.find(L"<A NAME= \"A" + id + L"\">["));
        } else {
            EXPECT_EQ(c.block, block);
        }
        // The page's own full form whatever the display type.
        if (std::wstring(c.style) == L"S") {
            // Passing true skips the display type: in the hidden row the call above gives an empty
            // text and this one still gives the full block. The Buttons rows are left out because
            // their template makes another text.
            EXPECT_EQ(L"<A NAME= \"A" + id + L"\">Tip|a" + kTab + L"b<BR>c</A>\r\n", note->PrepareData(true));
        }
    }
}

// Note 10 belongs to paragraph 2 and so answers place 3 under both preferences. Note 7 has no
// paragraph and answers the preference itself, 1 and then 2.
TEST_F(NoteBlock, AParagraphGivesThePlaceOfParagraphsWhateverThePreference) {
    for (const int preferred : {1, 2}) {
        SCOPED_TRACE(preferred);
        ASSERT_TRUE(Prefs().SetAnnotationPlace(static_cast<eAnnotationPlace>(preferred)));
        EXPECT_EQ(3, static_cast<int>(Load(10)->GetAnnotationPlace()));
        EXPECT_EQ(preferred, static_cast<int>(Load(7)->GetAnnotationPlace()));
    }
}

TEST_F(NoteBlock, TextsOfNotesAndPacketsAreEscapedAndStoredAsWritten) {
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(1)));
    std::wstring style = L"Texts";
    ASSERT_TRUE(Prefs().SetAnnotationStyle(style));
    auto note = Load(9);
    note->SetDisplayMode(DM_DISPLAY);
    const std::wstring block = note->PrepareData(false);
    // The name is shown as names are, its markup taken out; the rest is escaped.
    EXPECT_EQ(L"<A NAME= \"A9\">x|1 &lt; 2 &amp; &quot;q&quot;|Packet|"
              L"&lt;b&gt;d&lt;/b&gt;|&quot;&gt;&lt;img src=x onerror=y&gt;</A>\r\n",
              block);
    EXPECT_FALSE(Has(block, L"<script"));
    EXPECT_FALSE(Has(block, L"<img"));
    EXPECT_FALSE(Has(block, L"<b>"));

    // The compact form escapes the note's and the packet's names too.
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(2)));
    // The same note object is asked again after the preference changed, so the display type has to
    // be read at each call and not kept from the first one.
    const std::wstring compact = note->PrepareData(false);
    EXPECT_TRUE(Has(compact, L">x (Packet)</A><BR>"));
    EXPECT_FALSE(Has(compact, L"<script"));

    // The note keeps its content as written, and its record both texts.
    EXPECT_EQ(L"1 < 2 & \"q\"", note->GetContent());
    // The record is read through a table of its own, past the note object, so text that was
    // stripped or escaped for display and then written back would show up here.
    auto table = OpenTable(NotesPath());
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(0, table->Find(DWORD{9}, lxd::tag::ID, true));
    std::wstring name, content;
    table->GetField(lxd::fld::NAME, name);
    table->GetField(lxd::fld::CONTENT, content);
    EXPECT_EQ(L"<script>x</script>", name);
    EXPECT_EQ(L"1 < 2 & \"q\"", content);
}

TEST_F(NoteBlock, TheCompactTypesPageIsTheFullBlockAndALineToTheArticle) {
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(2)));
    std::wstring style = L"S";
    ASSERT_TRUE(Prefs().SetAnnotationStyle(style));
    const std::wstring block = L"<A NAME= \"A7\">Tip|a" + kTab + L"b<BR>c</A>\r\n";
    // With DM_BINDER the HTML itself comes back in the result, which allows an exact comparison.
    // Only the row with DM_SCREEN expects a link around the article's name.
    const struct {
        const char* what;
        DWORD mode;
        std::wstring html;
    } cases[] = {
        {"on screen the article's name links to it", DM_SCREEN | DM_BINDER,
         block + L"<P ALIGN = CENTER><A HREF =\"lq:2\">Chapter</A></P>"},
        {"in an export the name stands alone", DM_EXPORT | DM_BINDER, block + L"<P ALIGN = CENTER>Chapter</P>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto note = Load(7);
        note->SetDisplayMode(c.mode);
        std::wstring dir = OutputFolder().wstring() + L"/", result, extra;
        ASSERT_TRUE(note->PrepareData(dir, result, extra, false, nullptr));
        EXPECT_EQ(c.html, result);
    }

    // The screen's page file holds that HTML inside the page frame.
    ASSERT_NE(nullptr, Book().GetBookDO());
    // A known ISBN makes the file name predictable: "an", the note's id 7, then X1 and the
    // extension.
    Book().GetBookDO()->SetISBN(L"X1");
    auto note = Load(7);
    note->SetDisplayMode(DM_SCREEN);
    EXPECT_EQ(L"an7X1.htm", note->GetFileName());
    std::wstring dir = OutputFolder().wstring() + L"/", result, extra;
    ASSERT_TRUE(note->PrepareData(dir, result, extra, false, nullptr));
    const std::wstring prefix = L"file://";
    ASSERT_EQ(0u, result.find(prefix));
    std::wstring page;
    ASSERT_TRUE(ReadFileToWstring(result.substr(prefix.size()), page));
    EXPECT_TRUE(Has(page, cases[0].html)) << std::string(page.begin(), page.end());
    EXPECT_TRUE(Has(page, L"<HTML"));
}

// In the full type the note is shown within its article, so both objects must name the same file.
// The check for an empty name comes first, since two empty names would also be equal.
TEST_F(NoteBlock, TheFullTypesPageIsTheArticlesPage) {
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(1)));
    auto note = Load(7);
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    EXPECT_FALSE(article.GetFileName().empty());
    EXPECT_EQ(article.GetFileName(), note->GetFileName());
}

// The using declarations make InsertAnnotations callable from the test and take over the base's
// constructors.
class PageArticle : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::InsertAnnotations;
    using LxdLQMediaDO::LxdLQMediaDO;
};

// Note 10 goes in front of the mark of its paragraph 2 under either preference. Note 7 has no
// paragraph and follows the preference: before the text's start mark for 1, before its end mark
// for 2.
TEST_F(NoteBlock, StoredNotesGoIntoTheArticlesTextAsTheirBlocks) {
    WriteNotes({{10, L"Later", 2, 1, L"p", 2}, {7, L"Tip", 2, 5, L"a\tb\nc"}});
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(1)));
    std::wstring style = L"S";
    ASSERT_TRUE(Prefs().SetAnnotationStyle(style));
    const std::wstring S = L"<EM CLASS = dotxt_s></EM>", E = L"<EM CLASS = dotxt_e></EM>", BR = L"<BR>";
    const std::wstring text = S + L"<!p1>one<!p2>two" + E;
    const auto framed = [](const std::wstring& html) {
        return L"<EM CLASS = ann_s></EM>" + html + L"<EM CLASS = ann_e></EM>";
    };
    const std::wstring later = framed(BR + L"<A NAME= \"A10\">Later|p</A>\r\n");
    const std::wstring tipBlock = L"<A NAME= \"A7\">Tip|a" + kTab + L"b<BR>c</A>\r\n";
    // "Later" comes first in the supplier's order, so the start note is the last one placed.
    const struct {
        // The line break changes sides with the place: for a note at the end or at a paragraph it
        // stands inside the frame before the block, for one at the start it follows the frame.
        int place;
        std::wstring page;
    } cases[] = {
        {2, S + L"<!p1>one" + later + L"<!p2>two" + framed(BR + tipBlock) + E},
        {1, framed(tipBlock) + BR + S + L"<!p1>one" + later + L"<!p2>two" + E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(Prefs().SetAnnotationPlace(static_cast<eAnnotationPlace>(c.place)));
        PageArticle article(Book(), LxdLocalMOID(2));
        article.SetDisplayMode(DM_DISPLAY);
        // InsertAnnotations changes the text it is given, so each case needs a fresh copy.
        std::wstring page = text;
        ASSERT_TRUE(article.InsertAnnotations(page, 2));
        EXPECT_EQ(c.page, page);
    }

    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(3)));
    PageArticle article(Book(), LxdLocalMOID(2));
    article.SetDisplayMode(DM_DISPLAY);
    std::wstring page = text;
    // Hidden notes still count as success, and the text must stay exactly as it was, without empty
    // frames or stray line breaks.
    ASSERT_TRUE(article.InsertAnnotations(page, 2));
    EXPECT_EQ(text, page);
}

} // namespace
