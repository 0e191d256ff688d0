// The note object over a real book: new notes appended through the article's note supplier, the
// article's note count in its tree record, the record shapes of the tables a note is read from,
// and its ids.
#include <gtest/gtest.h>

#include <memory>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationsTable.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdFactoryKinds.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "article_fixture.h"
#include "stored_notes.h"
#include "media/MediaInfoValue.h"
#include "storage/LxdFieldNames.h"

namespace {

using arttest::TreeRow;

// Data source kind that NotesOf passes to the book together with an article. The result is cast to
// LxdListDS, so the kind has to stand for a list supplier.
constexpr eDSType kNotesOfArticle = static_cast<eDSType>(17);

using notetest::StoredNote;

// Id 1 is the root and gets 0 as its second value; other ids get 1, the root's id. Article(2,
// L"Chapter") thus becomes {2, 1, "Chapter"} with a note count of 0. A test passes notes when the
// stored count has to start elsewhere.
TreeRow Article(DWORD id, const wchar_t* name, WORD notes = 0) {
    TreeRow row{id, id == 1 ? 0u : 1u, name};
    row.notes = notes;
    return row;
}

// The helpers open the tables afresh by path, so the checks see what was stored and not what a
// note object remembers. No notes table is written in SetUp: a test calls WriteNotes before it
// asks for the article's supplier.
class NoteRecords : public arttest::ArticleBookTest {
protected:
    // Two articles with a count of 0 let a test change article 2 and check that article 3 is left
    // alone. Tests that need other starting counts call WriteBook again.
    void SetUp() override {
        ArticleBookTest::SetUp();
        WriteBook({Article(1, L"Root"), Article(2, L"Chapter"), Article(3, L"Other")}, {});
    }

    // The path carries no file extension; the table layer takes it in this form both for creating
    // and for opening.
    std::wstring NotesPath() const { return (BookDir() / "annotation").wstring(); }

    void WriteNotes(const std::vector<StoredNote>& notes) { notetest::WriteNotes(NotesPath(), notes); }

    static std::unique_ptr<LxdTable> OpenTable(const std::wstring& path) { return notetest::OpenTable(path); }

    // The note count packed in the article's tree record.
    WORD Count(DWORD article) {
        auto tree = OpenTable(TreePath().wstring());
        // 0xFFFF stands for "tree not opened or article not found". It lies above the 256 at which
        // the count stops, so a failed lookup cannot pass for a real count such as 0.
        if (!tree || tree->Find(article, lxd::tag::ID, true) != 0) return 0xFFFF;
        std::wstring text;
        // The count has no field of its own: it is packed in the text of USERNOTE, and
        // MediaInfoValue has to parse that text to get at it.
        tree->GetField(lxd::fld::USERNOTE, text);
        return MediaInfoValue(text).m_numberOfAnnotations;
    }

    std::int32_t NoteRecordCount() {
        auto table = OpenTable(NotesPath());
        // -1 marks a table that did not open, which no expected number of records equals.
        return table ? table->NumRecs() : -1;
    }

    // Gives null when the book has no supplier or one of another type, so callers assert on it
    // first. The caller owns the supplier, and the tests reset it before they open the tables
    // again to check them.
    std::unique_ptr<LxdListDS> NotesOf(LxdMediaDO& article) {
        return std::unique_ptr<LxdListDS>(dynamic_cast<LxdListDS*>(Book().GetDS(kNotesOfArticle, article, nullptr)));
    }

    // A new note of the reader's own packet on the article, ready to be appended.
    std::unique_ptr<LxdAnnotationDO> NewNote(LxdMediaDO& article, const std::wstring& name) {
        // The article goes in through the constructor and the book through Init. No id is set
        // here, as the supplier gives one in AddDO.
        auto note = std::make_unique<LxdAnnotationDO>(&article, nullptr);
        note->Init(&Book());
        note->SetPacketID(1);
        note->SetName(name);
        return note;
    }
};

// The stored note has id 7 and belongs to article 3, yet the new note on article 2 gets 8: ids run
// over the whole table and not per article.
TEST_F(NoteRecords, ANewNoteGetsTheNextFreeIdItsRecordAndOneCountOnItsArticle) {
    WriteNotes({{7, L"Old", 3}});
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    auto note = NewNote(article, L"Tip");
    // The tab and the line break have to come back unchanged, both from the CONTENT field and from
    // the loaded note.
    note->SetContent(L"a\tb\nc");
    LxuDate made;
    ASSERT_TRUE(made.SetDate(L"1990-05-03", false, false, false, LXU_FILL_IN_NONE));
    note->SetCreationDate(made);
    note->SetModifiedDate(made);
    auto notes = NotesOf(article);
    ASSERT_NE(nullptr, notes);
    // One call does three things checked below: it puts the new id into the note object, writes
    // the record, and raises the count in the article's tree record from 0 to 1.
    ASSERT_TRUE(notes->AddDO(*note));
    notes.reset();

    ASSERT_NE(nullptr, note->GetID(nullptr, false));
    EXPECT_EQ(8u, note->GetID(nullptr, false)->GetID()) << "the next free id";
    auto table = OpenTable(NotesPath());
    ASSERT_EQ(0, table->Find(8u, lxd::tag::ID, true));
    DWORD moid = 0, packet = 0;
    std::wstring name, content, created;
    table->GetField(lxd::fld::MOID, moid);
    table->GetField(lxd::fld::PACKETID, packet);
    table->GetField(lxd::fld::NAME, name);
    table->GetField(lxd::fld::CONTENT, content);
    table->GetField(lxd::fld::CREATDATE, created);
    EXPECT_EQ(2u, moid);
    EXPECT_EQ(1u, packet);
    EXPECT_EQ(L"Tip", name);
    EXPECT_EQ(L"a\tb\nc", content);
    EXPECT_EQ(L"1990-05-03", created);
    EXPECT_EQ(1, Count(2));
    EXPECT_EQ(0, Count(3)) << "the other article's count is its own";

    // Saved again on its record, the note is not counted a second time.
    EXPECT_TRUE(note->SaveData(table.get()));
    // Count opens the tree through a handle of its own, so pending writes go out first.
    table->FlushFile();
    EXPECT_EQ(1, Count(2));

    // Loaded back by its id, the note holds what was stored.
    const LxdDOID id(8);
    LxdAnnotationDO loaded(&Book(), &id);
    ASSERT_NE(nullptr, loaded.GetID(nullptr, false));
    EXPECT_EQ(2u, loaded.GetArticleID());
    EXPECT_EQ(1u, loaded.GetPacketID());
    EXPECT_EQ(L"a\tb\nc", loaded.GetContent());
    std::wstring text;
    loaded.GetCreationDate().GetDate(text, false);
    EXPECT_EQ(L"1990-05-03", text);
    // With false the name is the note's own name, " - " and the article's name; with true it is
    // the article's name alone. The article's name comes from the tree, as the note record stores
    // just its id.
    EXPECT_EQ(L"Tip - Chapter", loaded.GetDisplayName(false));
    EXPECT_EQ(L"Chapter", loaded.GetDisplayName(true));
}

TEST_F(NoteRecords, ANoteWithoutArticleIsNotAppended) {
    WriteNotes({{1, L"Old"}});
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    // Made without an article on purpose. The supplier belongs to article 2, but it does not lend
    // that article to the note: AddDO refuses, and neither the notes table nor the count changes.
    LxdAnnotationDO note;
    note.Init(&Book());
    note.SetName(L"Orphan");
    auto notes = NotesOf(article);
    ASSERT_NE(nullptr, notes);
    EXPECT_FALSE(notes->AddDO(note));
    notes.reset();
    EXPECT_EQ(1, NoteRecordCount()) << "no nameless record with a blank article";
    EXPECT_EQ(0, Count(2));
}

// The count is kept by adding and subtracting one, not by counting records. In the second case 256
// stays 256 on the addition and falls to 255 on the deletion, although the table is then empty.
TEST_F(NoteRecords, TheCountStopsAt256AndNeverGoesBelowZero) {
    struct Case {
        const char* what;
        WORD before;
        int added;   // new notes appended
        int deleted; // notes then deleted through the supplier
        WORD after;
    } const cases[] = {
        {"a new note on a full count", 256, 1, 0, 256},
        {"a deletion after a capped addition", 256, 1, 1, 255},
        {"a deletion at 0", 0, 0, 1, 0},
        {"an addition and a deletion", 4, 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the book from SetUp, so the case starts from its own stored count and not from
        // what the case before left.
        WriteBook({Article(1, L"Root"), Article(2, L"Chapter", c.before)}, {});
        // A case that adds nothing still needs a record to delete, so it gets one on article 2.
        // The others start with an empty table, so that GetStart finds the note just added.
        WriteNotes(c.added == 0 ? std::vector<StoredNote>{{1, L"Kept"}} : std::vector<StoredNote>{});
        LxdLQMediaDO article(Book(), LxdLocalMOID(2));
        auto notes = NotesOf(article);
        ASSERT_NE(nullptr, notes);
        // The temporary note lives until the end of the full expression, which is long enough for
        // AddDO; the later deletion works on an object read back from the table.
        for (int i = 0; i < c.added; ++i) ASSERT_TRUE(notes->AddDO(*NewNote(article, L"N")));
        for (int i = 0; i < c.deleted; ++i) {
            // GetStart hands out a new object that the caller has to free, hence the unique_ptr.
            std::unique_ptr<LxdDO> first(notes->GetStart());
            ASSERT_NE(nullptr, first);
            ASSERT_TRUE(notes->Delete(*first));
        }
        notes.reset();
        EXPECT_EQ(c.after, Count(2));
    }
}

// Two ways lead to the article: the note's article id, or the record stored under the note's id.
// Note 5 has no article id set, but its record names article 2, so the display name is "Tip -
// Chapter". The count does not take this second way.
TEST_F(NoteRecords, TheArticleIsFoundByTheNotesArticleIdOrByItsStoredRecord) {
    WriteNotes({{5, L"Stored", 2}, {6, L"Lost", 99}});
    struct Case {
        const char* what;
        DWORD noteID;  // 0: none
        DWORD article; // 0: none
        std::wstring display;
        bool counted;
    } const cases[] = {
        {"the note's article id", 0, 2, L"Tip - Chapter", true},
        {"the stored record of a note known by its id", 5, 0, L"Tip - Chapter", false},
        {"an article the tree lacks", 0, 99, L"Tip", false},
        {"neither article id nor id", 0, 0, L"Tip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LxdAnnotationDO note;
        note.Init(&Book());
        note.SetName(L"Tip");
        if (c.noteID) {
            LxdDOID id(c.noteID);
            // The local id is gone after this block while the note is used further on, so the note
            // has to hold a copy.
            note.SetID(&id);
        }
        if (c.article) note.SetArticleID(c.article);
        std::unique_ptr<LxdDO> parent(note.GetParent());
        // A display name longer than "Tip" means the article was found, so the expected parent
        // follows from it and needs no column of its own.
        EXPECT_EQ(c.display != L"Tip", parent != nullptr);
        EXPECT_EQ(c.display, note.GetDisplayName(false));
        EXPECT_EQ(c.counted, note.UpdateNumberOfAnnotations(true)) << "the count needs the article id";
    }
    // The first case alone reported an update, so the count went from 0 to 1. A second way of
    // counting would show up here as 2.
    EXPECT_EQ(1, Count(2));
}

TEST_F(NoteRecords, TheTableNameChoosesTheRecordShape) {
    WriteNotes({{5, L"Stored", 2, 4, L"text", 2, L"2001-02-03"}});
    // A packet's notes, kept for export: the same fields without PACKETID.
    const std::wstring packetNotes = (BookDir() / "anofpackt").wstring();
    {
        // The same class makes both tables; the file name in the path decides whether the records
        // have PACKETID.
        LxdAnnotationsTable maker;
        maker.Init(packetNotes, LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(maker.CreateTable());
        auto table = OpenTable(packetNotes);
        ASSERT_NE(nullptr, table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, DWORD{6});
        table->SetField(lxd::fld::NAME, std::wstring(L"Exported"));
        table->SetField(lxd::fld::MOID, DWORD{3});
        // This shape lacks the field, so the 9 is not stored: the second case below loads the
        // record and still has packet 0.
        table->SetField(lxd::fld::PACKETID, DWORD{9});
        table->SetField(lxd::fld::CONTENT, std::wstring(L"x"));
        table->SetField(lxd::fld::PARAGRPHNO, BYTE{0});
        ASSERT_EQ(0, table->Append());
        table->FlushFile();
    }
    struct Case {
        const char* what;
        std::wstring path;
        // Set on the note before loading, to tell a value read from the record from one left
        // alone. In the first case 0 becomes the stored 4; in the third the given 9 stays.
        DWORD packetBefore;
        DWORD id, article, packet;
        std::wstring name, content;
        BYTE paragraph;
    } const cases[] = {
        {"the book's notes take PACKETID", NotesPath(), 0, 5, 2, 4, L"Stored", L"text", 2},
        {"a packet's notes keep the packet id of a fresh note", packetNotes, 0, 6, 3, 0, L"Exported", L"x", 0},
        {"a packet's notes keep the packet id it was given", packetNotes, 9, 6, 3, 9, L"Exported", L"x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = OpenTable(c.path);
        ASSERT_NE(nullptr, table);
        // Either table holds a single record, so the first one is the one the case describes.
        ASSERT_EQ(0, table->GotoFirstRec(lxd::tag::ID));
        LxdAnnotationDO note;
        note.Init(&Book());
        note.SetPacketID(c.packetBefore);
        ASSERT_TRUE(note.LoadData(table.get()));
        ASSERT_NE(nullptr, note.GetID(nullptr, false));
        EXPECT_EQ(c.id, note.GetID(nullptr, false)->GetID());
        EXPECT_EQ(c.article, note.GetArticleID());
        EXPECT_EQ(c.packet, note.GetPacketID());
        EXPECT_EQ(c.name, note.GetName(0));
        EXPECT_EQ(c.content, note.GetContent());
        EXPECT_EQ(c.paragraph, note.GetParagraphNo());
        ASSERT_NE(nullptr, note.GetBookID()) << "a note read from a book's table has its book id";
    }
}

// Asking for an id with true creates it when there is none; with false it just looks. That is why
// the fresh note gives null first and an id numbered 0xFFFFFFFF afterwards.
TEST_F(NoteRecords, IdsOfAFreshACopiedAndAnAssignedNote) {
    LxdAnnotationDO fresh;
    EXPECT_EQ(nullptr, fresh.GetID(nullptr, false));
    std::wstring table = L"annotation";
    ASSERT_NE(nullptr, fresh.GetID(&table, true));
    EXPECT_EQ(0xFFFFFFFFu, fresh.GetID(&table, true)->GetID()) << "an id without a number yet";
    std::wstring briefcase = L"briefcase";
    LxdAnnotationDO other;
    ASSERT_NE(nullptr, other.GetID(&briefcase, true));
    EXPECT_EQ(nullptr, other.GetID(nullptr, false)) << "the briefcase's id is the binder id";
    EXPECT_EQ(14, fresh.GetMediaType());
    EXPECT_EQ(8, fresh.GetMediaFormat());

    std::wstring number = L"42";
    // The text constructor turns the digits into the id, here 42.
    LxdAnnotationDO byText(number);
    byText.SetArticleID(2);
    byText.SetContent(L"c");
    LxdAnnotationDO copy(byText);
    LxdAnnotationDO assigned;
    // Assigned in a statement of its own, because an initialiser in the declaration would run the
    // copy constructor, which the line above already covers.
    assigned = byText;
    for (LxdAnnotationDO* note : {&copy, &assigned}) {
        ASSERT_NE(nullptr, note->GetID(nullptr, false));
        EXPECT_NE(byText.GetID(nullptr, false), note->GetID(nullptr, false)) << "ids are owned, not shared";
        EXPECT_EQ(42u, note->GetID(nullptr, false)->GetID());
        EXPECT_EQ(2u, note->GetArticleID());
        EXPECT_EQ(L"c", note->GetContent());
    }
    copy.SetArticleID(3);
    EXPECT_EQ(2u, byText.GetArticleID());
}

// Adds a packets table to the book, since deleting a note can also remove the packet it came with.
class NoteDeletion : public NoteRecords {
protected:
    std::wstring PacketsPath() const { return (BookDir() / "anpackets").wstring(); }
    // The book's packet table with the packets of the ids, in the layout of its table class.
    void WritePackets(const std::vector<DWORD>& ids) {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        table->AddField(lxd::fld::ID, 'C', 4, 0);
        table->AddField(lxd::fld::NAME, 'M', 10, 0);
        table->AddField(lxd::fld::NAMESORT, 'C', 80, 0);
        table->AddIndex(lxd::tag::ID, "ID", nullptr, true, false, false);
        ASSERT_EQ(0, table->InitFile(PacketsPath(), true, false, false, true));
        for (DWORD id : ids) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(lxd::fld::ID, id);
            table->SetField(lxd::fld::NAME, L"P" + std::to_wstring(id));
            ASSERT_EQ(0, table->Append());
        }
        table->FlushFile();
    }
    bool HasPacket(DWORD id) {
        // False means either "no such packet" or "table not opened". The check for packet 1 in the
        // test tells these apart, as it fails if the table cannot be opened.
        auto table = OpenTable(PacketsPath());
        return table && table->Find(id, lxd::tag::ID, true) == 0;
    }

};

// After a deletion the packet goes if no other note in the book names it. In the second case note
// 2 on article 3 still names packet 5, so it stays; in the first note 2 names packet 1, so 5 goes.
// Packet 1 stays even without notes.
TEST_F(NoteDeletion, AnImportedPacketGoesWithItsLastNoteAndTheOwnPacketNever) {
    struct Case {
        const char* what;
        std::vector<StoredNote> notes; // the first one (by name) on article 2 is deleted
        bool importedStays; // packet 5
    } const cases[] = {
        {"the only note of an imported packet", {{1, L"A", 2, 5}, {2, L"B", 3, 1}}, false},
        {"one of two notes of an imported packet", {{1, L"A", 2, 5}, {2, L"B", 3, 5}}, true},
        {"the only note of the reader's own packet", {{1, L"A", 2, 1}, {2, L"B", 3, 5}}, true},
        {"a note without packet", {{1, L"A", 2, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both articles start with a count of 1 whatever notes the case stores, so the same checks
        // fit all cases: 1 becomes 0 on article 2 and stays 1 on article 3.
        WriteBook({Article(1, L"Root"), Article(2, L"Chapter", 1), Article(3, L"Other", 1)}, {});
        WriteNotes(c.notes);
        WritePackets({1, 5});
        LxdLQMediaDO article(Book(), LxdLocalMOID(2));
        auto notes = NotesOf(article);
        ASSERT_NE(nullptr, notes);
        std::unique_ptr<LxdDO> first(notes->GetStart());
        ASSERT_NE(nullptr, first);
        ASSERT_TRUE(notes->Delete(*first));
        notes.reset();
        EXPECT_EQ(static_cast<std::int32_t>(c.notes.size()) - 1, NoteRecordCount());
        EXPECT_EQ(0, Count(2)) << "the deleted note's article";
        EXPECT_EQ(1, Count(3));
        EXPECT_EQ(c.importedStays, HasPacket(5));
        EXPECT_TRUE(HasPacket(1)) << "the reader's own packet is never removed";
    }
}

} // namespace
