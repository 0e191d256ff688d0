// A packet built from a new edition, packed, and applied to the installed book by the updater's
// whole run: the book takes the new edition's outline, texts, attributes, title and fonts, the
// briefcase and the search collection follow, and nothing of the packet or of the run stays in
// the book folder. A run cancelled in the middle of the tree leaves every store exactly as it
// was, and the same packet then applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LxdBook.h"
#include "LxdBookUpdater.h"
#include "LxdBriefCaseTable.h"
#include "LxdLibrary.h"
#include "LxdLQMediaDO.h"
#include "LxdPreferences.h"
#include "lxu/process.h"
#include "shared_table.h"
#include "storage/LxdFieldNames.h"
#include "update_editions_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace fld = lxd::fld;
using lxdtest::Ids;
using updtest::Change;
using Rows = std::vector<std::string>;
using AttrMap = std::map<std::wstring, std::wstring>;

constexpr DWORD kNone = 0xFFFFFFFF;
constexpr DWORD kBook = 1;
// Briefcase node kinds: a binder and a reference to an article of a book.
constexpr unsigned char kBinder = 2;
constexpr unsigned char kArticleReference = 4;

// Every field of the current record as "NAME=bytes", joined.
std::string RecordText(LxdTable& table) {
    std::string text;
    for (std::unique_ptr<LxdFieldLayout> field(table.GetFirstField()); field;
         field.reset(table.GetNextField())) {
        std::string bytes(table.GetFieldLength(field->name), '\0');
        if (!bytes.empty())
            bytes.resize(table.GetField(field->name, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        text += std::string(field->name) + "=" + bytes + "|";
    }
    return text;
}

// Calls `visit` on each live record of the table in record order; false when it cannot be opened.
template <class Visit> bool EachRecord(const fs::path& path, Visit visit) {
    auto table = installtest::OpenShared(path);
    if (!table) return false;
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(nullptr, 1))
        visit(*table);
    return true;
}

// The live records of a table in record order; one "<no table>" when it cannot be opened.
Rows TableRows(const fs::path& table) {
    Rows rows;
    if (!EachRecord(table, [&](LxdTable& t) { rows.push_back(RecordText(t)); })) return {"<no table>"};
    return rows;
}

// Every table below a folder, by its path relative to it without extension.
std::map<std::string, Rows> AllTables(const fs::path& folder) {
    std::map<std::string, Rows> tables;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".dbf") continue;
        fs::path table = entry.path();
        table.replace_extension();
        tables[fs::relative(table, folder).string()] = TableRows(table);
    }
    return tables;
}

// The names in a folder, a table's files counted once; empty when the folder is missing.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().stem().string());
    return names;
}

// The packet's number: the installed book stands at update version 1 (an earlier packet), so that
// the new edition's records, of version 2, are newer than the book's.
constexpr short kPacket = 2;
const fs::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A media folder the packet brings along.
constexpr char kMediaFolder[] = "data0002-U2";

// One object of the book's outline, or outside it (parent, child number and children kNone).
struct Place {
    DWORD parent = 0, childNum = 0, numChild = 0;
    std::wstring name;
    bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* out) {
    *out << "{" << p.parent << ", " << p.childNum << ", " << p.numChild << ", "
         << testing::PrintToString(p.name) << "}";
}
using Outline = std::map<DWORD, Place>;

Outline ReadOutline(const fs::path& tree) {
    Outline outline;
    const bool opened = EachRecord(tree, [&](LxdTable& t) {
        DWORD id = 0;
        Place p;
        t.GetField(fld::ID, id);
        t.GetField(fld::PARENTID, p.parent);
        t.GetField(fld::CHILDNUM, p.childNum);
        t.GetField(fld::NUMCHILD, p.numChild);
        t.GetField(fld::NAME, p.name);
        outline[id] = p;
    });
    return opened ? outline : Outline{{0, {}}};
}

AttrMap ReadAttributes(const fs::path& table) {
    AttrMap values;
    const bool opened = EachRecord(table, [&](LxdTable& t) {
        std::wstring name, value;
        t.GetField(fld::NAME, name);
        t.GetField(fld::VALUE, value);
        values[name] = value;
    });
    return opened ? values : AttrMap{{L"<no table>", L""}};
}

std::wstring Trimmed(std::wstring text) {
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

// The book's row of the library table.
struct Row {
    std::wstring name, templateName;
    unsigned char status = 0;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* out) {
    *out << "{" << testing::PrintToString(r.name) << ", " << testing::PrintToString(r.templateName) << ", "
         << int(r.status) << "}";
}

// A briefcase node that refers to an article: (node id, book id, article id).
struct Reference {
    DWORD node = 0, book = 0, article = 0;
    bool operator==(const Reference&) const = default;
    bool operator<(const Reference& o) const {
        return std::tie(node, book, article) < std::tie(o.node, o.book, o.article);
    }
};
void PrintTo(const Reference& r, std::ostream* out) {
    *out << "{" << r.node << ", " << r.book << ", " << r.article << "}";
}

// The words of the old and the new edition's articles.
const std::vector<std::wstring>& Words() {
    static const std::vector<std::wstring> words{L"aardvark", L"badger",  L"cheetah", L"dingo",
                                                 L"emu",      L"kestrel", L"heron",   L"ibis"};
    return words;
}

// Everything of the book a packet may change, read through the table layer and the search.
struct BookState {
    std::map<std::string, Rows> tables; // every table below the book folder, record by record
    std::set<std::string> entries;      // the book folder's names
    std::set<std::string> updateFolder; // the names in its "Update" folder
    Rows row;                           // the book's row of the library table, every field
    Rows briefcase;                     // every briefcase node, every field
    std::map<std::wstring, Ids> found;  // the articles each word finds
};

// Each store compared on its own, so that a difference names its table.
void ExpectSameState(const BookState& before, const BookState& after) {
    EXPECT_EQ(before.entries, after.entries);
    EXPECT_EQ(before.updateFolder, after.updateFolder);
    for (const auto& [table, rows] : before.tables) {
        const auto found = after.tables.find(table);
        if (found == after.tables.end()) {
            ADD_FAILURE() << table << " is gone";
            continue;
        }
        EXPECT_EQ(rows, found->second) << table;
    }
    for (const auto& [table, rows] : after.tables)
        EXPECT_TRUE(before.tables.count(table)) << table << " is new";
    EXPECT_EQ(before.row, after.row) << "the library row";
    EXPECT_EQ(before.briefcase, after.briefcase) << "the briefcase";
    EXPECT_EQ(before.found, after.found) << "the search answers";
}

// Cancels the run at one step report of one tree pass of the updater.
struct Cancel {
    const char* what;
    int pass;   // the n-th tree pass of the run (its start report)
    DWORD step; // the step report at which to cancel; 0: the pass's last
};
Cancel g_cancel{"", 0, 0};
int g_passes = 0;
std::vector<int> g_contexts;

bool Watch(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    const int kind = static_cast<int>(context);
    g_contexts.push_back(kind);
    if (kind == 6) ++g_passes;
    if (kind != 0 || g_passes != g_cancel.pass) return true;
    return current != (g_cancel.step ? g_cancel.step : total);
}

class ApplyPacket : public updtest::UpdateEditionsTest {
protected:
    void SetUp() override {
        UpdateEditionsTest::SetUp();
        g_cancel = {"", 0, 0};
        g_passes = 0;
        g_contexts.clear();
        MakeBinder();
    }

    // A binder of the briefcase referring to article 7, which the packet deletes, and to
    // article 3, which it keeps.
    void MakeBinder() {
        const fs::path briefcase = DataFolder() / "briefcase";
        if (!fs::exists(briefcase.string() + ".dbf")) {
            LxdBriefCaseTable table;
            table.Init(briefcase.wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        auto table = installtest::OpenShared(briefcase);
        ASSERT_TRUE(table);
        struct Node {
            DWORD id, parent, childNum, numChild;
            unsigned char type;
            DWORD book, article;
            const wchar_t* name;
        };
        for (const Node& n : {Node{2, 1, 1, 2, kBinder, 0, 0, L"Reading"},
                              Node{3, 2, 1, 0, kArticleReference, kBook, 7, L"Chapter 7"},
                              Node{4, 2, 2, 0, kArticleReference, kBook, 3, L"Section"}}) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(fld::ID, n.id);
            table->SetField(fld::PARENTID, n.parent);
            table->SetField(fld::CHILDNUM, n.childNum);
            table->SetField(fld::NUMCHILD, n.numChild);
            table->SetField(fld::DOTYPE, n.type);
            if (n.book) table->SetField(fld::BOOKID, n.book);
            if (n.article) table->SetField(fld::MOID, n.article);
            table->SetField(fld::NAME, std::wstring(n.name));
            ASSERT_EQ(0, table->Append());
        }
        if (table->Find(static_cast<std::uint32_t>(1), lxd::tag::ID, true) == 0) {
            table->SetField(fld::NUMCHILD, static_cast<std::uint32_t>(1));
            ASSERT_EQ(0, table->WriteRec());
        }
        table->FlushFile();
    }

    // The new edition: article 3's text and name changed, article 20 added after it, article 21
    // added under the root, a picture embedded, articles 7 and 5 deleted; one attribute changed,
    // one changed in letter case only, a protected one changed; a new font; a new title.
    static updtest::Edition NewEditionChanges() {
        updtest::Edition edition;
        edition.changes = {
            {Change::kUpdate, 3, 2, 0, false, "<p>A kestrel hovers.</p>\r\n", "Section Two"},
            {Change::kAdd, 20, 2, 3, false, "<!keyword=delta>\r\n<p>A heron wades.</p>\r\n", "Heron"},
            {Change::kAdd, 21, 1, 2, false, "<p>An ibis flies.</p>\r\n", "Ibis"},
            {Change::kAdd, 22, 0, 0, true, "", ""},
            {Change::kDelete, 7, 1, 5, false, "", "Chapter 7"},
            {Change::kDelete, 5, 1, 2, false, "", "Chapter 2"},
        };
        edition.attributes = {{"Open Level", "3"}, {"Search Language", "English"}, {"Update Status", "3"}};
        edition.fonts = {kFont.filename().string()};
        return edition;
    }

    fs::path BuildNewEdition() {
        {
            LxdPreferences attributes;
            EXPECT_TRUE(attributes.Init((Installed() / "attributes").wstring()));
            EXPECT_TRUE(attributes.SetString(L"Update Version #", L"1"));
        }
        libtest::WriteFile(In() / "lib.txt", "Classic |TEST-0001 |Renamed Book |1 |\r\n");
        if (!CompileNewEdition(NewEditionChanges(), kPacket)) return {};
        fs::copy_file(kFont, NewEdition() / "Fonts" / kFont.filename(), fs::copy_options::overwrite_existing);
        libtest::WriteFile(NewEdition() / kMediaFolder / "0000001e.gif", "GIF89a");
        const fs::path lqu = BuildPacket(kPacket, 100);
        edition_.reset();
        // The packet is applied by the reader, a process of its own with its own library.
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        bool started = false;
        const fs::path dvd = DvdFolder();
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        EXPECT_TRUE(started);
        // The book's update folder is there from its earlier update.
        LxdBookUpdater earlier(library_.get());
        earlier.SetBookPathAndID(L"TEST-0001", kBook);
        earlier.CreateViewDataOfUpdates();
        // A reload writes the book's title into its root's name; the book is taken as a reload
        // leaves it, so that the reload a rolled-back packet ends with changes nothing.
        LxdBook* book = InstalledBook();
        EXPECT_TRUE(book && book->ProcessUpdatedBook());
        return lqu;
    }

    // Go over the packet as a reader runs it: the package read, the book settled by its row.
    bool Apply(const fs::path& lqu, LxdProgressCallback progress) {
        g_passes = 0;
        g_contexts.clear();
        bool applied = false;
        {
            LxdBookUpdater updater(library_.get());
            std::wstring archive = lqu.wstring();
            EXPECT_TRUE(updater.Init(&archive));
            EXPECT_TRUE(updater.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_OF_ROW));
            applied = updater.Go(progress);
        }
        return applied;
    }

    Outline BookOutline() { return ReadOutline(Installed() / "tree"); }
    AttrMap BookAttributes() { return ReadAttributes(Installed() / "attributes"); }
    // The viewable data the library's book gives for each object of its outline.
    std::map<DWORD, std::wstring> Texts() {
        std::map<DWORD, std::wstring> texts;
        LxdBook* book = InstalledBook();
        if (!book) return {{0, L"<no book>"}};
        for (const auto& [id, place] : BookOutline())
            texts[id] = LxdLQMediaDO(*book, LxdLocalMOID(id)).GetViewdata();
        return texts;
    }
    Row BookRow() {
        Row row{L"<no row>", L"", 0};
        EachRecord(DataFolder() / "library", [&](LxdTable& t) {
            std::wstring isbn;
            t.GetField(fld::ISBN, isbn);
            if (Trimmed(isbn) != L"TEST-0001") return;
            t.GetField(fld::NAME, row.name);
            t.GetField(fld::TEMPNAME, row.templateName);
            t.GetField(fld::BOOKSTAT, row.status);
            row.name = Trimmed(row.name);
            row.templateName = Trimmed(row.templateName);
        });
        return row;
    }
    std::set<Reference> References() {
        std::set<Reference> references;
        EachRecord(DataFolder() / "briefcase", [&](LxdTable& t) {
            Reference r;
            unsigned char type = 0;
            t.GetField(fld::DOTYPE, type);
            if (type != kArticleReference) return;
            t.GetField(fld::ID, r.node);
            t.GetField(fld::BOOKID, r.book);
            t.GetField(fld::MOID, r.article);
            references.insert(r);
        });
        return references;
    }
    std::map<std::wstring, Ids> Found() {
        std::map<std::wstring, Ids> found;
        LxdBook* book = InstalledBook();
        for (const std::wstring& word : Words())
            found[word] = book ? FindText(*book, word) : Ids{99997};
        return found;
    }
    BookState State() {
        BookState state;
        state.tables = AllTables(Installed());
        state.entries = Entries(Installed());
        state.updateFolder = Entries(Installed() / "Update");
        for (const std::string& row : TableRows(DataFolder() / "library"))
            if (row.find("TEST-0001") != std::string::npos) state.row.push_back(row);
        state.briefcase = TableRows(DataFolder() / "briefcase");
        state.found = Found();
        return state;
    }

    // The book after the packet, against the book before it.
    void ExpectUpdated(const BookState& before, const Outline& outlineBefore, const AttrMap& attributesBefore,
                       const Row& rowBefore) {
        // The outline: 3 renamed, 20 after it, 21 after chapter 1, 5 and 7 (with its children 8
        // and 9) gone and the root's children renumbered, the new picture outside the outline;
        // the rest as it was.
        Outline expected = outlineBefore;
        for (DWORD gone : {5, 7, 8, 9})
            expected.erase(gone);
        expected[1].numChild = 2;
        expected[3].name = L"Section Two";
        for (auto& [id, place] : expected)
            if (place.parent == 2 && place.childNum >= 2) ++place.childNum;
        expected[2].numChild = outlineBefore.at(2).numChild + 1;
        expected[20] = {2, 2, 0, L"Heron"};
        expected[21] = {1, 2, 0, L"Ibis"};
        expected[22] = {kNone, kNone, kNone, L""};
        EXPECT_EQ(expected, BookOutline());

        const std::map<DWORD, std::wstring> texts = Texts();
        const std::map<DWORD, std::wstring> changed{
            {3, L"kestrel hovers"}, {20, L"heron wades"}, {21, L"ibis flies"}};
        for (const auto& [id, text] : changed)
            EXPECT_NE(std::wstring::npos, texts.count(id) ? texts.at(id).find(text) : 0) << id;
        EXPECT_EQ(textsBefore_.at(2), texts.at(2)) << "an article the packet does not name keeps its text";

        // AttrMap: the new values, the protected one untouched, the version and the packet's date.
        AttrMap attributes = BookAttributes();
        EXPECT_EQ(L"2", attributes[L"Update Version #"]);
        EXPECT_FALSE(attributes[L"Update Packet Created"].empty());
        AttrMap expectedAttributes = attributesBefore;
        expectedAttributes[L"Open Level"] = L"3";
        expectedAttributes[L"Search Language"] = L"English";
        expectedAttributes[L"Update Version #"] = L"2";
        expectedAttributes[L"Update Packet Created"] = attributes[L"Update Packet Created"];
        EXPECT_EQ(expectedAttributes, attributes);

        // The row takes the packet entry's title and template; its status is back.
        EXPECT_EQ((Row{L"Renamed Book", L"Classic", rowBefore.status}), BookRow());
        EXPECT_TRUE(fs::exists(Root() / "xdg-data" / "fonts" / "lxd" / kFont.filename()))
            << "the font is installed";
        EXPECT_EQ((std::set<Reference>{{4, kBook, 3}}), References())
            << "only the deleted article's reference goes";

        // The query values of the deleted articles go (7's "alpha", 5's "gamma"), the added one's come.
        EXPECT_EQ((std::map<std::wstring, DWORD>{{L"alpha", 1}, {L"beta", 1}, {L"delta", 1}}),
                  Counts(Installed() / "KEYWORD", false));
        const std::map<std::wstring, Ids> found{{L"aardvark", {1}}, {L"badger", {2}}, {L"cheetah", {}},
                                                {L"dingo", {}},     {L"emu", {}},     {L"kestrel", {3}},
                                                {L"heron", {20}},   {L"ibis", {21}}};
        EXPECT_EQ(found, Found());

        // Nothing of the packet or of the run stays but the packet's media folder.
        EXPECT_TRUE(fs::exists(Installed() / "libentry.dbf")) << "the book's own library entry stays";
        std::set<std::string> added, gone;
        const std::set<std::string> entries = Entries(Installed());
        std::set_difference(entries.begin(), entries.end(), before.entries.begin(), before.entries.end(),
                            std::inserter(added, added.end()));
        std::set_difference(before.entries.begin(), before.entries.end(), entries.begin(), entries.end(),
                            std::inserter(gone, gone.end()));
        EXPECT_EQ(std::set<std::string>{kMediaFolder}, added);
        EXPECT_EQ(std::set<std::string>{}, gone);
        EXPECT_EQ(std::set<std::string>{"viewdata"}, Entries(Installed() / "Update"));
    }

    // What the book held before the packet, for the comparisons after it.
    struct Before {
        BookState state;
        Outline outline;
        AttrMap attributes;
        Row row;
    };
    Before TakeBefore() {
        textsBefore_ = Texts();
        return {State(), BookOutline(), BookAttributes(), BookRow()};
    }

    std::map<DWORD, std::wstring> textsBefore_;
};

TEST_F(ApplyPacket, TheBookTakesTheNewEditionWhole) {
    const fs::path lqu = BuildNewEdition();
    ASSERT_FALSE(lqu.empty()) << failedStep_;
    const Before before = TakeBefore();
    ASSERT_EQ(L"1", before.attributes.at(L"Update Version #"));

    EXPECT_TRUE(Apply(lqu, Watch)) << testing::PrintToString(g_contexts);

    ExpectUpdated(before.state, before.outline, before.attributes, before.row);
}

// Cancelled in the deletions pass after one deletion, or in the second walk at its last record:
// the tree, attributes, update viewdata, query tables, row, briefcase and collection are as they
// were, the packet's entries and media folders gone. The same packet then applies.
TEST_F(ApplyPacket, ACancelledPacketLeavesTheBookAsItWasAndThenApplies) {
    const fs::path lqu = BuildNewEdition();
    ASSERT_FALSE(lqu.empty()) << failedStep_;
    const Before before = TakeBefore();

    for (const Cancel& c :
         {Cancel{"deletions, after the first", 2, 2}, Cancel{"second walk, at its last record", 4, 0}}) {
        SCOPED_TRACE(c.what);
        g_cancel = c;
        EXPECT_FALSE(Apply(lqu, Watch));
        EXPECT_GE(g_passes, c.pass) << "the cancel was reached: " << testing::PrintToString(g_contexts);
        ExpectSameState(before.state, State());
        EXPECT_EQ(textsBefore_, Texts());
        EXPECT_TRUE(fs::exists(lqu)) << "the package stays for another run";
    }

    g_cancel = {"", 0, 0};
    EXPECT_TRUE(Apply(lqu, Watch));
    ExpectUpdated(before.state, before.outline, before.attributes, before.row);
}

} // namespace
