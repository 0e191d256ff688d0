// Found words framed in an article's text by the word numbers the engine reports for the
// article's document: a table of texts, walked over the engine's own document body and shown on
// the article's page after a search of the book; title queries, a gallery item's caption, and
// the queries and articles that mark nothing.
#include <gtest/gtest.h>

#include "LxdBookAttribs.h"
#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"

#include <cwchar>

#include "fulltext_fixture.h"
#include "search/LxdFullTextStubs.h"
#include "search/LxdPageHits.h"

namespace {

using namespace searchtest;
namespace vdk = lxd::search;
using Words = std::vector<std::wstring>;

std::wstring Framed(const std::wstring& word) { return L"<FONT COLOR=RED>" + word + L"</FONT>"; }

// The words of a text between the framing texts, in order.
Words FramedWords(const std::wstring& text) {
    Words words;
    const std::wstring open = L"<FONT COLOR=RED>", close = L"</FONT>";
    for (std::size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::wstring::npos) break;
        words.push_back(text.substr(at, end - at));
    }
    return words;
}

std::wstring Unframed(std::wstring text) {
    for (const wchar_t* frame : {L"<FONT COLOR=RED>", L"</FONT>"})
        for (std::size_t at; (at = text.find(frame)) != std::wstring::npos;) text.erase(at, std::wcslen(frame));
    return text;
}

// An article's text, the words searched, and the text with the found words framed (the name too
// when it holds one of them).
struct TextCase {
    const char* what;
    DWORD id;
    std::wstring name;
    std::string text;
    std::vector<std::string> words;
    std::wstring marked;
    std::wstring markedName = L"";
};

const std::vector<TextCase>& TextCases() {
    static const std::vector<TextCase> cases = {
        {"a sentence mark after a word takes a number", 2, L"Pets", "<p>dogs cats. Mice and rats",
         {"dogs", "mice", "rats"}, L"<p>" + Framed(L"dogs") + L" cats. " + Framed(L"Mice") + L" and " + Framed(L"rats")},
        {"a number with a point is one word", 3, L"Numbers", "<p>pi is 3.5 or so", {"3.5", "so"},
         L"<p>pi is " + Framed(L"3.5") + L" or " + Framed(L"so")},
        {"the second line feed of a gap takes a number", 4, L"Lines", "<p>one\r\n\r\ntwo\r\nthree\r\n\r\n\r\nfour",
         {"two", "three", "four"},
         L"<p>one\r\n\r\n" + Framed(L"two") + L"\r\n" + Framed(L"three") + L"\r\n\r\n\r\n" + Framed(L"four")},
        {"leading markers leave, a value marker in the text takes a number", 5, L"Marked",
         "<!AUTHOR=Smith;Jones><p>cats <!EMBEDDED=5> dogs", {"cats", "dogs"},
         L"<p>" + Framed(L"cats") + L" <!EMBEDDED=5> " + Framed(L"dogs")},
        {"a character reference is found by the plain word", 6, L"Coffee", "<p>caf&eacute; au lait",
         {"cafe", "lait"}, L"<p>" + Framed(L"caf&eacute;") + L" au " + Framed(L"lait")},
        {"words in a table", 7, L"Table", "<table><tr><td>cats</td><td>dogs</td></tr><tr><td>mice</td></tr></table>",
         {"dogs", "mice"},
         L"<table><tr><td>cats</td><td>" + Framed(L"dogs") + L"</td></tr><tr><td>" + Framed(L"mice") +
             L"</td></tr></table>"},
        {"the name heading the text is found too", 8, L"Cats and more", "<p>cats dogs cats", {"cats"},
         L"<p>" + Framed(L"cats") + L" dogs " + Framed(L"cats"), Framed(L"Cats") + L" and more"},
    };
    return cases;
}

// The book: the texts of the table; an article with a leading marker; a gallery picture whose
// caption the media tab shows below it; an article the collection no longer holds; and one whose
// indexed title goes on with its chapter's name, as the titles of a book that merges its articles
// below the first level do.
class HitMarking : public FullTextBookTest {
protected:
    static constexpr DWORD kArticle = 20, kPicture = 21, kDropped = 22, kChapter = 23, kInChapter = 24;

    void SetUp() override {
        FullTextBookTest::SetUp();
        std::vector<arttest::TreeRow> tree{{1, 0, L"Root"}};
        std::vector<arttest::ViewRow> views{{1, "<p>root", 8, 3}};
        for (const TextCase& c : TextCases()) {
            tree.push_back({c.id, 1, c.name});
            views.push_back({c.id, c.text, 8, 3});
        }
        tree.push_back({kArticle, 1, L"Cats and dogs"});
        views.push_back({kArticle,
                         "<!AUTHOR=Smith><p>Cats chase dogs.</p>\r\n<p>A cat is no dog; dogs like cats. Catsup? "
                         "dogsled</p>",
                         8, 3});
        tree.push_back({kPicture, 1, L"Photo of cats", 1, 3});
        views.push_back({kPicture, arttest::GifBytes(20, 10), 1, 3, "Caption with cats"});
        tree.push_back({kDropped, 1, L"Dropped"});
        views.push_back({kDropped, "<p>cats dogs", 8, 3});
        tree.push_back({kChapter, 1, L"Chapter"});
        views.push_back({kChapter, "<p>chapter", 8, 3});
        tree.push_back({kInChapter, kChapter, L"Cats chasing dogs"});
        views.push_back({kInChapter, "<p>Dogs chase cats.", 8, 3});
        WriteBook(tree, views);
        SetTemplate(L"AMI html - 1 media", L"<P>**media**<P>**koteret**");
        ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
        library_->SetQryControl(control_.get());

        const WORD merging = Book().GetMergingLevel();
        Book().SetMergingLevel(1);
        IndexBook();
        Book().SetMergingLevel(merging);
        LxdIdList dropped = Ids({kDropped});
        ASSERT_TRUE(Handler()->IndexIDList(dropped, 2, false));
    }

    // A packet of one item of the query type with a text value, all its words asked for.
    static LxdQryPacket Packet(eQryType type, const std::wstring& text, bool exact = false) {
        LxdQryPacket packet;
        LxdQryStringDO value(text);
        LxdQryTypeDO kind(type);
        LxdQryData item(&value, &kind, ' ', false);
        packet.Add(&item);
        packet.SetMultipleSearchWords(LXD_WORDS_ALL);
        packet.SetSearchMethod(LXD_SEARCH_WORD);
        packet.SetExactMatch(exact);
        return packet;
    }
    // The book's query supplier with the packet's search run.
    std::unique_ptr<LxdQueryDS> Search(LxdQryPacket packet) {
        std::unique_ptr<LxdQueryDS> query(dynamic_cast<LxdQueryDS*>(Book().GetDS(static_cast<eDSType>(3), nullptr)));
        EXPECT_TRUE(query && query->SetQueryPacket(packet));
        return query;
    }
    // The result of the search that is the article, as the supplier hands it out (with the
    // handler that found it); null when the search did not find it.
    static std::unique_ptr<LxdLQMediaDO> Result(LxdQueryDS& query, DWORD id) {
        for (std::unique_ptr<LxdDO> result(query.GetStart()); result; result.reset(query.GetNext(*result))) {
            auto* article = dynamic_cast<LxdLQMediaDO*>(result.get());
            if (article && article->GetIDasDWORD() == id) {
                result.release();
                return std::unique_ptr<LxdLQMediaDO>(article);
            }
        }
        ADD_FAILURE() << "the search did not find article " << id;
        return nullptr;
    }
    // The article's page as the reader sees it: the page of the search's result with its found
    // words highlighted, or the article's page without a search.
    std::wstring Page(LxdLQMediaDO& article, bool highlight = true) {
        article.SetDisplayMode(DM_DISPLAY | DM_OUTPUT_TO_WSTRING);
        std::wstring folder = OutputFolder().wstring(), page, extra;
        EXPECT_TRUE(article.PrepareData(folder, page, extra, highlight, nullptr));
        return page;
    }
    std::wstring Page(LxdQueryDS& query, DWORD id) {
        std::unique_ptr<LxdLQMediaDO> article = Result(query, id);
        return article ? Page(*article) : std::wstring();
    }

    // The article's text behind its name, as the body of the engine's document has it, marked by
    // the hits of an engine query in the article's document.
    std::wstring Walk(const std::string& query, DWORD id, const std::wstring& name, const std::string& text,
                      bool titleQuery) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        std::wstring html = article.GetHtmlName(0) + L" " + std::wstring(text.begin(), text.end());
        VdkHandle context = 0;
        const VdkHandle search = SearchBookTest::Search(Collection(), query, context);
        EXPECT_NE(0u, search) << query;
        std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(&Book(), id));
        VdkDocRequest request{0, key.get()};
        VdkDocInfo* doc = nullptr;
        VdkWordPositions* hits = nullptr;
        if (vdk::VdkGetDocInfo(context, &request, &doc) == VDK_OK &&
            vdk::VdkReadWordPositions(search, doc->docId, &hits) == VDK_OK) {
            vdk::InsertHitHead(html, name, titleQuery);
            vdk::FrameHits(html, hits->first, hits->count, vdk::FirstWordNumber(name, false));
            vdk::RemoveHitHead(html);
        } else {
            ADD_FAILURE() << "the document was not found by " << query;
        }
        vdk::VdkCloseWordPositions(hits);
        vdk::VdkFreeDocInfo(doc);
        vdk::VdkFreeSearch(search);
        if (context) vdk::VdkCloseContext(context);
        return html;
    }
};

TEST_F(HitMarking, TheWalkNumbersTheWordsAsTheEngineDid) {
    for (const TextCase& c : TextCases()) {
        std::string query;
        for (const std::string& word : c.words) query += (query.empty() ? "" : "<OR>") + ("(<WORD>" + word + ")");
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        const std::wstring name = c.markedName.empty() ? article.GetHtmlName(0) : c.markedName;
        EXPECT_EQ(name + L" " + c.marked, Walk(query, c.id, c.name, c.text, false)) << c.what;
    }
}

TEST_F(HitMarking, TheWalkPutsATitleQuerysHitsOnTheName) {
    LxdLQMediaDO article(Book(), LxdLocalMOID(8));
    const std::wstring name = article.GetHtmlName(0);
    ASSERT_EQ(0u, name.find(L"Cats and more")) << "the name heads the text";
    EXPECT_EQ(Framed(L"Cats") + name.substr(4) + L" <p>cats dogs cats",
              Walk("(<WORD>cats)<IN>ST", 8, L"Cats and more", "<p>cats dogs cats", true))
        << "only the name's word is in the title zone";
}

TEST_F(HitMarking, ThePageFramesTheWordsTheSearchFound) {
    for (const TextCase& c : TextCases()) {
        std::wstring words;
        for (const std::string& word : c.words) words += (words.empty() ? L"" : L" ") + std::wstring(word.begin(), word.end());
        auto query = Search(Packet(LXD_QRY_TEXT, words));
        EXPECT_EQ(FramedWords(c.markedName + c.marked), FramedWords(Page(*query, c.id))) << c.what;
    }
}

TEST_F(HitMarking, FramesEveryFoundWordOfTheArticleAndNothingElse) {
    auto query = Search(Packet(LXD_QRY_TEXT, L"cats dogs"));
    const std::wstring page = Page(*query, kArticle);
    EXPECT_EQ((Words{L"Cats", L"dogs", L"Cats", L"dogs", L"dogs", L"cats"}), FramedWords(page))
        << "the heading's title and the text";
    LxdLQMediaDO unmarked(Book(), LxdLocalMOID(kArticle));
    std::wstring plain = Page(unmarked, false);
    const std::wstring marker = L"<!AUTHOR=Smith>";
    ASSERT_NE(std::wstring::npos, plain.find(marker)) << "an unmarked page keeps its marker";
    plain.erase(plain.find(marker), marker.size());
    EXPECT_EQ(plain, Unframed(page)) << "the marked page is the page without its leading marker";
    EXPECT_EQ(std::wstring::npos, page.find(L"<ST>"));
}

// Words that the page's heading has and the document had not shift the numbers of every word
// behind them: the word standing at a found word's number is then another one, and stays as it is.
TEST_F(HitMarking, AWordTheHitsNumberFallsOnIsFramedOnlyWhenItIsTheFoundWord) {
    control_->CloseCollection(&Book());
    book_.reset();
    SetAttr(BookDir(), GetConstStrAfterH1(), L" see also");
    book_ = Open(1);
    auto query = Search(Packet(LXD_QRY_TEXT, L"cats dogs"));
    const std::wstring page = Page(*query, kArticle);
    ASSERT_NE(std::wstring::npos, page.find(L" see also")) << page;
    const Words framed = FramedWords(page);
    EXPECT_FALSE(framed.empty());
    for (const std::wstring& word : framed)
        EXPECT_TRUE(WstrToLower(word) == L"cats" || WstrToLower(word) == L"dogs") << word;
}

TEST_F(HitMarking, TitleQueriesMarkTheHeading) {
    auto title = Search(Packet(LXD_QRY_TITLE, L"cats"));
    EXPECT_EQ((Words{L"Cats"}), FramedWords(Page(*title, kArticle))) << "the title's word, not the text's";
    auto exact = Search(Packet(LXD_QRY_TITLE, L"Cats chasing dogs", true));
    EXPECT_EQ((Words{L"Cats"}), FramedWords(Page(*exact, kInChapter))) << "the first word stands for the title";
}

TEST_F(HitMarking, AGalleryItemsCaptionIsMarkedInTheMediaTab) {
    auto query = Search(Packet(LXD_QRY_TEXT, L"cats"));
    std::unique_ptr<LxdLQMediaDO> picture = Result(*query, kPicture);
    ASSERT_TRUE(picture && picture->AppearsInMediaGallery());
    picture->SetDisplayMode(DM_DISPLAY);
    std::wstring folder = OutputFolder().wstring(), file, other;
    bool reused = false;
    const std::wstring page = picture->PrepareMediaTabData(folder, file, other, reused, true);
    const std::size_t at = page.find(L"<P>Caption with ");
    ASSERT_NE(std::wstring::npos, at) << page;
    const std::wstring caption = page.substr(at, page.find(L"</BODY>", at) - at);
    EXPECT_EQ(0u, caption.find(L"<P>Caption with <FONT COLOR=RED>")) << caption;
    EXPECT_EQ(L"<P>Caption with cats", Unframed(caption));
}

TEST_F(HitMarking, AKeywordQueryMarksNothingAndAMissingArticleFails) {
    auto keyword = Search(Packet(LXD_QRY_KEYWORD, L"cats"));
    std::wstring html = L"<p>cats dogs";
    ASSERT_NE(nullptr, keyword->GetQryHandler());
    EXPECT_TRUE(keyword->GetQryHandler()->MarkHits(kArticle, html, false, false));
    EXPECT_EQ(L"<p>cats dogs", html);

    auto text = Search(Packet(LXD_QRY_TEXT, L"cats dogs"));
    ASSERT_NE(nullptr, text->GetQryHandler());
    EXPECT_FALSE(text->GetQryHandler()->MarkHits(kDropped, html, false, false))
        << "the collection no longer holds the article";
    EXPECT_EQ(L"<p>cats dogs", html);
}

} // namespace
