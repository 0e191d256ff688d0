// The note packets of a book: the own packet record the packets table is created with, the two
// record shapes of a packet object, its names and sort names, and the text dumps of the four
// note and packet tables.
#include <functional>
#include <memory>

#include "LxdAnnotationPacketDO.h"
#include "LxdAnnotationPacketInfoTable.h"
#include "LxdAnnotationPacketTable.h"
#include "LxdAnnotationsOfPacketTable.h"
#include "LxdAnnotationsTable.h"
#include "LxdListDS.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "lxu/date.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

// Data source kind for the supplier of a book's packets. Asking the book for it also creates the
// packets table if it is missing.
constexpr eDSType kPackets = static_cast<eDSType>(18);

// Today's date in the text form the date fields hold, for comparing with records stamped when a
// table is created.
std::wstring Today() {
    std::wstring text;
    LxuDate(true).GetDate(text, false);
    return text;
}

std::wstring Text(LxdTable& table, const char* field) {
    std::wstring value;
    table.GetField(field, value);
    return value;
}

// Starts at 0, so a field that yields nothing reads as 0 and not as a random number.
DWORD Number(LxdTable& table, const char* field) {
    DWORD value = 0;
    table.GetField(field, value);
    return value;
}

// The own packet takes its name from a user preference, so SetUp fixes that title first; otherwise
// the expected names would depend on the preference's default.
class Packets : public OneBookTest {
protected:
    void SetUp() override {
        OneBookTest::SetUp();
        prefs_ = library_->GetUserPrefs();
        ASSERT_NE(nullptr, prefs_);
        SetMyTitle(L"My notes");
    }
    void SetMyTitle(std::wstring title) { ASSERT_TRUE(prefs_->SetAnnotationMyTitle(title)); }
    fs::path PacketsTable() const { return BookFolder(L"B1") / "anpackets"; }

    // A packets table made by its class, as the book makes it.
    void CreatePackets() {
        LxdAnnotationPacketTable table;
        table.Init(PacketsTable().wstring(), LXD_DB_CODEBASE, nullptr);
        // Needed before CreateTable, which writes the own packet's record and gets its name
        // through the library. Without it the name stays blank and CreateTable returns false.
        table.SetLibrary(library_.get());
        ASSERT_TRUE(table.CreateTable());
    }

    // Appends a record written by the packet (the supplier's part: the id) and loads it back
    // into a new packet object of the book.
    std::unique_ptr<LxdAnnotationPacketDO> StoreAndLoad(const fs::path& path, LxdAnnotationPacketDO& packet,
                                                        DWORD id) {
        auto table = OpenTable(path);
        EXPECT_NE(nullptr, table);
        if (!table) return nullptr;
        EXPECT_EQ(0, table->StartAppend());
        table->Blank();
        // The record for import and export has no ID field, so the id is written where the shape
        // has one and otherwise dropped.
        if (table->IsFieldInTable(lxd::fld::ID)) table->SetField(lxd::fld::ID, id);
        EXPECT_TRUE(packet.SaveData(table.get()));
        EXPECT_EQ(0, table->Append());
        // Without an index the records come in the order they were appended, so the last one is
        // the new one whatever its id.
        EXPECT_EQ(0, table->GotoLastRec(nullptr));
        auto loaded = std::make_unique<LxdAnnotationPacketDO>();
        loaded->Init(book_.get());
        EXPECT_TRUE(loaded->LoadData(table.get()));
        return loaded;
    }

    // Borrowed from library_, not owned.
    LxdUserPreferences* prefs_ = nullptr;
};

TEST_F(Packets, TheBooksPacketSupplierCreatesTheTableWithTheOwnPacketOnly) {
    // No packets table exists at this point; the supplier makes it, with the own packet as its
    // first record.
    LxdDS* supplier = book_->GetDS(kPackets, nullptr);
    ASSERT_NE(nullptr, supplier);
    auto* list = dynamic_cast<LxdListDS*>(supplier);
    ASSERT_NE(nullptr, list);
    std::unique_ptr<LxdDO> first(list->GetStart());
    auto* own = dynamic_cast<LxdAnnotationPacketDO*>(first.get());
    ASSERT_NE(nullptr, own) << "the supplier makes packet objects";
    EXPECT_TRUE(own->IsMyAnnotationPacket());
    EXPECT_FALSE(own->GetIsForImportExport());
    EXPECT_EQ(L"My notes", own->GetName(0));
    // The null check turns a missing book id into 0, so the test reports a mismatch and does not
    // crash.
    EXPECT_EQ(1u, own->GetBookID() ? own->GetBookID()->GetID() : 0u);
    // The packet object is freed before the supplier it came from is released.
    first.reset();
    EXPECT_TRUE(book_->ReleaseDS(supplier));

    auto table = OpenTable(PacketsTable());
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(1, table->NumRecs());
    ASSERT_EQ(0, table->GotoFirstRec(nullptr));
    EXPECT_EQ(1u, Number(*table, lxd::fld::ID));
    EXPECT_EQ(L"My notes", Text(*table, lxd::fld::NAME));
    // The own packet gets no sort name, although its name is set.
    EXPECT_EQ(L"", Text(*table, lxd::fld::NAMESORT));
    EXPECT_EQ(Today(), Text(*table, lxd::fld::CREATDATE));
    EXPECT_EQ(Today(), Text(*table, lxd::fld::MODDATE));
    EXPECT_EQ(10u, Today().size()) << "the date text fills the date fields";
}

TEST_F(Packets, WithoutALibraryTheOwnPacketIsNamelessAndCreationReportsFalse) {
    {
        LxdAnnotationPacketTable table;
        table.Init(PacketsTable().wstring(), LXD_DB_CODEBASE, nullptr);
        // False does not mean that nothing was made: the file and its one record with id 1 are
        // there, just without a name. The block ends the creator's life before the table is opened
        // again.
        EXPECT_FALSE(table.CreateTable());
    }
    auto table = OpenTable(PacketsTable());
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(1, table->NumRecs());
    ASSERT_EQ(0, table->GotoFirstRec(nullptr));
    EXPECT_EQ(1u, Number(*table, lxd::fld::ID));
    EXPECT_EQ(L"", Text(*table, lxd::fld::NAME));
}

TEST_F(Packets, AFileThatCannotBeCreatedGetsNoRecord) {
    // The book folder's place is taken by a plain file.
    WriteFile(Root() / "plain", "x");
    LxdAnnotationPacketTable table;
    table.Init((Root() / "plain" / "anpackets").wstring(), LXD_DB_CODEBASE, nullptr);
    // The library is set, so the false result comes from the file and not from the missing name as
    // in the test above.
    table.SetLibrary(library_.get());
    EXPECT_FALSE(table.CreateTable());
}

TEST_F(Packets, TheOwnPacketIsNamedByThePreferenceWhateverItsRecordHolds) {
    CreatePackets();
    LxdAnnotationPacketDO stored;
    stored.SetName(L"Stored name");
    // The table then holds two records with id 1, the one from its creation and this one with a
    // stored name. StoreAndLoad reads the last, so "Stored name" really is in the record that
    // GetName passes over.
    auto own = StoreAndLoad(PacketsTable(), stored, 1);
    ASSERT_NE(nullptr, own);
    ASSERT_TRUE(own->IsMyAnnotationPacket());
    EXPECT_EQ(L"My notes", own->GetName(0));
    SetMyTitle(L"Mine");
    // The packet was loaded before the title changed, so GetName asks the preference at the call
    // and keeps no copy from loading.
    EXPECT_EQ(L"Mine", own->GetName(0));
    auto other = StoreAndLoad(PacketsTable(), stored, 5);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(L"Stored name", other->GetName(0));
    // A packet of no book has no preference to ask.
    LxdAnnotationPacketDO lone;
    lone.SetToMyAnnotationPacket();
    lone.SetName(L"Stored name");
    EXPECT_EQ(L"", lone.GetName(0));
}

// A name that is empty once normalised, such as "" or "!?", becomes U+0001, while the own packet
// with id 1 has an empty sort name. The order is thus own packet, nameless packets, then names
// such as "trip". A packet without an id counts as imported.
TEST_F(Packets, ANamelessImportedPacketSortsByU0001AndTheOwnPacketStaysEmpty) {
    CreatePackets();
    struct Case {
        DWORD id; // 0: no id
        const wchar_t* name;
        const wchar_t* sortName;
    } const cases[] = {
        {1, L"", L""},           {5, L"", L"\x0001"},   {0, L"", L"\x0001"},
        {5, L"!?", L"\x0001"},   {5, L"Trip", L"trip"},
    };
    // The record's id is kept apart from the case's id: the packet's own id decides the sort name,
    // while the records need ids that differ.
    DWORD recordID = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << std::string(c.name, c.name + wcslen(c.name)) << "'");
        LxdAnnotationPacketDO packet;
        if (c.id) {
            LxdDOID id(c.id);
            ASSERT_TRUE(packet.SetID(&id));
        }
        packet.SetName(c.name);
        EXPECT_EQ(c.sortName, packet.GetNormalizedLowerCaseName());
        // The stored sort name is the one the packet gives.
        auto table = OpenTable(PacketsTable());
        ASSERT_NE(nullptr, table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, recordID++);
        ASSERT_TRUE(packet.SaveData(table.get()));
        ASSERT_EQ(0, table->Append());
        // Goes back to the record just appended, so that the sort name is read from the table and
        // not from the packet.
        ASSERT_EQ(0, table->GotoLastRec(nullptr));
        EXPECT_EQ(c.sortName, Text(*table, lxd::fld::NAMESORT));
    }
}

// The same source packet with all fields set goes into both tables, so a field that is empty after
// loading is one that the shape does not hold.
TEST_F(Packets, EachRecordShapeReadsBackItsOwnFields) {
    CreatePackets();
    const fs::path info = Root() / "user" / "Export" / "anpcktinfo";
    fs::create_directories(info.parent_path());
    {
        LxdAnnotationPacketInfoTable table;
        table.Init(info.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    LxuDate created, modified;
    ASSERT_TRUE(created.SetDate(L"1990-05-03", false, false, false, LXU_FILL_IN_NONE));
    ASSERT_TRUE(modified.SetDate(L"2001-12-31", false, false, false, LXU_FILL_IN_NONE));
    LxdAnnotationPacketDO source;
    source.SetName(L"Trip");
    source.SetCreationDate(created);
    source.SetModifiedDate(modified);
    source.SetDescription(L"Notes of a trip");
    source.SetAuthor(L"Ann");
    source.SetISBN(L"978-3");
    source.SetBookName(L"Atlas");

    // The packets table holds an id and a modified date but no ISBN or book name; the table for
    // import and export is the other way round. LoadData also sets the import/export flag to match
    // the table it reads.
    struct Case {
        fs::path table;
        bool importExport;
        DWORD id;              // 0: the packet has no id after loading
        const wchar_t* isbn;   // what the loaded packet holds
        const wchar_t* modified;
    } const cases[] = {
        {PacketsTable(), false, 7, L"", L"2001-12-31"},
        {info, true, 0, L"978-3", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.string());
        auto loaded = StoreAndLoad(c.table, source, 7);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.importExport, loaded->GetIsForImportExport());
        // GetPacketID gives 0 for a packet without an id. The 7 passed to StoreAndLoad is lost in
        // the second case, as that table has no ID field.
        EXPECT_EQ(c.id, loaded->GetPacketID());
        EXPECT_EQ(c.id != 0, loaded->GetID(nullptr, false) != nullptr);
        EXPECT_EQ(L"Trip", loaded->GetName(0));
        EXPECT_EQ(L"Notes of a trip", loaded->GetDescription());
        EXPECT_EQ(L"Ann", loaded->GetAuthor());
        EXPECT_EQ(c.isbn, loaded->GetISBN());
        EXPECT_EQ(c.importExport ? L"Atlas" : L"", loaded->GetBookName());
        std::wstring text;
        loaded->GetCreationDate().GetDate(text, false);
        EXPECT_EQ(L"1990-05-03", text);
        loaded->GetModifiedDate().GetDate(text, false);
        EXPECT_EQ(c.modified, text);
    }
}

// A note record of the packet, written through the table layer.
void AppendNote(const fs::path& table, DWORD id, DWORD packet) {
    auto notes = OpenTable(table);
    ASSERT_NE(nullptr, notes);
    ASSERT_EQ(0, notes->StartAppend());
    notes->Blank();
    notes->SetField(lxd::fld::ID, id);
    notes->SetField(lxd::fld::NAME, std::wstring(L"Tip"));
    notes->SetField(lxd::fld::NAMESORT, std::wstring(L"tip"));
    if (notes->IsFieldInTable(lxd::fld::PACKETID)) notes->SetField(lxd::fld::PACKETID, packet);
    notes->SetField(lxd::fld::MOID, DWORD{2});
    ASSERT_EQ(0, notes->Append());
}

TEST_F(Packets, APacketHasNotesWhenItsSupplierGivesOne) {
    const fs::path notes = BookFolder(L"B1") / "annotation";
    {
        LxdAnnotationsTable table;
        table.Init(notes.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    // A library started on the book's row hands out its record with the opened book.
    book_.reset();
    library_.reset();
    const fs::path dvd = DvdFolder();
    library_ = Start(LXD_INIT_PREFERENCES, nullptr, &dvd);
    ASSERT_NE(nullptr, library_);
    ASSERT_TRUE(library_->CreateBookList());
    LxdBookDO* record = library_->GetBookDO(L"111");
    ASSERT_TRUE(record && record->GetBook());
    // Makes a new packet for each question, so no answer can come from a supplier an earlier
    // packet already opened. The id is copied, as value ends with the lambda.
    auto packet = [&](DWORD id) {
        auto made = std::make_unique<LxdAnnotationPacketDO>(record);
        LxdDOID value(id);
        made->SetID(&value);
        return made;
    };
    EXPECT_FALSE(packet(5)->HasAnnotations());
    EXPECT_FALSE(record->HasMyAnnotations());
    // A note of packet 5 leaves HasMyAnnotations false, because that asks for notes of the own
    // packet, id 1. The note appended next, in packet 1, makes it true.
    AppendNote(notes, 1, 5);
    EXPECT_TRUE(packet(5)->HasAnnotations());
    EXPECT_FALSE(packet(6)->HasAnnotations());
    EXPECT_FALSE(record->HasMyAnnotations());
    AppendNote(notes, 2, 1);
    EXPECT_TRUE(record->HasMyAnnotations());
    // With its only note deleted and the table packed, the packet has none again.
    {
        auto table = OpenTable(notes);
        ASSERT_NE(nullptr, table);
        ASSERT_EQ(0, table->Find(DWORD{1}, lxd::tag::ID, true));
        ASSERT_EQ(0, table->DeleteRec(table->CurrentRecNum()));
        // DeleteRec marks the record as deleted; packing takes it out of the file.
        ASSERT_EQ(0, table->PackFile(false));
        table->FlushFile();
    }
    EXPECT_FALSE(packet(5)->HasAnnotations());
    EXPECT_TRUE(record->HasMyAnnotations()) << "the other packet's note stays";
    // Without a book there is no one to ask.
    LxdAnnotationPacketDO lone;
    LxdDOID five(5);
    lone.SetID(&five);
    EXPECT_FALSE(lone.HasAnnotations());

    // A packet seen for import or export has its notes in the library's table, made where it
    // is missing.
    auto imported = packet(5);
    // The flag changes where the packet looks: no longer in the book's notes under its id but in
    // the library's table, where the note of packet 5 does not appear.
    imported->SetIsForImportExport(true);
    std::wstring ofPacket;
    library_->GetPath(ofPacket, LXD_FT_EXPORT_ANNOTATIONS, LXD_DRIVE_HARD_DISK, true);
    ASSERT_FALSE(ofPacket.empty());
    EXPECT_FALSE(imported->HasAnnotations());
    // Asking alone creates the table, which the AppendNote below relies on, as it opens an
    // existing file.
    EXPECT_TRUE(fs::exists(fs::path(ofPacket + L".dbf")));
    AppendNote(ofPacket, 1, 0);
    EXPECT_TRUE(imported->HasAnnotations());
}

// Copies must have ids of their own at other addresses but with equal numbers, so that changing
// one leaves the others as they were.
TEST_F(Packets, IdsAreOwnedByEachCopy) {
    LxdAnnotationPacketDO packet;
    ASSERT_EQ(nullptr, packet.GetID(nullptr, false));
    EXPECT_FALSE(packet.IsMyAnnotationPacket());
    // With true the id is created without a number yet, which reads as 0xFFFFFFFF and is not the 0
    // of a packet without an id.
    ASSERT_NE(nullptr, packet.GetID(nullptr, true));
    EXPECT_EQ(0xFFFFFFFFu, packet.GetPacketID());
    EXPECT_FALSE(packet.SetID(nullptr));
    packet.SetBook(book_.get());
    packet.SetToMyAnnotationPacket();

    std::unique_ptr<LxdAnnotationPacketDO> copy(packet.clone());
    LxdAnnotationPacketDO assigned;
    // Gives the target an id beforehand, so the assignment has to replace an existing one and not
    // just fill a null.
    assigned.SetToMyAnnotationPacket();
    assigned = packet;
    for (LxdAnnotationPacketDO* other : {copy.get(), &assigned}) {
        EXPECT_NE(packet.GetID(nullptr, false), other->GetID(nullptr, false));
        EXPECT_NE(packet.GetBookID(), other->GetBookID());
        ASSERT_NE(nullptr, other->GetBookID());
        EXPECT_EQ(1u, other->GetBookID()->GetID());
        EXPECT_TRUE(other->IsSameDO(packet));
        EXPECT_EQ(L"B1", other->GetBookDir());
    }
    LxdDOID five(5);
    copy->SetID(&five);
    // Sameness goes by id: after the change to 5 the copy differs from the original, which still
    // has 1.
    EXPECT_FALSE(copy->IsSameDO(packet));
    EXPECT_TRUE(packet.IsMyAnnotationPacket()) << "the original keeps its id";
}

} // namespace
