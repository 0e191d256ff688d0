// The reader's notes in an article's text, read from the book's real "annotation" table: each
// block before the marker of its place, in the supplier's order, with the line-break rules.
#include <gtest/gtest.h>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationsTable.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdFactoryKinds.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

using arttest::TreeRow;

// A note standing in for kind 14: its place is the digit after the first letter of its name
// (3 whenever it has a paragraph), its block the record's CONTENT. It notes the display mode
// each block was made under.
class TestNote : public LxdAnnotationDO {
public:
    TestNote* clone() const override { return new TestNote(*this); }
    // The base loads first and its failure ends the load, so the block and paragraph are read only
    // from a record the base accepted.
    bool LoadData(LxdTable* table) override {
        if (!LxdAnnotationDO::LoadData(table)) return false;
        table->GetField(lxd::fld::CONTENT, content_);
        table->GetField(lxd::fld::PARAGRPHNO, paragraph_);
        return true;
    }
    eAnnotationPlace GetAnnotationPlace() override {
        const std::wstring name = GetName(0);
        // "A1" without a paragraph gives place 1, while "C0" with paragraph 2 gives 3 whatever its
        // digit. A name of one letter or none falls back to 1. The digit is not range-checked, so
        // "A7" gives 7, which the unknown-place case relies on.
        const int place = paragraph_ > 0 ? 3 : name.size() > 1 ? name[1] - L'0' : 1;
        return static_cast<eAnnotationPlace>(place);
    }
    BYTE GetParagraphNo() override { return paragraph_; }
    std::wstring PrepareData(bool fullForm) override {
        // A request for the full form is logged as 0 instead of the mode, so the log also shows
        // which form was asked for.
        modes.push_back(fullForm ? 0 : GetDisplayMode());
        return content_;
    }

    // Static because the factory creates the notes out of the test's reach. The log therefore
    // outlives each note and has to be cleared before a new measurement.
    static inline std::vector<DWORD> modes;

private:
    std::wstring content_;
    BYTE paragraph_ = 0;
};

// Makes InsertAnnotations callable from the tests, so the insertion can be checked on a plain
// string without building a whole page.
class Article : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::InsertAnnotations;
    using LxdLQMediaDO::LxdLQMediaDO;
};

struct Note {
    std::wstring name; // sorts the notes of an article; its second character is the place
    std::wstring block;
    // 0 means no paragraph; the place then comes from the name.
    BYTE paragraph = 0;
    DWORD article = 1;
};

const std::wstring S = L"<EM CLASS = dotxt_s></EM>";
const std::wstring E = L"<EM CLASS = dotxt_e></EM>";
// The smallest text with every kind of marker: the start, two numbered paragraphs and the end.
// Blocks are expected directly before one of these four.
const std::wstring kText = S + L"<!p1>one<!p2>two" + E;

std::wstring Block(const std::wstring& html) { return L"<EM CLASS = ann_s></EM>" + html + L"<EM CLASS = ann_e></EM>"; }
// With additions marked, a line break that stands outside a block gets a wrapper of its own, as
// the last case of the table shows.
std::wstring Added(const std::wstring& html) { return L"<!**HOSAFA**>" + html + L"<!**SOF_HOSAFA**>"; }

class ArticleNotes : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        // The creator is swapped before any note is loaded, so the supplier builds TestNote
        // objects. The previous creator is kept because TearDown must put it back, or later tests
        // in the same process would get TestNote too.
        saved_ = lxd::ReplaceDOCreator(LXD_DO_ANNOTATION, [] { return static_cast<LxdDO*>(new TestNote); });
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Other"}}, {});
        TestNote::modes.clear();
    }
    void TearDown() override {
        lxd::ReplaceDOCreator(LXD_DO_ANNOTATION, saved_);
        ArticleBookTest::TearDown();
    }
    // The book's notes table, made by its class and filled through the table layer.
    void WriteNotes(const std::vector<Note>& notes) {
        const std::wstring path = (BookDir() / "annotation").wstring();
        LxdAnnotationsTable maker;
        maker.Init(path, LXD_DB_CODEBASE, nullptr);
        // The table test calls WriteNotes once per case on the same path, and each expected text
        // holds only that case's notes, so creating the table has to replace the one before.
        ASSERT_TRUE(maker.CreateTable());
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
        DWORD id = 100;
        for (const Note& n : notes) {
            ASSERT_EQ(0, table->StartAppend());
            // Blank clears the record buffer between StartAppend and the field writes, so no value
            // of the previous note carries over.
            table->Blank();
            table->SetField(lxd::fld::ID, ++id);
            table->SetField(lxd::fld::NAME, n.name);
            // The sort name equals the name, so the first letters in a case fix the order in which
            // its notes arrive.
            table->SetField(lxd::fld::NAMESORT, n.name);
            table->SetField(lxd::fld::MOID, n.article);
            table->SetField(lxd::fld::CONTENT, n.block);
            table->SetField(lxd::fld::PARAGRPHNO, n.paragraph);
            ASSERT_EQ(0, table->Append());
        }
        // Flushed so that the article, which reads the table through the book, finds the records.
        table->FlushFile();
    }
    LxdUserPreferences& Prefs() { return *library_->GetUserPrefs(); }

    lxd::DOCreator saved_ = nullptr;
};

TEST_F(ArticleNotes, EachNoteGoesBeforeTheMarkerOfItsPlaceWithTheLineBreakRules) {
    const std::wstring BR = L"<BR>";
    // In the first case s1 opens without a break, s2 and s3 carry one inside their blocks, and a
    // lone break precedes the start marker because the last note, F1, belongs to the start.
    // Paragraph 7 does not exist, so p7 is dropped. In the second case p1 sorts first and takes
    // the break-free slot, so s gets a break although it stands earlier in the text. In the third
    // the last note, B2, belongs to the end, so no lone break follows s.
    struct Case {
        const char* what;
        std::vector<Note> notes;
        DWORD mode;
        std::wstring text;
    } const cases[] = {
        {"three at the start, paragraph 2, the end, a missing paragraph, another article",
         {{L"A1", L"s1"}, {L"B1", L"s2"}, {L"C0", L"p2", 2}, {L"D2", L"e"}, {L"E0", L"p7", 7}, {L"F1", L"s3"},
          {L"G1", L"other", 0, 2}},
         DM_DISPLAY,
         Block(L"s1") + Block(BR + L"s2") + Block(BR + L"s3") + BR + S + L"<!p1>one" + Block(BR + L"p2") +
             L"<!p2>two" + Block(BR + L"e") + E},
        {"a note at paragraph 1 shares the first-note rule with the start",
         {{L"A0", L"p1", 1}, {L"B1", L"s"}},
         DM_DISPLAY, Block(BR + L"s") + BR + S + Block(L"p1") + L"<!p1>one<!p2>two" + E},
        {"an empty block is left out but counts as the last place",
         {{L"A1", L"s"}, {L"B2", L""}},
         DM_DISPLAY, Block(L"s") + kText},
        {"an unknown place counts as paragraph 1",
         {{L"A7", L"x"}},
         DM_DISPLAY, S + Block(L"x") + L"<!p1>one<!p2>two" + E},
        {"marked additions",
         {{L"A1", L"s"}, {L"B2", L"e"}, {L"C1", L"t"}},
         DM_DISPLAY | DM_MARK_ADDITIONS,
         Added(Block(L"s")) + Added(Block(BR + L"t")) + Added(BR) + S + L"<!p1>one<!p2>two" + Added(Block(BR + L"e")) + E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNotes(c.notes);
        // SetUp clears the log once per test, but all cases run inside one test and the last uses
        // another mode.
        TestNote::modes.clear();
        Article article(Book(), LxdLocalMOID(1));
        article.SetDisplayMode(c.mode);
        // InsertAnnotations edits its argument in place, so each case starts from a fresh copy.
        std::wstring text = kText;
        EXPECT_TRUE(article.InsertAnnotations(text, 1));
        EXPECT_EQ(c.text, text);
        for (DWORD mode : TestNote::modes) EXPECT_EQ(c.mode, mode) << "the article's mode, the short block";
    }
}

TEST_F(ArticleNotes, HiddenNotesLeaveTheTextAndAnArticleWithoutBookOrSupplierFails) {
    WriteNotes({{L"A1", L"s"}});
    std::wstring text = kText;
    // Neither book nor library is set yet; the same object is used again below once it has a
    // library.
    Article unbound;
    EXPECT_FALSE(unbound.InsertAnnotations(text, 1)) << "no book";
    // An id the tree lacks has no notes supplier.
    Article article(Book(), LxdLocalMOID(1));
    EXPECT_FALSE(article.InsertAnnotations(text, 99));
    EXPECT_EQ(kText, text);

    // Type 3 hides the notes. The table still holds one for article 1, so the unchanged text comes
    // from the preference and not from a lack of notes.
    ASSERT_TRUE(Prefs().SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(3)));
    EXPECT_TRUE(article.InsertAnnotations(text, 1));
    EXPECT_EQ(kText, text);
    // Hidden notes need no book, only the library's preferences.
    unbound.Init(library_.get());
    EXPECT_TRUE(unbound.InsertAnnotations(text, 1));
    EXPECT_EQ(kText, text);
    // The log has been empty since SetUp, so this covers the failed calls above as well as the
    // hidden ones.
    EXPECT_TRUE(TestNote::modes.empty()) << "no note was asked";
}

} // namespace
