// The update-packet builder over real editions: a new edition compiled in update mode and walked
// as a publishing tool walks it gives a packet whose tree, viewdata, attributes, fonts and
// library entries say exactly what changed; the attribute comparison matches whole names; every
// broken input is told by its own message; packet indexes outside the range are refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBookDeltaBuilder.h"
#include "LxdCompress.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdPreferences.h"
#include "LxdTreeTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "update_editions_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace fld = lxd::fld;
using AttrMap = std::map<std::wstring, std::wstring>;

// All bits set: what record 21, the added entry flagged true in its change, is expected to hold as
// parent, childnum and numchild. Zero could not stand for "no place", because 0 is a real value
// there: record 1 has parent 0 and record 3 has childnum 0.
constexpr DWORD kNone = 0xFFFFFFFF;

// The member order is also the order of the braced values in the expected maps, so moving a member
// silently changes what those rows mean. The defaulted comparison covers all six members, which
// lets whole maps be compared at once.
struct PacketRecord {
    DWORD parent = 0, childNum = 0, numChild = 0, sequence = 0;
    int action = 0, version = 0;
    bool operator==(const PacketRecord&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PacketRecord; a failed map comparison then shows named values instead of raw bytes.
void PrintTo(const PacketRecord& r, std::ostream* out) {
    *out << "{parent " << r.parent << ", childnum " << r.childNum << ", numchild " << r.numChild << ", seq "
         << r.sequence << ", action " << r.action << ", version " << r.version << "}";
}

// Reads the table in record order into a map by id. Two records with the same id collapse into
// one, the later winning, so the size of the map counts ids and not records.
std::map<DWORD, PacketRecord> TreeRecords(const fs::path& table) {
    std::map<DWORD, PacketRecord> records;
    auto tree = libtest::OpenTable(table);
    // A table that cannot be opened gives one blank record under id 0 instead of an empty map, so
    // it cannot pass for a table without records.
    if (!tree) return {{0, {}}};
    for (short at = tree->GotoFirstRec(nullptr); at == 0 && !tree->IsEndOfFile(); at = tree->SkipRecs(nullptr, 1)) {
        DWORD id = 0;
        PacketRecord r;
        // Action and version are read through one-byte and two-byte locals, then widened to the
        // int members; an unsigned char member would be streamed by PrintTo as a character, not as
        // a number.
        unsigned char action = 0;
        unsigned short version = 0;
        tree->GetField(fld::ID, id);
        tree->GetField(fld::PARENTID, r.parent);
        tree->GetField(fld::CHILDNUM, r.childNum);
        tree->GetField(fld::NUMCHILD, r.numChild);
        tree->GetField(fld::UPDTSEQ, r.sequence);
        tree->GetField(fld::UPDTACTION, action);
        tree->GetField(fld::VERSION, version);
        r.action = action, r.version = version;
        records[id] = r;
    }
    return records;
}

// Names are keys compared exactly, so names that differ only in letter case stay apart; a repeated
// name keeps the value of its last record.
AttrMap ReadAttributes(const fs::path& table) {
    AttrMap values;
    auto opened = libtest::OpenTable(table);
    // The placeholder name makes a table that did not open differ from one that is merely empty,
    // which several checks expect.
    if (!opened) return {{L"<no table>", L""}};
    for (short at = opened->GotoFirstRec(nullptr); at == 0 && !opened->IsEndOfFile();
         at = opened->SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        opened->GetField(fld::NAME, name);
        opened->GetField(fld::VALUE, value);
        values[name] = value;
    }
    return values;
}

// The function returns void because the ASSERT macros leave it with a plain return. They end only
// this helper: the calling test records the failure but runs on.
void WriteAttributes(const fs::path& table, const AttrMap& values) {
    libtest::MakePrefsTable(table);
    LxdPreferences store;
    ASSERT_TRUE(store.Init(table.wstring()));
    for (const auto& [name, value] : values) ASSERT_TRUE(store.SetString(name, value));
}

// The entries of a folder by base name (a table's files count once).
std::set<std::string> Entries(const fs::path& folder) {
    // Only the last extension is cut off and subfolders are not entered: tree1.dbf and tree1.cdx
    // both give "tree1", and a folder Fonts1 gives "Fonts1" whatever it holds.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().stem().string());
    return names;
}

std::wstring ViewdataText(const fs::path& table, DWORD id) {
    auto viewdata = libtest::OpenTable(table);
    if (!viewdata || viewdata->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return L"<none>";
    // The buffer gets the stored length first, and an empty field skips the read. Each byte then
    // becomes one wide character without decoding, which is right only for the plain ASCII texts
    // these tests write.
    std::string bytes(viewdata->GetFieldLength(fld::VIEWDATA), '\0');
    if (!bytes.empty()) viewdata->GetField(fld::VIEWDATA, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return std::wstring(bytes.begin(), bytes.end());
}

// Gives 0 for a null object as well as for an object without an id, so callers can pass either.
DWORD IdOf(LxdDO* object) {
    LxdDOID* id = object ? object->GetID(nullptr, false) : nullptr;
    return id ? id->GetID() : 0;
}

class DeltaBuilder : public updtest::UpdateEditionsTest {
protected:
    // Codes pile up over a whole test until recorder.messages is cleared, so a test that checks
    // several cases one by one has to clear them in between.
    std::vector<int> Codes() const { return recorder.Codes(); }
};

TEST_F(DeltaBuilder, APacketHoldsTheEditionsChangesAndNothingElse) {
    updtest::Edition edition;
    using C = updtest::Change;
    // The position in this list, counted from 1, is the sequence behind the expected records. With
    // 100 as the highest delete sequence, the first entry (id 3) gets 101 and the eighth (id 22)
    // 108, while the delete of id 7, sixth, keeps 6. The numbers after the id are parent and left
    // brother: article 20 goes under 2, after 3. The updates are deliberately out of id order.
    edition.changes = {
        {C::kUpdate, 3, 2, 0, false, "<p>A cheetah sleeps.</p>\r\n", "Section"},
        {C::kUpdate, 5, 1, 2, false, "<p>A dingo sleeps.</p>\r\n", "Chapter 2"},
        {C::kUpdate, 1, 0, 0, false, "<p>An aardvark sleeps.</p>\r\n", "Sample Book"},
        {C::kUpdate, 2, 1, 0, false, "<p>A badger sleeps.</p>\r\n", "Chapter 1"},
        {C::kAdd, 20, 2, 3, false, "<p>A heron wades.</p>\r\n", "Added"},
        {C::kDelete, 7, 1, 5, false, "", "Chapter 7"},
        {C::kAdd, 21, 0, 4, true, "", ""},
        {C::kAdd, 22, 5, 0, false, "<p>An ibis flies.</p>\r\n", "First"},
    };
    // "Update Status" is one of the protected names, so it must be absent from the packet although
    // the edition sets it; "Search Language" must get through.
    edition.attributes = {{"Search Language", "English"}, {"Update Status", "3"}};
    edition.fonts = {"new.ttf"};
    ASSERT_TRUE(CompileNewEdition(edition, 1)) << testing::PrintToString(Codes());
    // The 1 ends up as the suffix of the packet's entries, such as tree1; the 100 is the offset
    // added to the sequence of everything but deletes. An empty path means that a step failed, and
    // failedStep_ tells which.
    const fs::path lqu = BuildPacket(1, 100);
    ASSERT_FALSE(lqu.empty()) << failedStep_ << " " << testing::PrintToString(Codes());

    // The sets are compared whole, so an extra entry fails the test just as a missing one does.
    // The library entry is expected both with and without the number, and the folder and the
    // unpacked archive must agree.
    const std::set<std::string> entries{"tree1", "viewdata1", "attributes1", "Fonts1", "libentry1", "libentry"};
    EXPECT_EQ(entries, Entries(PacketFolder()));
    const fs::path unpacked = Root() / "unpacked";
    fs::create_directories(unpacked);
    ASSERT_TRUE(library_->GetCompressor()->DecompressAll(lqu.wstring(), unpacked.wstring()));
    EXPECT_EQ(entries, Entries(unpacked));

    // Deletes keep their sequence, everything else follows them; places are given by ids.
    const std::map<DWORD, PacketRecord> expected{
        {3, {2, 0, 0, 101, 3, 1}},  {5, {1, 2, 0, 102, 3, 1}},       {1, {0, 0, 0, 103, 3, 1}},
        {2, {1, 0, 0, 104, 3, 1}},  {20, {2, 3, 0, 105, 1, 1}},      {7, {1, 5, 0, 6, 2, 1}},
        {21, {kNone, kNone, kNone, 107, 1, 1}}, {22, {5, 0, 0, 108, 1, 1}},
    };
    // Comparing the whole map also proves that no unchanged article slipped into the packet.
    EXPECT_EQ(expected, TreeRecords(unpacked / "tree1"));
    // Only a phrase is looked for, so the test does not depend on the markup stored around it.
    EXPECT_NE(std::wstring::npos, ViewdataText(unpacked / "viewdata1", 3).find(L"cheetah sleeps"));
    EXPECT_NE(std::wstring::npos, ViewdataText(unpacked / "viewdata1", 20).find(L"heron wades"));

    // Only the changed, changeable attribute and the packet's date.
    AttrMap attributes = ReadAttributes(unpacked / "attributes1");
    // Indexing the map inserts an empty value for a missing name, so an attribute that was not
    // written shows up here as a failed comparison.
    EXPECT_EQ(L"English", attributes[L"Search Language"]);
    EXPECT_FALSE(attributes[L"Update Packet Created"].empty());
    // With the two expected names taken out, anything left over is an attribute that should not
    // have been written.
    attributes.erase(L"Search Language");
    attributes.erase(L"Update Packet Created");
    EXPECT_EQ(AttrMap{}, attributes);

    // Only the folder takes the packet number; the font file inside keeps its own name.
    EXPECT_EQ("font new.ttf", libtest::ReadAll(unpacked / "Fonts1" / "new.ttf"));
    EXPECT_EQ(L"TEST-0001", lxdtest::FirstField(unpacked / "libentry1", fld::ISBN));
    EXPECT_EQ(L"TEST-0001", lxdtest::FirstField(unpacked / "libentry", fld::ISBN));
}

// The attribute part compares two editions' tables name by whole name and value by exact text.
TEST_F(DeltaBuilder, AttributesWrittenAreTheChangedChangeableOnes) {
    struct Case {
        const char* what;
        AttrMap before, after, written; // written: besides "Update Packet Created"
    };
    // Each row rules out one wrong way to compare. "Author" beside "Author Sort" fails a search by
    // prefix or substring, "raven" against "Raven" fails a comparison that ignores case, and the
    // last row has one changed and five new protected names, none of which may be written.
    const std::vector<Case> cases{
        {"equal editions", {{L"Author", L"A"}, {L"Open Level", L"2"}}, {{L"Author", L"A"}, {L"Open Level", L"2"}}, {}},
        {"a new name beside a longer one", {{L"Author Sort", L"Poe"}}, {{L"Author Sort", L"Poe"}, {L"Author", L"Poe"}},
         {{L"Author", L"Poe"}}},
        {"letter case only", {{L"Title", L"raven"}}, {{L"Title", L"Raven"}}, {{L"Title", L"Raven"}}},
        {"protected names, new or changed",
         {{L"Update Status", L"1"}},
         {{L"Update Status", L"2"}, {L"Update Last Checked", L"x"}, {L"How Often To Recheck", L"x"},
          {L"Update Active Status", L"x"}, {L"Update Filename", L"x"}, {L"Turned Update Off", L"x"}},
         {}},
    };
    auto compiler = Compiler(In());
    // The same record is passed for the old and the new edition, so any difference found can come
    // only from the two folders.
    LxdBookDO* record = InstalledBook()->GetBookDO();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        const fs::path at = Root() / ("attr" + std::to_string(n));
        WriteAttributes(at / "old" / "attributes", c.before);
        WriteAttributes(at / "new" / "attributes", c.after);
        fs::create_directories(at / "packet");
        CloseAllTablesFromPath(at.wstring());
        std::wstring oldFolder = (at / "old").wstring(), newFolder = (at / "new").wstring(),
                     packet = (at / "packet").wstring();
        LxdBookDeltaBuilder builder(compiler.get());
        ASSERT_TRUE(builder.BuildAttributesDelta(library_.get(), record, record, oldFolder, newFolder, packet)) << c.what;
        AttrMap written = ReadAttributes(at / "packet" / "attributes");
        // Erasing exactly one entry proves that the date is written in every case, even for equal
        // editions, and takes out the one value that cannot be predicted.
        EXPECT_EQ(1u, written.erase(L"Update Packet Created")) << c.what;
        EXPECT_EQ(c.written, written) << c.what;
    }
    EXPECT_EQ(std::vector<int>{}, Codes());
}

// A packet folder as the tool leaves it before numbering: tree, viewdata, attributes, fonts.
class BrokenPacket : public DeltaBuilder {
protected:
    // Builds a folder set on which every step can succeed, so a test spoils just one thing in it.
    // The viewdata table is not written here by hand: it comes from CreateDeltaTreeTable together
    // with the tree. All tables are closed at the end, since the tests go on to delete, replace
    // and rename these files.
    void MakeFolders(const fs::path& at) {
        WriteAttributes(at / "old" / "attributes", {{L"Title", L"a"}});
        WriteAttributes(at / "new" / "attributes", {{L"Title", L"b"}});
        libtest::WriteFile(at / "new" / "Fonts" / "a.ttf", "font");
        WriteAttributes(at / "packet" / "attributes", {});
        fs::create_directories(at / "packet" / "Fonts");
        std::wstring packet = (at / "packet").wstring();
        auto compiler = Compiler(In());
        LxdBookDeltaBuilder builder(compiler.get());
        ASSERT_TRUE(builder.CreateDeltaTreeTable(library_.get(), packet, InstalledBook()->GetBookDO(), 0));
        builder.CloseDeltaTables();
        CloseAllTablesFromPath(at.wstring());
    }
};

TEST_F(BrokenPacket, NumberingTwelveNamesEveryEntryAndAPacketWithoutFontsStaysValid) {
    const fs::path at = Root() / "p12";
    MakeFolders(at);
    fs::remove_all(at / "packet" / "Fonts");
    auto compiler = Compiler(In());
    LxdBookDeltaBuilder builder(compiler.get());
    // A missing Fonts folder is reported with code 73, yet the call still succeeds, unlike the
    // missing attributes or tree table, which make it fail. The two-digit number shows that the
    // whole number is appended.
    EXPECT_TRUE(builder.AddUpdateNumberToAllFileNames(12, (at / "packet").wstring()));
    EXPECT_EQ((std::set<std::string>{"attributes12", "tree12", "viewdata12"}), Entries(at / "packet"));
    EXPECT_EQ(std::vector<int>{73}, recorder.Codes());
}

TEST_F(BrokenPacket, EachBrokenInputIsToldByItsOwnMessage) {
    enum Step { kAttributes, kFonts, kNumbering };
    struct Case {
        int code;
        Step step;
        std::function<void(const fs::path&)> spoil;
    };
    // Puts a plain file where the builder needs to create or rename something, so that the
    // operation fails.
    const auto touch = [](const fs::path& file) { libtest::WriteFile(file, "in the way"); };
    // The codes fall into three groups, one for each builder method: 56 and 57 for the attributes,
    // 58 to 60 for the fonts, 71 to 77 for the numbering. 73 is left out because it does not fail
    // the call. Numbering is broken in two ways: the source is gone (71, 75) or the target name is
    // taken (72, 74, 76, 77).
    const std::vector<Case> cases{
        {56, kAttributes, [](const fs::path& at) { fs::remove(at / "old" / "attributes.dbf"); }},
        {57, kAttributes, [](const fs::path& at) { fs::remove(at / "new" / "attributes.dbf"); }},
        {58, kFonts, [](const fs::path& at) { fs::remove_all(at / "new" / "Fonts"); }},
        {59, kFonts, [&](const fs::path& at) { fs::remove_all(at / "packet" / "Fonts"), touch(at / "packet" / "Fonts"); }},
        {60, kFonts, [&](const fs::path& at) {
             // The font sits in a subfolder whose name is already a plain file in the packet, so
             // the top Fonts folder is fine and only the copying below it fails.
             fs::create_directories(at / "new" / "Fonts" / "sub");
             touch(at / "new" / "Fonts" / "sub" / "b.ttf");
             touch(at / "packet" / "Fonts" / "sub");
         }},
        {71, kNumbering, [](const fs::path& at) { fs::remove(at / "packet" / "attributes.dbf"); }},
        {72, kNumbering, [&](const fs::path& at) { touch(at / "packet" / "attributes12.dbf"); }},
        {74, kNumbering, [](const fs::path& at) { fs::create_directories(at / "packet" / "Fonts12"); }},
        {75, kNumbering, [](const fs::path& at) { fs::remove(at / "packet" / "tree.dbf"); }},
        {76, kNumbering, [&](const fs::path& at) { touch(at / "packet" / "tree12.dbf"); }},
        {77, kNumbering, [&](const fs::path& at) { touch(at / "packet" / "viewdata12.dbf"); }},
    };
    LxdBookDO* record = InstalledBook()->GetBookDO();
    for (const Case& c : cases) {
        const fs::path at = Root() / ("broken" + std::to_string(c.code));
        MakeFolders(at);
        c.spoil(at);
        auto compiler = Compiler(In());
        LxdBookDeltaBuilder builder(compiler.get());
        std::wstring oldFolder = (at / "old").wstring(), newFolder = (at / "new").wstring(),
                     packet = (at / "packet").wstring();
        // Starts as true so that a case whose step did not run cannot pass the check for false.
        bool result = true;
        switch (c.step) {
        case kAttributes:
            result = builder.BuildAttributesDelta(library_.get(), record, record, oldFolder, newFolder, packet);
            break;
        case kFonts: result = builder.BuildFontsDelta(library_.get(), newFolder, packet); break;
        case kNumbering: result = builder.AddUpdateNumberToAllFileNames(12, packet); break;
        }
        EXPECT_FALSE(result) << c.code;
        // Exactly one code is allowed: a failing step must stop there and not report follow-up
        // errors.
        EXPECT_EQ(std::vector<int>{c.code}, recorder.Codes()) << c.code;
        // Without this the second case would see 56 and 57 together and fail.
        recorder.messages.clear();
        CloseAllTablesFromPath(at.wstring());
    }
}

// The walk over a book in id order finds its embedded objects, as update records.
TEST_F(DeltaBuilder, EmbeddedObjectsAreFoundInIdOrder) {
    auto compiler = Compiler(In());
    LxdBookDeltaBuilder builder(compiler.get());
    EXPECT_EQ(nullptr, builder.CreateIDList(nullptr));
    EXPECT_EQ(nullptr, builder.GetNextEmbedded(nullptr, nullptr));
    // The caller owns the list, and also the objects that GetNextEmbedded and GetDO hand out.
    std::unique_ptr<LxdListDS> list(builder.CreateIDList(InstalledBook()->GetBookDO()));
    ASSERT_NE(nullptr, list);
    std::vector<DWORD> found;
    // A null previous object starts the walk at the beginning; after that each found object is
    // passed back in to get the next.
    std::unique_ptr<LxdLQMediaUpdateDO> first(builder.GetNextEmbedded(nullptr, list.get()));
    for (LxdLQMediaUpdateDO* at = first.get(); at;) {
        found.push_back(IdOf(at));
        // The next object is fetched before the current one is deleted, because the current one
        // marks the place in the walk. The first is spared, since its unique_ptr owns it and the
        // checks below still use it.
        LxdLQMediaUpdateDO* next = builder.GetNextEmbedded(at, list.get());
        if (at != first.get()) delete at;
        at = next;
    }
    EXPECT_EQ((std::vector<DWORD>{6, 12}), found);

    LxdLocalMOID twelveId(12);
    std::unique_ptr<LxdDO> twelve(list->GetDO(twelveId));
    auto* higher = dynamic_cast<LxdMediaDO*>(twelve.get());
    ASSERT_NE(nullptr, first);
    // Object 12 is compared with object 6, then the other way round; a null first object never
    // counts as higher.
    EXPECT_TRUE(builder.FirstHasHigherID(higher, first.get()));
    EXPECT_FALSE(builder.FirstHasHigherID(first.get(), higher));
    EXPECT_FALSE(builder.FirstHasHigherID(nullptr, higher));
    std::wstring name = L"kept";
    // A null object leaves the caller's string as it was.
    builder.GetDOName(nullptr, name);
    EXPECT_EQ(L"kept", name);
    builder.GetDOName(twelve.get(), name);
    EXPECT_EQ(L" 12 " + twelve->GetName(0), name) << "the id in its message-argument form";
}

// Packet indexes lie in 0 .. number - 1 of the tables made; a delete keeps its sequence.
TEST_F(DeltaBuilder, PacketIndexesOutsideTheRangeAreRefused) {
    auto compiler = Compiler(In());
    LxdBookDeltaBuilder builder(compiler.get());
    builder.SetNumberOfPackets(2);
    builder.SetMaxSeqNumberOfDeletes(100);
    LxdBookDO* record = InstalledBook()->GetBookDO();
    std::unique_ptr<LxdListDS> list(builder.CreateIDList(record));
    ASSERT_NE(nullptr, list);
    LxdLocalMOID oneId(1), twoId(2);
    std::unique_ptr<LxdDO> one(list->GetDO(oneId)), two(list->GetDO(twoId));
    auto* deleted = dynamic_cast<LxdLQMediaUpdateDO*>(one.get());
    auto* added = dynamic_cast<LxdLQMediaUpdateDO*>(two.get());
    ASSERT_TRUE(deleted && added);
    // Both objects get sequence 5, so only the action can make the results differ: the delete
    // stays at 5 and the add becomes 100 + 5 = 105.
    deleted->SetUpdateAction(LXD_UPD_DELETE), deleted->SetSequenceNumber(5);
    added->SetUpdateAction(LXD_UPD_ADD), added->SetSequenceNumber(5);

    EXPECT_EQ(nullptr, builder.GetDeltaTable(0)) << "no tables before the first create";
    EXPECT_FALSE(builder.AddDOtoUpdateTree(added, InstalledBook(), nullptr, 0));
    const fs::path folder = Root() / "indexes";
    fs::create_directories(folder);
    std::wstring packet = folder.wstring();
    // With two packets the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(builder.CreateDeltaTreeTable(library_.get(), packet, record, 2));
    EXPECT_FALSE(builder.CreateDeltaTreeTable(library_.get(), packet, record, -1));
    ASSERT_TRUE(builder.CreateDeltaTreeTable(library_.get(), packet, record, 1));
    // Raising the number after the tables were made must not widen the range: 2 and 4 lie below 5
    // but are still refused. Index 0 is refused because only table 1 was created.
    builder.SetNumberOfPackets(5);
    for (short index : {-1, 0, 2, 4}) {
        EXPECT_EQ(nullptr, builder.GetDeltaTable(index)) << index;
        EXPECT_FALSE(builder.AddDOtoUpdateTree(added, InstalledBook(), nullptr, index)) << index;
    }
    ASSERT_NE(nullptr, builder.GetDeltaTable(1));
    LxdLQMediaUpdateDO noId;
    EXPECT_FALSE(builder.AddDOtoUpdateTree(added, InstalledBook(), &noId, 1)) << "a left brother without an id";
    EXPECT_TRUE(builder.AddDOtoUpdateTree(deleted, InstalledBook(), nullptr, 1));
    // The left brother is article 1, and its id is what the record must carry as childnum.
    EXPECT_TRUE(builder.AddDOtoUpdateTree(added, InstalledBook(), one.get(), 1));
    builder.CloseDeltaTables();
    EXPECT_EQ(nullptr, builder.GetDeltaTable(1));
    CloseAllTablesFromPath(packet);
    // The table is still called plain "tree", because the numbering step was not run on this
    // folder.
    const std::map<DWORD, PacketRecord> records = TreeRecords(folder / "tree");
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(5u, records.at(1).sequence);
    EXPECT_EQ(2, records.at(1).action);
    EXPECT_EQ(105u, records.at(2).sequence);
    EXPECT_EQ(1u, records.at(2).childNum);

    // With no packets at all, even index 0 is out of range.
    LxdBookDeltaBuilder none(compiler.get());
    none.SetNumberOfPackets(0);
    EXPECT_FALSE(none.CreateDeltaTreeTable(library_.get(), packet, record, 0));
}

} // namespace
