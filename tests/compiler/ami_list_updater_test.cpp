// The embedded-object list updater over the sample native book compiled into a book of a real
// library, with a tree record 12 added: the markers of an article's text checked against the
// book's tree, the lists kept, and one marker taken out.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdAmiListUpdater.h"
#include "LxdCompiler.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "book_fixture.h"
#include "compiled_sample.h"
#include "message_recorder.h"
#include "storage/LxdFieldNames.h"
#include "tree_id_list.h"

namespace {

namespace f = lxd::fld;
using lxdtest::MessageRecorder;
using lxdtest::RecordedMessage;
using Ids = std::vector<std::uint32_t>;

// The embedded object of these tests, appended to the tree by SetUp. The marker texts spell the
// same id as 12, so a new value here needs new strings there.
constexpr DWORD kEmbedded = 12;

// Builds the expected form of a message with two strings. Its context is null because Sent clears
// the context of what was recorded, and the two are compared whole.
RecordedMessage Msg(int code, std::wstring a, std::wstring b) {
    return {nullptr, code, std::move(a), std::move(b), std::nullopt, false};
}

// Works on a copy, so the recorder keeps its own messages with their contexts.
std::vector<RecordedMessage> Sent(const MessageRecorder& recorder) {
    std::vector<RecordedMessage> out = recorder.messages;
    for (RecordedMessage& m : out) m.context = nullptr;
    return out;
}

// The order in SetUp matters: the library's book folder is made first, the sample is compiled into
// it, record 12 goes into the compiled tree, and only then is the book opened.
class EmbeddedLists : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"B1", L"111", L"", false});
        lxdtest::CompileNativeSample(Root(), Book());
        {
            auto tree = libtest::OpenTable(Book() / "tree");
            ASSERT_TRUE(tree);
            ASSERT_EQ(0, tree->StartAppend());
            // Blanking comes before the id is set, as it clears the whole record; the new record
            // thus starts with empty lists.
            tree->Blank();
            tree->SetField(f::ID, std::uint32_t{kEmbedded});
            ASSERT_EQ(0, tree->Append());
        }
        book_ = Open(1);
        recorder_.Attach(compiler_);
    }
    void TearDown() override {
        // The book goes before the base class tears down the library it was opened from.
        book_.reset();
        BookTest::TearDown();
    }

    std::filesystem::path Book() const { return BookFolder(L"B1"); }

    // REFLIST, the default, holds the articles that embed the object; EMBEDLIST holds the other
    // direction, the objects an article embeds.
    Ids List(DWORD id, const char* field = f::REFLIST) { return lxdtest::TreeIdList(Book() / "tree", id, field); }
    // Empties the list by storing zero bytes. Without this an entry for article 7 left by one case
    // would satisfy the next. A failed ASSERT leaves only this helper, not the calling test.
    void ClearList(DWORD id) {
        auto tree = libtest::OpenTable(Book() / "tree");
        ASSERT_EQ(0, tree->Find(static_cast<std::uint32_t>(id), f::ID, true));
        ASSERT_EQ(0, tree->SetField(f::REFLIST, static_cast<const char*>(""), std::uint32_t{0}));
        ASSERT_EQ(0, tree->WriteRec());
    }
    // Each call makes a new updater, so nothing but the tables and the message log carries over
    // from one check to the next.
    bool Check(std::wstring text, DWORD article, LxdCompiler* compiler, bool collect = false) {
        LxdAmiListUpdater updater(book_.get(), compiler);
        return updater.AddToLists(text, article, collect);
    }

    std::unique_ptr<LxdBook> book_;
    LxdCompiler compiler_;
    MessageRecorder recorder_;
};

// The result tells whether all markers were good, while the list shows what was entered all the
// same. For "<!EMBEDDED=99><!EMBEDDED=12>" in article 7 the result is false and message 80 names 7
// and 99, yet 7 still lands in the list of 12.
TEST_F(EmbeddedLists, ChecksEachMarkerAndListsTheEmbeddingArticle) {
    const struct {
        const char* what;
        DWORD article;
        std::wstring text;
        bool result;
        std::vector<RecordedMessage> messages;
        Ids refList12;
    } cases[] = {
        {"an object of the tree", 7, L"<p><!EMBEDDED=12></p>", true, {}, {7}},
        {"the article itself", 12, L"<!EMBEDDED=12>", false, {Msg(80, L"12", L"12")}, {}},
        {"an id the tree lacks, attributes after a blank", 7, L"<!EMBEDDED=99 FRAME=off>", false,
         {Msg(80, L"7", L"99")}, {}},
        {"attributes after the id", 7, L"<!EMBEDDED=12 FRAME=off>", true, {}, {7}},
        {"an id that is no number reads 0", 7, L"<!EMBEDDED=abc>", false, {Msg(80, L"7", L"0")}, {}},
        {"an empty id", 7, L"<!EMBEDDED=>", false, {Msg(80, L"7", L"0")}, {}},
        {"a bad marker does not stop the walk", 7, L"<!EMBEDDED=99><!EMBEDDED=12>", false,
         {Msg(80, L"7", L"99")}, {7}},
        {"each bad marker is reported", 7, L"<!EMBEDDED=99>x<!EMBEDDED=99>", false,
         {Msg(80, L"7", L"99"), Msg(80, L"7", L"99")}, {}},
        {"a marker at the very end of the text", 7, L"see <!EMBEDDED=12", true, {}, {7}},
        {"other spellings are no markers", 7, L"<!embedded=99> <!EMBEDDED 99> <!-- EMBEDDED=99 -->", true, {},
         {}},
        {"a text without markers", 7, L"<p>plain</p>", true, {}, {}},
        {"an empty text", 7, L"", true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearList(kEmbedded);
        recorder_.messages.clear();
        EXPECT_EQ(c.result, Check(c.text, c.article, &compiler_));
        EXPECT_EQ(c.messages, Sent(recorder_));
        EXPECT_EQ(c.refList12, List(kEmbedded));
    }
}

TEST_F(EmbeddedLists, WithoutACompilerBadMarkersFailSilently) {
    // Marker 99 makes the result false even with nobody to report to, and the walk still goes on
    // to 12.
    EXPECT_FALSE(Check(L"<!EMBEDDED=99 FRAME=off><!EMBEDDED=12>", 7, nullptr));
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(Ids{7}, List(kEmbedded));
}

TEST_F(EmbeddedLists, CollectingStoresTheEmbeddedIdsOfTheArticle) {
    EXPECT_FALSE(Check(L"<!EMBEDDED=12><!EMBEDDED=6 W=1><!EMBEDDED=99><!EMBEDDED=12>", 7, &compiler_, true));
    // The markers read 12, 6, 99, 12: the stored list keeps the order of first appearance, drops
    // the repeated 12 and keeps 99, although the tree lacks it and the check failed for it.
    EXPECT_EQ((Ids{12, 6, 99}), List(7, f::EMBEDLIST));
    EXPECT_EQ(Ids{7}, List(6));
    EXPECT_EQ(Ids{7}, List(kEmbedded));
    {
        LxdAmiListUpdater updater(book_.get(), &compiler_);
        // Removal goes by the markers of the text passed in, not by the stored EMBEDLIST: this
        // text names only 12, so 7 stays in the list of 6.
        std::wstring text = L"<!EMBEDDED=12>";
        EXPECT_TRUE(updater.RemoveFromLists(text, 7));
    }
    EXPECT_EQ(Ids{}, List(kEmbedded));
    EXPECT_EQ(Ids{7}, List(6));
}

TEST_F(EmbeddedLists, PurgingTakesTheMarkerOutIntoTheUpdateViewdataTable) {
    // Id 1 is also the first digit of 12, so the purge has to compare the whole id to leave the
    // first marker alone.
    const std::wstring text = L"a<!EMBEDDED=12 FRAME=off>b<!EMBEDDED=1>c";
    {
        auto viewdata = libtest::OpenTable(Book() / "viewdata");
        ASSERT_EQ(0, viewdata->Find(std::uint32_t{7}, f::ID, true));
        ASSERT_EQ(0, viewdata->SetField(f::VIEWDATA, text));
        ASSERT_EQ(0, viewdata->WriteRec());
    }
    std::filesystem::create_directories(Book() / "Update");
    {
        // The Update table exists but is empty before the purge, so a row 7 found there later was
        // written by the purge.
        LxdViewdataTable update;
        update.Init((Book() / "Update" / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(update.CreateTable());
    }
    std::wstring folder = L"B1";
    library_->ClearPathFromLocationsArray(folder);
    // Article 7 as a packed 32-bit id, low byte first. The last argument of PurgeReferences counts
    // bytes, so 4 means one id.
    const BYTE seven[4] = {7, 0, 0, 0};
    {
        LxdAmiListUpdater updater(book_.get(), &compiler_);
        EXPECT_TRUE(updater.PurgeReferences(1, seven, 4));
    }
    auto update = libtest::OpenTable(Book() / "Update" / "viewdata");
    ASSERT_TRUE(update);
    ASSERT_EQ(0, update->Find(std::uint32_t{7}, f::ID, true));
    std::wstring purged;
    update->GetField(f::VIEWDATA, purged);
    EXPECT_EQ(L"a<!EMBEDDED=12 FRAME=off>bc", purged);
}

// A marker needs the exact id and a closing sign: 12 does not match 123, and an unclosed marker
// stays. The call answers true even when it removes nothing, so only the text shows the outcome.
TEST(EmbeddedRemoval, TakesOutTheFirstMarkerOfExactlyThatId) {
    const struct {
        std::wstring text;
        DWORD id;
        std::wstring after;
    } cases[] = {
        {L"<!EMBEDDED=12>a<!EMBEDDED=1 FRAME=off>b", 1, L"<!EMBEDDED=12>ab"},
        {L"<!EMBEDDED=12>a<!EMBEDDED=1>b", 1, L"<!EMBEDDED=12>ab"},
        {L"x<!EMBEDDED=12>y<!EMBEDDED=12>z", 12, L"xy<!EMBEDDED=12>z"},
        {L"<!EMBEDDED=123>", 12, L"<!EMBEDDED=123>"},
        {L"<!EMBEDDED=12", 12, L"<!EMBEDDED=12"},
        {L"<!EMBEDDED=12 no end", 12, L"<!EMBEDDED=12 no end"},
        {L"plain", 12, L"plain"},
        {L"", 12, L""},
    };
    // Removing a reference works on the text alone, so neither a book nor a compiler is needed.
    LxdAmiListUpdater updater(nullptr, nullptr);
    for (const auto& c : cases) {
        std::wstring text = c.text;
        DWORD id = c.id;
        EXPECT_TRUE(updater.RemoveReference(text, id));
        EXPECT_EQ(c.after, text) << c.id;
    }
}

TEST(EmbeddedMarkers, AreTheLibrarysMarkerAndItsMessage) {
    LxdAmiListUpdater updater(nullptr, nullptr);
    EXPECT_EQ(L"<!EMBEDDED=", updater.GetStartMarker());
    EXPECT_EQ(L">", updater.GetEndMarker());
    EXPECT_EQ(eLQMessage{80}, updater.GetBadReferenceMsg());
    std::wstring text = L"<!EMBEDDED=12>";
    // Without a book the check fails even for a well-formed marker, and asking to collect does not
    // change that.
    EXPECT_FALSE(updater.AddToLists(text, 7, true));
}

} // namespace
