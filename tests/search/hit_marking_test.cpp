// Found words framed in an article's text by the word numbers the engine reports for the
// article's document: the walk against the engine's own numbering on a table of texts, then the
// whole marking on the page an article shows.
#include <gtest/gtest.h>

#include "LxdLQMediaDO.h"

#include "search/LxdFullTextStubs.h"
#include "search/LxdPageHits.h"
#include "search_fixture.h"

namespace {

using namespace searchtest;
namespace vdk = lxd::search;

std::wstring Framed(const std::wstring& word) { return L"<FONT COLOR=RED>" + word + L"</FONT>"; }

// One article's text, a query in the engine's language, and the text with the found words framed.
struct WalkCase {
    const char* what;
    DWORD id;
    std::wstring name;
    std::string text;
    std::string query;
    std::wstring marked;
    std::wstring markedName = L""; // the name as marked, when it holds a found word
};

const std::vector<WalkCase>& WalkCases() {
    static const std::vector<WalkCase> cases = {
        {"a sentence mark after a word takes a number", 2, L"Pets", "<p>dogs cats. Mice and rats",
         "(<WORD>dogs)<OR>(<WORD>mice)<OR>(<WORD>rats)",
         L"<p>" + Framed(L"dogs") + L" cats. " + Framed(L"Mice") + L" and " + Framed(L"rats")},
        {"a number with a point is one word", 3, L"Numbers", "<p>pi is 3.5 or so",
         "(<WORD>3.5)<OR>(<WORD>so)", L"<p>pi is " + Framed(L"3.5") + L" or " + Framed(L"so")},
        {"the second line feed of a gap takes a number", 4, L"Lines", "<p>one\n\ntwo\nthree\n\n\nfour",
         "(<WORD>two)<OR>(<WORD>three)<OR>(<WORD>four)",
         L"<p>one\n\n" + Framed(L"two") + L"\n" + Framed(L"three") + L"\n\n\n" + Framed(L"four")},
        {"leading markers leave, an embedded marker takes a number", 5, L"Marked",
         "<!AUTHOR=Smith;Jones><p>cats <!EMBEDDED=5> dogs", "(<WORD>cats)<OR>(<WORD>dogs)",
         L"<p>" + Framed(L"cats") + L" <!EMBEDDED=5> " + Framed(L"dogs")},
        {"a character reference is found by the plain word", 6, L"Coffee", "<p>caf&eacute; au lait",
         "(<WORD>cafe)<OR>(<WORD>lait)", L"<p>" + Framed(L"caf&eacute;") + L" au " + Framed(L"lait")},
        {"words in a table", 7, L"Table", "<table><tr><td>cats</td><td>dogs</td></tr><tr><td>mice</td></tr></table>",
         "(<WORD>dogs)<OR>(<WORD>mice)",
         L"<table><tr><td>cats</td><td>" + Framed(L"dogs") + L"</td></tr><tr><td>" + Framed(L"mice") +
             L"</td></tr></table>"},
        {"the name heading the text is found too", 8, L"Cats and more", "<p>cats dogs cats", "(<WORD>cats)",
         L"<p>" + Framed(L"cats") + L" dogs " + Framed(L"cats"), Framed(L"Cats") + L" and more"},
    };
    return cases;
}

class HitWalk : public SearchBookTest {
protected:
    void SetUp() override {
        SearchBookTest::SetUp();
        std::vector<arttest::TreeRow> tree{{1, 0, L"Root"}};
        std::vector<arttest::ViewRow> views{{1, "<p>root", 8, 3}};
        std::vector<std::uint32_t> ids;
        for (const WalkCase& c : WalkCases()) {
            tree.push_back({c.id, 1, c.name});
            views.push_back({c.id, c.text, 8, 3});
            ids.push_back(c.id);
        }
        WriteBook(tree, views);
        control_ = Control();
        ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection_));
        ASSERT_EQ(VDK_IDLE, Index(collection_, ids));
    }

    // The article's text behind its name, as the engine's document has it, marked by the hits of
    // the query in the article's document.
    std::wstring Mark(const std::string& query, DWORD id, const std::wstring& name, const std::string& text,
                      bool titleQuery) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        std::wstring html = article.GetHtmlName(0) + L" " + std::wstring(text.begin(), text.end());
        VdkHandle context = 0;
        const VdkHandle search = Search(collection_, query, context);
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

    std::uint32_t collection_ = 0;
};

TEST_F(HitWalk, FramesTheWordsAtTheEngineNumbers) {
    for (const WalkCase& c : WalkCases()) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(c.id));
        const std::wstring name = c.markedName.empty() ? article.GetHtmlName(0) : c.markedName;
        EXPECT_EQ(name + L" " + c.marked, Mark(c.query, c.id, c.name, c.text, false)) << c.what;
    }
}

TEST_F(HitWalk, ATitleQueryFramesTheNameBeforeTheText) {
    LxdLQMediaDO article(Book(), LxdLocalMOID(8));
    const std::wstring name = article.GetHtmlName(0);
    ASSERT_EQ(0u, name.find(L"Cats and more")) << "the name heads the text";
    const std::wstring marked = Mark("(<WORD>cats)<IN>ST", 8, L"Cats and more", "<p>cats dogs cats", true);
    EXPECT_EQ(Framed(L"Cats") + name.substr(4) + L" <p>cats dogs cats", marked)
        << "only the name's word is in the title zone";
}

} // namespace
