// The highlight parsers over generated articles: random stored HTML (words with character
// references and extended characters, inline tags, comments, paragraphs, the reader's spans of
// another colour away from the selection) and a random selection of whole words. Inserting and
// then erasing gives the stored HTML back byte for byte, the insertion adds only its spans, and
// nothing changes outside the selection.
#include "LxdHilightParse.h"
#include "LxdInsertHilightParse.h"

#include "highlight_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::wstring kStart = L"<EM CLASS = highS></EM>";
const std::wstring kEnd = L"<EM CLASS = highE></EM>";

struct Article {
    std::wstring stored;
    std::wstring page;        // the stored HTML with the selection markers
    std::size_t selectionStart = 0, selectionEnd = 0; // in the stored HTML
};

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    Article Make() {
        Article a;
        const int words = Pick(1, 40);
        const int first = Pick(0, words - 1);
        const int last = Pick(first, std::min(words - 1, first + 12));
        bool bold = false;
        int readerLeft = 0; // words still to come inside a reader span
        auto add = [&](const std::wstring& text) {
            a.stored += text;
            a.page += text;
        };
        add(L"<P>");
        for (int k = 0; k < words; ++k) {
            if (k > 0) add(readerLeft > 0 ? L" " : Separator(bold));
            if (readerLeft == 0 && Chance(15)) {
                const int length = Pick(1, 3);
                if (k + length - 1 < first - 1 || k > last + 1) {
                    add(highlight_text::Span(L"00FF00"));
                    readerLeft = length;
                }
            }
            if (k == first) {
                a.page += kStart;
                a.selectionStart = a.stored.size();
            }
            add(Word());
            if (k == last) {
                a.page += kEnd;
                a.selectionEnd = a.stored.size();
            }
            if (readerLeft > 0 && --readerLeft == 0) add(L"</HIGH></SPAN>");
        }
        if (readerLeft > 0) add(L"</HIGH></SPAN>");
        if (bold) add(L"</B>");
        add(L"</P>");
        return a;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    std::wstring Separator(bool& bold) {
        switch (Pick(0, 9)) {
        case 0: return L"&nbsp;";
        case 1: return L"\n";
        case 2: return L" <!-- a comment --> ";
        case 3: {
            std::wstring close = bold ? L"</B>" : L"";
            bold = false;
            return close + L"</P>\n<P>";
        }
        case 4: return L"<BR>";
        case 5:
            if (bold) break;
            bold = true;
            return L" <B>";
        case 6:
            if (!bold) break;
            bold = false;
            return L"</B> ";
        case 7: return L" <A HREF=\"x.htm\">";
        case 8: return L"</A> ";
        default: break;
        }
        return L" ";
    }

    std::wstring Word() {
        std::wstring word;
        const int length = Pick(1, 8);
        for (int i = 0; i < length; ++i) {
            switch (Pick(0, 12)) {
            case 0: word += L"&amp;"; break;
            case 1: word += L"&eacute;"; break;
            case 2: word += static_cast<wchar_t>(Pick(0xC0, 0xFF)); break;
            case 3: word += L'-'; break;
            default: word += static_cast<wchar_t>(Pick(0, 1) ? Pick(L'a', L'z') : Pick(L'A', L'Z')); break;
            }
        }
        return word;
    }

    std::mt19937 rng_;
};

// The insertion's output less its own spans' texts.
std::wstring WithoutOwnSpans(std::wstring text) {
    const std::wstring opening = highlight_text::Span(L"FFFF00"), close = L"</HIGH></SPAN>";
    for (std::size_t at = text.find(opening); at != std::wstring::npos; at = text.find(opening, at)) {
        text.erase(at, opening.size());
        const std::size_t end = text.find(close, at);
        if (end == std::wstring::npos) return L"(an own span without its close text)";
        text.erase(end, close.size());
    }
    return text;
}

} // namespace

TEST(HighlightRoundTrip, InsertingThenErasingGivesTheStoredHtmlBack) {
    const std::wstring opening = highlight_text::Span(L"FFFF00"), close = L"</HIGH></SPAN>";
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const Article a = Generator(seed).Make();
        SCOPED_TRACE(testing::Message() << "seed " << seed << "\nstored: " << a.stored << "\npage: " << a.page);

        LxdInsertHilightParse insert(a.page, L"FFFF00");
        insert.Parse(a.stored);
        const std::wstring inserted = insert.GetOutput();
        ASSERT_EQ(WithoutOwnSpans(inserted), a.stored) << inserted;

        // Nothing outside the selection: the first own span opens at the first selected word, the
        // last closes just after the last one.
        const std::size_t firstOpening = inserted.find(opening);
        ASSERT_EQ(firstOpening, a.selectionStart) << inserted;
        const std::size_t lastClose = inserted.find(close, inserted.rfind(opening));
        ASSERT_NE(lastClose, std::wstring::npos);
        EXPECT_EQ(inserted.size() - lastClose - close.size(), a.stored.size() - a.selectionEnd) << inserted;

        LxdHilightParse erase(a.page, false);
        erase.Parse(inserted);
        EXPECT_EQ(erase.GetOutput(), a.stored) << inserted;

        LxdHilightParse eraseUnmarked(a.page, false);
        eraseUnmarked.Parse(a.stored);
        EXPECT_EQ(eraseUnmarked.GetOutput(), a.stored);
    }
}
