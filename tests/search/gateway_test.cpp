// The document gateway on a real book: the exact document of an article, the values of several
// keys, the TEXT stream in chunks, and searches inside marker zones through a real collection.
#include <gtest/gtest.h>

#include "LxdBriefCase.h"
#include "LxdLQMediaDO.h"
#include "LxdUrlMediaDO.h"
#include "lxu/paths.h"

#include <fstream>
#include "search/LxdFullTextStubs.h"
#include "search/LxdSearchFieldText.h"
#include "search/LxdSearchGateway.h"
#include "search_fixture.h"

namespace {

using namespace searchtest;

// Fixture that opens a gateway session on the collection of a three-article book and leaves the
// session in context_ for the tests. The tests call the gateway's function table directly, as the
// engine would, and only the marker zone test indexes the articles first.
class Gateway : public SearchBookTest {
protected:
    void SetUp() override {
        SearchBookTest::SetUp();
        // Article 2 carries the markers that become zones. Article 3's text is 3 + 69904 + 4 =
        // 69911 bytes, so 89 bytes of head, name and closing tags bring its document to 70000;
        // changing its title or the zones shifts that sum.
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Ancient Authors"}, {3, 1, L"Long Text"}},
                  {{1, "<p>root", 8, 3},
                   {2, "<!AUTHOR=Smith;Jones><!Period (date)=-500|1200><p>Body words", 8, 3},
                   {3, "<p>" + std::string(69904, 'a') + " end", 8, 3}});
        control_ = Control();
        // The order matters: the gateway opens its session on the collection handle that
        // OpenCollection fills in.
        ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection_));
        ASSERT_EQ(VDK_OK, gateway_.open(collection_, &context_));
        ASSERT_NE(nullptr, context_);
    }
    // Runs even when an assertion in SetUp failed, so context_ may still be null. The session is
    // closed before the base class takes down what it was opened on.
    void TearDown() override {
        if (context_) gateway_.close(context_);
        SearchBookTest::TearDown();
    }
    // The key arrives as a new[] array owned by the caller; the returned string is a copy that
    // outlives it.
    std::string Key(std::uint32_t id) {
        std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(&Book(), id));
        return key.get();
    }
    // The values of the keys' fields, row by row.
    std::vector<std::string> Read(const std::vector<std::string>& keys, const std::vector<const char*>& fields) {
        std::vector<const char*> keyTexts;
        for (const std::string& key : keys) keyTexts.push_back(key.c_str());
        // The request only borrows pointers into keys and fields, which must stay unchanged during
        // the call. Both counts are 16-bit, so more than 65535 entries would wrap.
        VdkDocumentRequest request{static_cast<uint16_t>(keys.size()), keyTexts.data(),
                                   static_cast<uint16_t>(fields.size()), fields.data()};
        VdkDocumentValues* values = nullptr;
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void;
        // the null check below covers a failed call.
        EXPECT_EQ(VDK_OK, gateway_.readDocuments(context_, &request, &values));
        std::vector<std::string> out;
        if (!values) return out;
        // The values lie in one flat array, keyCount times fieldCount long. Each is copied into a
        // string before freeDocuments releases the array.
        for (std::size_t i = 0; i < std::size_t(values->keyCount) * values->fieldCount; ++i)
            out.emplace_back(values->values[i]);
        gateway_.freeDocuments(values);
        return out;
    }

    const VdkGateway& gateway_ = lxd::search::SearchGateway();
    std::uint32_t collection_ = 0;
    // Null until the gateway has opened, which is how TearDown knows whether there is a session to
    // close.
    void* context_ = nullptr;
};

// The markers leave the body and become zones in the head, with each author wrapped in XXX on its
// own. Years are shifted by 2147483647, so -500 becomes 2147483147 and 1200 becomes 2147484847;
// years before zero thus stay positive and sort in order.
TEST_F(Gateway, ArticleDocumentHasMarkerAndMediaZonesThenNameAndBody) {
    LxdLQMediaDO article(Book(), LxdLocalMOID(2));
    std::wstring zones = L"<MEDIA>XXX" + std::to_wstring(article.GetMediaType() & 0xFF) + L"XXX</MEDIA>";
    if (article.AppearsInMediaGallery()) zones += L"<ALLMEDIA>XXXtrueXXX</ALLMEDIA>";
    zones += L"<ST>" + article.GetNormalizedName() + L"</ST>";
    const std::wstring expected =
        L"<HTML><HEAD><author>XXXSmithXXX;XXXJonesXXX</author>"
        L"<periodStart>2147483147M01D01</periodStart><periodEnd>2147484847M12D31</periodEnd>" +
        zones + L"</HEAD><BODY>" + article.GetHtmlName(0) + L" <p>Body words</BODY></HTML>";
    const auto values = Read({Key(2)}, {"TEXT"});
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ(std::string(expected.begin(), expected.end()), values[0]);
}

TEST_F(Gateway, ValuesComeRowByRowInRequestOrder) {
    LxdLQMediaDO second(Book(), LxdLocalMOID(2)), third(Book(), LxdLocalMOID(3));
    const auto title = [](LxdLQMediaDO& a) {
        const std::wstring t = a.GetNormalizedDiplayName();
        return std::string(t.begin(), t.end());
    };
    // Key 3 is asked for before key 2, so a result sorted by article or grouped by field would not
    // match.
    const auto values = Read({Key(3), Key(2)}, {"MEDIA", "TITLE"});
    EXPECT_EQ((std::vector<std::string>{std::to_string(third.GetMediaType() & 0xFF), title(third),
                                        std::to_string(second.GetMediaType() & 0xFF), title(second)}),
              values);
    // Field names are case-sensitive: "title" is as unknown as "BODY", yet the read itself still
    // succeeds.
    EXPECT_EQ((std::vector<std::string>{"", ""}), Read({Key(2)}, {"BODY", "title"})) << "unknown names read empty";
}

TEST_F(Gateway, TextStreamsInChunksThenTheFlagClears) {
    const std::size_t length = Read({Key(3)}, {"TEXT"})[0].size();
    // The article's text is sized so that its document is 70,000 bytes.
    ASSERT_EQ(length, 70000u);
    VdkStreamRequest request{"TEXT", nullptr};
    const std::string key = Key(3);
    request.key = key.c_str();
    VdkStream* stream = nullptr;
    ASSERT_EQ(VDK_OK, gateway_.openStream(context_, &request, &stream));
    std::vector<std::uint32_t> chunks;
    std::string text;
    // Three chunks and the closing block take four reads; the limit of five keeps a stream that
    // never clears moreData from looping forever.
    for (int i = 0; i < 5; ++i) {
        VdkStreamBlock* block = nullptr;
        ASSERT_EQ(VDK_OK, gateway_.readStream(stream, &block));
        ASSERT_NE(nullptr, block);
        // The flag is tested before the chunk is touched, since the closing block delivers no
        // text.
        if (!block->moreData) break;
        chunks.push_back(block->chunk->count);
        EXPECT_EQ(0u, block->chunk->reading);
        text.append(block->chunk->buffer, block->chunk->count);
    }
    // Two full chunks make 65536 bytes, leaving 70000 - 65536 = 4464 for the last.
    EXPECT_EQ((std::vector<std::uint32_t>{32768, 32768, 4464}), chunks);
    EXPECT_EQ(Read({Key(3)}, {"TEXT"})[0], text);
    EXPECT_EQ(VDK_OK, gateway_.closeStream(stream));
    EXPECT_EQ(VDK_OK, gateway_.closeStream(nullptr));

    // Only the exact name TEXT can be streamed; another field, another case or a trailing space is
    // refused and no stream is handed out.
    for (const char* field : {"TITLE", "text", "TEXT "}) {
        VdkStreamRequest other{field, key.c_str()};
        VdkStream* refused = nullptr;
        EXPECT_EQ(-2, gateway_.openStream(context_, &other, &refused)) << field;
        EXPECT_EQ(nullptr, refused);
    }
}

TEST_F(Gateway, FieldsAreDescribedUnlessOnlyProbed) {
    // A probe succeeds without building a list, so there is nothing to free after it.
    VdkFieldsRequest probe{10};
    VdkFieldList* list = nullptr;
    EXPECT_EQ(VDK_OK, gateway_.getFields(context_, &probe, &list));
    EXPECT_EQ(nullptr, list);
    VdkFieldsRequest full{0};
    ASSERT_EQ(VDK_OK, gateway_.getFields(context_, &full, &list));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3u, list->count);
    EXPECT_STREQ("TITLE", list->fields[0]->name);
    EXPECT_EQ(1u, list->fields[1]->numeric);
    EXPECT_EQ(2u, list->fields[2]->kind);
    EXPECT_EQ(VDK_OK, gateway_.freeFields(list));
}

TEST_F(Gateway, OpeningWithoutAContextFails) {
    // Starts as a non-null value to prove that a failed open resets the caller's pointer.
    void* context = reinterpret_cast<void*>(1);
    EXPECT_EQ(-1, gateway_.open(0xFFFF, &context));
    EXPECT_EQ(nullptr, context);
}

TEST_F(Gateway, MarkerZonesAreSearchedAsWholeValues) {
    // The searches below depend on this indexing having finished.
    ASSERT_EQ(VDK_IDLE, Index(collection_, {1, 2, 3}));
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Find(collection_, "(XXXSmithXXX)<IN>AUTHOR"));
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Find(collection_, "(XXXJonesXXX)<IN>AUTHOR"));
    // The XXX on both sides fuses with the value into one word, so a shortened name matches
    // nothing.
    EXPECT_TRUE(Find(collection_, "(XXXSmitXXX)<IN>AUTHOR").empty());
    EXPECT_EQ((std::vector<std::uint32_t>{2}), Find(collection_, "(<WORD>body)"));
    EXPECT_TRUE(Find(collection_, "(<WORD>smith)<IN>ST").empty());
}

} // namespace

namespace {

// A saved binder item's TEXT: its media zones, then the words of its saved pages without tags.
using BinderItem = searchtest::SearchBookTest;

TEST_F(BinderItem, TextIsMediaZonesAndThePagesWordsWithoutFrame) {
    // Declared before the item that keeps company with it, so it is destroyed after the item.
    LxdBriefCase briefcase;
    ASSERT_TRUE(briefcase.Init(library_.get()));
    LxdUrlMediaDO item;
    item.SetURL(L"http://example.org/");
    item.SetDOType(LXD_DO_SAVED_URL_MEDIA);
    LxdBinderID id(42);
    ASSERT_TRUE(item.SetID(&id));
    item.Init(&briefcase);
    // The folder is asked of the item once it has its ID and briefcase, and the pages are written
    // there before Prepare gathers the text.
    const fs::path folder = lxu::ToOsPath(item.GetURL(false, false));
    fs::create_directories(folder);
    std::ofstream(folder / "Index.htm") << "<p>Saved <b>page</b> words";
    std::ofstream(folder / "notes.txt") << "not a page";

    LxdSearchFieldText text(&item);
    ASSERT_TRUE(text.Prepare(2));
    const std::string& document = text.GetText();
    // Position 0 means the media zone opens the text, with no document frame ahead of it.
    EXPECT_EQ(0u, document.find("<MEDIA>XXX16XXX</MEDIA>")) << document;
    EXPECT_EQ(std::string::npos, document.find("<HTML>"));
    EXPECT_EQ(std::string::npos, document.find("<p>"));
    // The bold tags vanish without splitting the phrase or doubling its spaces.
    EXPECT_NE(std::string::npos, document.find("Saved page words"));
    EXPECT_EQ(std::string::npos, document.find("not a page"));
}

} // namespace
