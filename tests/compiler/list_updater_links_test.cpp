// The link list updater over the sample native book compiled into a book of a real library: the
// links of article 2 (its text set here) against the book's tree and viewdata tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdIdList.h"
#include "LxdLQBookContent.h"
#include "LxdLqTreeTable.h"
#include "LxdMEListUpdater.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "book_fixture.h"
#include "compiled_sample.h"
#include "message_recorder.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;
namespace fs = std::filesystem;
using fs::path;
using lxdtest::MessageRecorder;
using lxdtest::RecordedMessage;
using Ids = std::vector<std::uint32_t>;

// The article whose links are checked unless a test passes another. The expected messages spell it
// as L"2", so the two must change together.
constexpr DWORD kArticle = 2;

// Builds an expected message with a null context, as Sent leaves it, so that whole records can be
// compared. An absent `c` differs from an empty one: 81 carries two texts, 82 adds the anchor name
// as a third.
RecordedMessage Msg(int code, std::wstring a, std::wstring b, std::optional<std::wstring> c = std::nullopt) {
    return {nullptr, code, std::move(a), std::move(b), std::move(c), false};
}

// The messages without the context pointer, which differs per recorder.
std::vector<RecordedMessage> Sent(const MessageRecorder& recorder) {
    // Works on a copy, so the recorder keeps its messages with their context.
    std::vector<RecordedMessage> out = recorder.messages;
    for (RecordedMessage& m : out) m.context = nullptr;
    return out;
}

// Reads a field as raw bytes: the length is asked for first to size the buffer, then the string is
// cut to the count that GetField returns. An empty field is not read at all.
std::string Bytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

// Turns a stored list into ids of four bytes each: 02 00 00 00 03 00 00 00 gives {2, 3}. Bytes
// left over after the last full four are ignored.
Ids Decode(const std::string& bytes) {
    Ids ids(bytes.size() / 4);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * 4); // little-endian, as stored
    return ids;
}

// Gives each test a library with one compiled book, B1, opened as book_. The updater works through
// book_, while the helpers open the tables by path on each call and so look at what was stored.
// Messages sent through compiler_ end up in recorder_.
class LinkLists : public libtest::BookTest {
protected:
    // The order matters: the base class sets up the library, the book is entered, the sample is
    // compiled into its folder, and only then is the book opened, when its tables exist.
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"B1", L"111", L"", false});
        CompileSample(BookFolder(L"B1"));
        book_ = Open(1);
        recorder_.Attach(compiler_);
    }
    // The book is released before the base class takes down the library it was opened from.
    void TearDown() override {
        book_.reset();
        BookTest::TearDown();
    }

    // The sample native book compiled into `folder` (its tree and viewdata tables).
    void CompileSample(const path& folder) { lxdtest::CompileNativeSample(Root(), folder); }

    path Book() const { return BookFolder(L"B1"); }

    // VIEWDATA of record `id` in the book's viewdata table (or in `table` of the book folder).
    void SetText(DWORD id, const std::wstring& text, const char* table = "viewdata") {
        auto viewdata = libtest::OpenTable(Book() / table);
        ASSERT_TRUE(viewdata);
        // Find, SetField and WriteRec return 0 on success. Find makes the record current, SetField
        // changes it, and WriteRec stores it, so a failed Find must stop here.
        ASSERT_EQ(0, viewdata->Find(static_cast<std::uint32_t>(id), f::ID, true)) << id;
        ASSERT_EQ(0, viewdata->SetField(f::VIEWDATA, text));
        ASSERT_EQ(0, viewdata->WriteRec());
    }
    // Returns nothing when the table or the record is missing, which keeps that apart from a
    // record with an empty text.
    std::optional<std::wstring> Text(DWORD id, const char* table) {
        auto viewdata = libtest::OpenTable(Book() / table);
        if (!viewdata || viewdata->Find(static_cast<std::uint32_t>(id), f::ID, true) != 0) return std::nullopt;
        std::wstring text;
        viewdata->GetField(f::VIEWDATA, text);
        return text;
    }
    // A list field of tree record `id`.
    Ids List(DWORD id, const char* field = f::REFLIST) {
        auto tree = libtest::OpenTable(Book() / "tree");
        EXPECT_TRUE(tree);
        // A missing record yields the id 99999, so it can never pass for an empty list in a
        // comparison.
        if (!tree || tree->Find(static_cast<std::uint32_t>(id), f::ID, true) != 0) return {99999};
        return Decode(Bytes(*tree, field));
    }
    // Article 2's links checked once by an updater made for the purpose, as the checker does.
    bool Check(std::wstring text, bool checkOnly = false, bool collect = false, DWORD article = kArticle) {
        // A new updater for each call, so nothing from an earlier check, the check-only setting
        // included, carries over.
        LxdMEListUpdater updater(book_.get(), &compiler_);
        updater.SetCheckOnly(checkOnly);
        return updater.AddToLists(text, article, collect);
    }

    std::unique_ptr<LxdBook> book_;
    LxdCompiler compiler_;
    MessageRecorder recorder_;
};

// One text for article 2 and what checking it must give. `refList5` is article 5's list of linking
// articles after the run that stores lists; the check-only run must leave that list empty.
struct LinkCase {
    const char* what;
    std::wstring text;
    std::wstring targetText; // article 5's text; empty: as compiled
    bool result;
    std::vector<RecordedMessage> messages;
    Ids refList5;
};

// Every case runs twice, first checking only and then storing, with the same answer and messages
// expected both times. A target's REFLIST receives the id of the article that links to it, and
// only for a link that passes.
TEST_F(LinkLists, ChecksEachLinkAndListsTheLinkingArticle) {
    const std::wstring anchor = L"<p><A NAME=\"lq:5;target=p2\">here</A></p>";
    // Message 81 names the linking article and a target it may not link to, 82 a target article
    // that lacks the named anchor. Only the exact marker <A HREF="lq: starts a link, so lower-case
    // tags and single quotes are passed over. A link into another book, such as lq:B-7@17, passes
    // without a lookup in this tree and enters no list.
    const std::vector<LinkCase> cases = {
        {"a link to an article of the tree", L"<A HREF=\"lq:5\">two</A>", L"", true, {}, {2}},
        {"a link to the article itself", L"<A HREF=\"lq:2\">me</A>", L"", false, {Msg(81, L"2", L"2")}, {}},
        {"a link to an id the tree lacks", L"<A HREF=\"lq:99\">gone</A>", L"", false, {Msg(81, L"2", L"99")}, {}},
        {"a link to a named anchor that is there", L"<A HREF=\"lq:5;target=p2\">p2</A>", anchor, true, {}, {2}},
        {"a link to a named anchor that is not there", L"<A HREF=\"lq:5;target=p2\">p2</A>", L"", false,
         {Msg(82, L"2", L"5", L"p2")}, {}},
        {"an anchor of another name or article does not match", L"<A HREF=\"lq:5;target=p2\">p2</A>",
         L"<A NAME=\"lq:5;target=p3\"></A><A NAME=\"lq:4;target=p2\"></A>", false, {Msg(82, L"2", L"5", L"p2")}, {}},
        {"a blank before the closing quote ends the link", L"<A HREF=\"lq:5 \">two</A>", L"", true, {}, {2}},
        {"further attributes after a blank", L"<A HREF=\"lq:5\" TITLE=\"x y\">two</A>", L"", true, {}, {2}},
        {"a link into another book", L"<A HREF=\"lq:B-7@17\">elsewhere</A>", L"", true, {}, {}},
        {"a link text the parser refuses: false, nothing said", L"<A HREF=\"lq:prevpage\">back</A>", L"", false, {},
         {}},
        {"a link at the very end of the text", L"see <A HREF=\"lq:5", L"", true, {}, {2}},
        {"a bad link does not stop the walk", L"<A HREF=\"lq:99\">x</A> <A HREF=\"lq:5\">y</A>", L"", false,
         {Msg(81, L"2", L"99")}, {2}},
        {"links other than the article marker are not checked",
         L"<a href=\"lq:99\">x</a> <A HREF='lq:99'>y</A> <A HREF=\"http://x/99\">z</A>", L"", true, {}, {}},
        {"a text without links", L"<p>plain</p>", L"", true, {}, {}},
        {"an empty text", L"", L"", true, {}, {}},
    };
    // Kept before the loop because cases overwrite article 5's text; a case without a text of its
    // own puts this one back.
    const std::wstring compiled = Text(5, "viewdata").value();
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetText(5, c.targetText.empty() ? compiled : c.targetText);
        // Check only first: the same answer and messages, and no list changed.
        for (bool checkOnly : {true, false}) {
            SCOPED_TRACE(checkOnly ? "check only" : "lists kept");
            // Both lists are emptied before each run, so an id found afterwards was stored by that
            // run and not by an earlier case.
            for (DWORD id : {2u, 5u}) {
                auto tree = libtest::OpenTable(Book() / "tree");
                ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(id), f::ID, true));
                // The cast selects the overload that takes bytes and a length; length 0 empties
                // the field.
                ASSERT_EQ(0, tree->SetField(f::REFLIST, static_cast<const char*>(""), std::uint32_t{0}));
                ASSERT_EQ(0, tree->WriteRec());
            }
            recorder_.messages.clear();
            EXPECT_EQ(c.result, Check(c.text, checkOnly));
            EXPECT_EQ(c.messages, Sent(recorder_));
            EXPECT_EQ(checkOnly ? Ids{} : c.refList5, List(5));
            // Article 2's own list stays empty in all cases, since the plain link to itself is
            // refused.
            EXPECT_EQ(Ids{}, List(2));
        }
    }
}

// REFLIST behaves as a set: two links from one article, or a repeated run, add its id once.
// Removing takes out that article's id and leaves the others.
TEST_F(LinkLists, ASecondRunListsTheArticleOnceAndRemovingTakesItOut) {
    std::wstring text = L"<A HREF=\"lq:5\">two</A> and <A HREF=\"lq:5;target=p\">again</A>";
    // The second link names the anchor p, so without this text the check would fail with message
    // 82.
    SetText(5, L"<A NAME=\"lq:5;target=p\">p</A>");
    ASSERT_TRUE(Check(text));
    EXPECT_EQ(Ids{2}, List(5));
    ASSERT_TRUE(Check(text));
    EXPECT_EQ(Ids{2}, List(5));
    // Another article's link joins the list.
    ASSERT_TRUE(Check(L"<A HREF=\"lq:5\">x</A>", false, false, 3));
    EXPECT_EQ((Ids{2, 3}), List(5));
    {
        LxdMEListUpdater updater(book_.get(), &compiler_);
        // The text names article 5 twice, yet one entry is there to remove, so the second link
        // already finds nothing in this first call.
        EXPECT_TRUE(updater.RemoveFromLists(text, kArticle));
        // Removing again finds nothing to take out; that is no failure.
        EXPECT_TRUE(updater.RemoveFromLists(text, kArticle));
    }
    EXPECT_EQ(Ids{3}, List(5));
    EXPECT_TRUE(recorder_.messages.empty());
}

// A link to the article itself passes when it names an anchor, whereas a plain lq:2 from article 2
// is refused with 81. The article then stands in its own REFLIST.
TEST_F(LinkLists, ASelfLinkWithAnAnchorIsCheckedAgainstTheArticlesOwnText) {
    const std::wstring text = L"<A NAME=\"lq:2;target=top\"></A>... <A HREF=\"lq:2;target=top\">up</A>";
    SetText(kArticle, text);
    EXPECT_TRUE(Check(text));
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(Ids{2}, List(kArticle));

    // The text passed in still holds the anchor but the stored one no longer does. The check
    // fails, which shows that the anchor is looked up in the viewdata table and not in the
    // argument.
    SetText(kArticle, L"<p>no anchor</p>");
    EXPECT_FALSE(Check(text));
    EXPECT_EQ((std::vector{Msg(82, L"2", L"2", L"top")}), Sent(recorder_));
}

TEST_F(LinkLists, AnAnchorTargetWithoutViewdataRecordIsAMissingAnchor) {
    {
        // A tree record that the viewdata table does not have.
        auto tree = libtest::OpenTable(Book() / "tree");
        // Adds a record to the tree alone: StartAppend opens a new record, Blank clears it, and
        // Append stores it once its ID is set.
        ASSERT_EQ(0, tree->StartAppend());
        tree->Blank();
        tree->SetField(f::ID, std::uint32_t{50});
        ASSERT_EQ(0, tree->Append());
    }
    // A plain link needs only the tree record, so it passes; the anchor below also needs a text to
    // search.
    EXPECT_TRUE(Check(L"<A HREF=\"lq:50\">fifty</A>"));
    recorder_.messages.clear();
    // The missing text is reported as 82, the same as an anchor not found, and not as a missing
    // article.
    EXPECT_FALSE(Check(L"<A HREF=\"lq:50;target=a\">fifty</A>"));
    EXPECT_EQ((std::vector{Msg(82, L"2", L"50", L"a")}), Sent(recorder_));
}

// With `collect` set, the linking article's EMBEDLIST receives the ids it points to. Of the links
// to 5, 99, 5 and B@7 it keeps {5, 99}: the repeat is stored once, the bad id stays although the
// check fails, and the link into another book is left out.
TEST_F(LinkLists, CollectingRebuildsTheArticlesListWithBadLinksToo) {
    EXPECT_FALSE(Check(L"<A HREF=\"lq:5\">a</A><A HREF=\"lq:99\">b</A><A HREF=\"lq:5\">c</A>"
                       L"<A HREF=\"lq:B@7\">d</A>",
                       false, true));
    EXPECT_EQ((Ids{5, 99}), List(kArticle, f::EMBEDLIST));
    // The list is replaced and not added to, so a text without links empties it.
    EXPECT_TRUE(Check(L"<p>none now</p>", false, true));
    EXPECT_EQ(Ids{}, List(kArticle, f::EMBEDLIST));

    // An article without viewdata record: 41, and no list is written for it.
    {
        auto tree = libtest::OpenTable(Book() / "tree");
        ASSERT_EQ(0, tree->StartAppend());
        tree->Blank();
        tree->SetField(f::ID, std::uint32_t{50});
        ASSERT_EQ(0, tree->Append());
    }
    recorder_.messages.clear();
    // Article 50 is now the linking article. The link to 5 is good, but collecting needs the
    // article's own viewdata record.
    EXPECT_FALSE(Check(L"<A HREF=\"lq:5\">a</A>", false, true, 50));
    EXPECT_EQ((std::vector<RecordedMessage>{{nullptr, 41, L"50", std::nullopt, std::nullopt, false}}),
              Sent(recorder_));
    EXPECT_EQ(Ids{}, List(50, f::EMBEDLIST));
}

// The compiler serves only to send messages. Without it the two bad links still make the result
// false, and the good link after them is still listed.
TEST_F(LinkLists, WithoutACompilerBadLinksFailSilently) {
    std::wstring text = L"<A HREF=\"lq:99\">gone</A><A HREF=\"lq:5;target=x\">x</A><A HREF=\"lq:5\">ok</A>";
    {
        LxdMEListUpdater updater(book_.get(), nullptr);
        EXPECT_FALSE(updater.AddToLists(text, kArticle, false));
    }
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(Ids{2}, List(5));
}

TEST_F(LinkLists, WithoutATreeTableNothingIsCheckedOrSent) {
    // Nothing is compiled into B2's folder, so the book opens without a tree table.
    AddBook({2, L"B2", L"222", L"", false});
    auto bare = Open(2);
    LxdMEListUpdater updater(bare.get(), &compiler_);
    std::wstring text = L"<A HREF=\"lq:99\">gone</A>";
    // Id 99 would give message 81 if there were a tree to look in. Here both calls return false
    // and send nothing.
    EXPECT_FALSE(updater.AddToLists(text, kArticle, true));
    EXPECT_FALSE(updater.RemoveFromLists(text, kArticle));
    EXPECT_TRUE(recorder_.messages.empty());
}

// The purge gets a target id and the list of articles that link to it. It takes the link out of
// each listed article's text but keeps the words between the tags, and stores the result in the
// Update folder's viewdata table, never in the book's own.
TEST_F(LinkLists, PurgingTakesTheLinksOutIntoTheUpdateViewdataTable) {
    // The id 55 begins with 5, so a purge of 5 that compared only the first digits would damage
    // the second link.
    const std::wstring text = L"a <A HREF=\"lq:5\">five</A> b <A HREF=\"lq:55\">fifty-five</A>";
    SetText(kArticle, text);
    SetText(3, L"<A HREF=\"lq:5;target=t\">t</A>");
    LxdIdList listed;
    listed.SetBuffer(nullptr, 0, 0, 16);
    listed.Add(kArticle);
    listed.Add(3);
    // The purge takes the list in its stored byte form, so the buffer is sized by GetByteCount
    // before CopyTo fills it.
    std::vector<BYTE> bytes(listed.GetByteCount());
    listed.CopyTo(bytes.data());
    const auto size = static_cast<DWORD>(bytes.size());

    {
        // No update viewdata table: nothing is written anywhere.
        LxdMEListUpdater updater(book_.get(), &compiler_);
        EXPECT_FALSE(updater.PurgeReferences(5, bytes.data(), size));
    }
    EXPECT_EQ(text, Text(kArticle, "viewdata"));
    EXPECT_FALSE(fs::exists(Book() / "Update"));

    fs::create_directories(Book() / "Update");
    {
        LxdViewdataTable update;
        // The block ends this table object before the updater gets to work on the same table.
        update.Init((Book() / "Update" / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(update.CreateTable());
    }
    // The library remembers that the book had no such table.
    std::wstring folder = L"B1";
    library_->ClearPathFromLocationsArray(folder);
    {
        LxdMEListUpdater updater(book_.get(), &compiler_);
        EXPECT_TRUE(updater.PurgeReferences(5, bytes.data(), size));
    }
    EXPECT_EQ(L"a five b <A HREF=\"lq:55\">fifty-five</A>", Text(kArticle, "Update/viewdata"));
    // A link that names an anchor is taken out like a plain one, as long as its id is the purged
    // one.
    EXPECT_EQ(L"t", Text(3, "Update/viewdata"));
    // The book's own table keeps its texts; the copied records keep their other fields.
    EXPECT_EQ(text, Text(kArticle, "viewdata"));
    {
        // Article 3 is compared field by field in both tables, leaving out VIEWDATA, the one that
        // was changed.
        auto own = libtest::OpenTable(Book() / "viewdata");
        auto copy = libtest::OpenTable(Book() / "Update" / "viewdata");
        ASSERT_EQ(0, own->Find(std::uint32_t{3}, f::ID, true));
        ASSERT_EQ(0, copy->Find(std::uint32_t{3}, f::ID, true));
        for (const char* field :
             {f::CAPTION, f::HOTSPOT, f::FORMAT, f::LOCATION, f::VIEWDATA2, f::FORMAT2, f::LOCATION2})
            EXPECT_EQ(Bytes(*own, field), Bytes(*copy, field)) << field;
        // Only the two listed articles were copied, not the whole table.
        EXPECT_EQ(2, copy->NumRecs());
    }

    // A second purge finds the articles in the update table and changes them there.
    SetText(kArticle, L"<A HREF=\"lq:5\">5</A><A HREF=\"lq:5\">again</A>", "Update/viewdata");
    {
        LxdMEListUpdater updater(book_.get(), &compiler_);
        EXPECT_TRUE(updater.PurgeReferences(5, bytes.data(), size));
    }
    // One purge takes out one link per article: of the two links to 5 the first is gone and the
    // second stays for the next purge.
    EXPECT_EQ(L"5<A HREF=\"lq:5\">again</A>", Text(kArticle, "Update/viewdata"));

    // A listed article without viewdata record fails the purge; the others are still done.
    listed.Add(77);
    // The list has grown by one id, so the buffer is sized again before it is filled.
    bytes.resize(listed.GetByteCount());
    listed.CopyTo(bytes.data());
    {
        LxdMEListUpdater updater(book_.get(), &compiler_);
        EXPECT_FALSE(updater.PurgeReferences(5, bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    // The article's second link goes in this purge although the call returns false, because the
    // missing article 77 does not undo or stop the work on the others.
    EXPECT_EQ(L"5again", Text(kArticle, "Update/viewdata"));
}

TEST_F(LinkLists, AViewdataTableThatCannotBeOpenedIsNotSearched) {
    // The update's viewdata table is there but is no table at all.
    fs::create_directories(Book() / "Update");
    // Present under the right name but unreadable as a table, which is another case than the
    // missing file of the purge test.
    std::ofstream(Book() / "Update" / "viewdata.dbf", std::ios::binary) << "not a table";
    SetText(5, L"<A NAME=\"lq:5;target=p\">p</A>");
    {
        LxdMEListUpdater updater(book_.get(), &compiler_);
        std::wstring text = L"<A HREF=\"lq:5;target=p\">p</A>";
        // The anchor is still found, in the book's own viewdata table, so the broken update table
        // does not fail a check.
        EXPECT_TRUE(updater.AddToLists(text, kArticle, false));
        // Article 2 as a list of one id, lowest byte first. The purge must fail because it has
        // nowhere to store the changed text.
        const BYTE two[4] = {2, 0, 0, 0};
        EXPECT_FALSE(updater.PurgeReferences(5, two, 4));
    }
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(Ids{2}, List(5));
    // The unusable file must not be replaced or written to.
    EXPECT_EQ("not a table", libtest::ReadAll(Book() / "Update" / "viewdata.dbf"));
}

// The links are good and can be read, so a false result here comes from the storing alone, for
// REFLIST as well as for EMBEDLIST.
TEST_F(LinkLists, AListThatCannotBeStoredFailsTheCheck) {
    {
        // The book's tables opened again, read-only.
        book_.reset();
        // Tables still open would keep their write access, so they are closed before the read-only
        // setting and the new opening.
        CloseAllTablesFromPath(Root().wstring());
        libtest::ReadOnlyTables readOnly;
        book_ = Open(1);
        LxdMEListUpdater updater(book_.get(), &compiler_);
        std::wstring text = L"<A HREF=\"lq:5\">two</A>";
        EXPECT_FALSE(updater.AddToLists(text, kArticle, false));
        EXPECT_FALSE(updater.AddToLists(text, kArticle, true));
        // Checking alone stores nothing.
        updater.SetCheckOnly(true);
        EXPECT_TRUE(updater.AddToLists(text, kArticle, false));
    }
    // Closes the read-only tables, so the List calls below open them afresh and see what is really
    // on disk.
    book_.reset();
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(Ids{}, List(5));
    EXPECT_EQ(Ids{}, List(kArticle, f::EMBEDLIST));
}

// RemoveReference works on the text alone. The id must match in full: for 12, neither 123 nor 12@5
// nor B@12 counts, because the last two lead into other books. Only the first match goes, along
// with its end tag if there is one. An opening tag that is never closed is left as it is.
TEST(LinkRemoval, TakesOutTheFirstLinkToExactlyThatId) {
    const struct {
        std::wstring text;
        DWORD id;
        std::wstring after;
    } cases[] = {
        {L"a <A HREF=\"lq:12\">b</A> c", 12, L"a b c"},
        {L"<A HREF=\"lq:12;target=t\">x</A>", 12, L"x"},
        {L"<A HREF=\"lq:12\" TITLE=\"t\">x</A>", 12, L"x"},
        {L"<A HREF=\"lq:123\">x</A>", 12, L"<A HREF=\"lq:123\">x</A>"},
        {L"<A HREF=\"lq:12@5\">x</A>", 12, L"<A HREF=\"lq:12@5\">x</A>"},
        {L"<A HREF=\"lq:B@12\">x</A>", 12, L"<A HREF=\"lq:B@12\">x</A>"},
        {L"<A HREF=\"lq:123\">x</A><A HREF=\"lq:12\">y</A>", 12, L"<A HREF=\"lq:123\">x</A>y"},
        {L"<A HREF=\"lq:12\">x</A><A HREF=\"lq:12\">y</A>", 12, L"x<A HREF=\"lq:12\">y</A>"},
        {L"<A HREF=\"lq:12\">no end tag", 12, L"no end tag"},
        {L"<A HREF=\"lq:12", 12, L"<A HREF=\"lq:12"},
        {L"plain", 12, L"plain"},
        {L"", 12, L""},
    };
    // Neither book nor compiler is given, since no table is opened and no message is sent here.
    LxdMEListUpdater updater(nullptr, nullptr);
    for (const auto& c : cases) {
        // The text is changed in place, so each case works on a copy.
        std::wstring text = c.text;
        DWORD id = c.id;
        // True is returned even when nothing matched and the text is unchanged, so the result does
        // not tell whether a link was taken out.
        EXPECT_TRUE(updater.RemoveReference(text, id));
        EXPECT_EQ(c.after, text);
    }
}

} // namespace
