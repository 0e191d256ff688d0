#pragma once
// Pages of articles that carry many reader highlights: the page of an article of about 200 KB
// with 1,000 reader spans against the page of the same article without them, the page of one of
// about 2 MB with 10,000 spans against the 200 KB one, and a whole highlight (the selection
// located in the page, carried into the stored HTML and written back into the book) on the
// 200 KB article. The library, the book and its articles are made at run time through the table
// layer; every page and every highlight is checked outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "examples/sample_book.h"
#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdHighlight.h"
#include "LxdLQMediaDO.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace highlight_bench_pages {

namespace fs = std::filesystem;

constexpr DWORD kPlain = 2, kSpanned = 3, kLarge = 4, kHighlighted = 5;
constexpr int kSmallParagraphs = 100, kLargeParagraphs = 1000, kSpansPerParagraph = 10;
const std::wstring kIsbn = L"978-0-00-000025-0";
const std::string kSpanOpen = "<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:00FF00\"><HIGH>";
const std::string kSpanClose = "</HIGH></SPAN>";

// About 200 bytes of text around three words that a reader highlighted (or not).
std::string Segment(int n, bool spans) {
    const std::string words = "the old ford " + std::to_string(n);
    return "The river winds through the valley past the mill and the bridge, down to " +
           (spans ? kSpanOpen + words + kSpanClose : words) +
           ", where the water runs clear over the stones and the herons wait in the reeds for the evening. ";
}

// The 50 words of the selection, at the start of the middle paragraph, away from every span.
std::wstring SelectionWords() {
    std::wstring words;
    for (int w = 1; w <= 50; ++w) words += (w > 1 ? L" " : L"") + std::wstring(L"midstream") + std::to_wstring(w);
    return words;
}

// Paragraphs of ten segments each; the middle paragraph opens with the selection's words.
std::string ArticleHtml(int paragraphs, bool spans) {
    std::string html;
    for (int p = 0; p < paragraphs; ++p) {
        html += "<P>Paragraph " + std::to_string(p) + ": ";
        if (p == paragraphs / 2) html += WstringToPChar(SelectionWords()) + ". ";
        for (int s = 0; s < kSpansPerParagraph; ++s) html += Segment(p * kSpansPerParagraph + s, spans);
        html += "</P>\r\n";
    }
    return html;
}

struct PagesBook {
    bench::Library files;
    std::unique_ptr<LxdLibrary> library = nullptr;
    LxdBook* book = nullptr;
    fs::path out = {};
    fs::path updates = {}; // the book's update viewdata table
    std::wstring highlighted = {}; // the stored HTML of the article the highlights write
};

PagesBook& Book() {
    static PagesBook made = [] {
        PagesBook b{bench::MakeLibrary("highlight_bench", "pages")};
        if (!sample::AppendLibraryRow(*bench::OpenTable(b.files.data() / "library"),
                                      {1, L"Rivers", L"Rivers", L"Classic", kIsbn}))
            std::abort();
        const fs::path folder = b.files.data() / "Books" / "Rivers";
        bench::MakePrefsTable(folder / "attributes");
        bench::MakePrefsTable(b.files.data() / "Template" / "Classic" / "preferences");
        bench::MakePrefsTable(b.files.data() / "Template" / "Classic" / "English" / "preferences");
        const std::string spanned = ArticleHtml(kSmallParagraphs, true);
        b.highlighted = PCharToWstring(spanned);
        if (!sample::WriteTree((folder / "tree").wstring(), {{1, 0, L"Rivers"},
                                                             {kPlain, 1, L"Without highlights"},
                                                             {kSpanned, 1, L"With highlights"},
                                                             {kLarge, 1, L"Long, with highlights"},
                                                             {kHighlighted, 1, L"Highlighted again"}}) ||
            !sample::WriteViewdata((folder / "viewdata").wstring(),
                                   {{1, "", 8, 3},
                                    {kPlain, ArticleHtml(kSmallParagraphs, false), 8, 3},
                                    {kSpanned, spanned, 8, 3},
                                    {kLarge, ArticleHtml(kLargeParagraphs, true), 8, 3},
                                    {kHighlighted, spanned, 8, 3}}))
            std::abort();
        b.library = b.files.Start();
        if (!b.library || !b.library->CreateBookList()) std::abort();
        LxdBookDO* record = b.library->GetBookDO(kIsbn);
        if (!record || !(b.book = record->GetBook())) std::abort();
        b.out = b.files.root / "pages";
        b.updates = folder / "Update" / "viewdata";
        fs::create_directories(b.out);
        return b;
    }();
    return made;
}

std::wstring Page(DWORD id) {
    LxdLQMediaDO article(*Book().book, LxdLocalMOID(id));
    article.SetDisplayMode(DM_DISPLAY | DM_OUTPUT_TO_WSTRING);
    std::wstring folder = Book().out.wstring(), page, extra;
    if (!article.PrepareData(folder, page, extra, false, nullptr) || page.empty()) std::abort();
    return page;
}

std::size_t Count(const std::wstring& text, const std::wstring& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The page holds the article's last paragraph and exactly its reader spans.
void CheckPage(const std::wstring& page, int paragraphs, bool spans) {
    if (page.find(L"Paragraph " + std::to_wstring(paragraphs - 1) + L": ") == std::wstring::npos) std::abort();
    const std::size_t expected = spans ? static_cast<std::size_t>(paragraphs * kSpansPerParagraph) : 0;
    if (Count(page, L"XXXLqUserXXX") != expected) std::abort();
}

void RenderPage(benchmark::State& state, DWORD id, int paragraphs, bool spans) {
    std::wstring page = Page(id);
    CheckPage(page, paragraphs, spans);
    state.counters["page_bytes"] = static_cast<double>(page.size());
    for (auto _ : state) {
        page = Page(id);
        benchmark::DoNotOptimize(page.data());
    }
    CheckPage(page, paragraphs, spans);
}

void BM_PageWithoutSpans200KB(benchmark::State& state) { RenderPage(state, kPlain, kSmallParagraphs, false); }
BENCHMARK(BM_PageWithoutSpans200KB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PageWith1000Spans200KB(benchmark::State& state) { RenderPage(state, kSpanned, kSmallParagraphs, true); }
BENCHMARK(BM_PageWith1000Spans200KB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PageWith10000Spans2MB(benchmark::State& state) { RenderPage(state, kLarge, kLargeParagraphs, true); }
BENCHMARK(BM_PageWith10000Spans2MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the book's update viewdata holds for the article.
std::wstring Written() {
    std::wstring html;
    auto table = bench::OpenTable(Book().updates);
    if (table->Find(static_cast<std::uint32_t>(kHighlighted), lxd::tag::ID, true) != 0) std::abort();
    table->GetField(lxd::fld::VIEWDATA, html);
    return html;
}

// One highlight call per iteration, the highlight and the eraser in turn over the same 50
// words; the page is rendered and marked, and the colour set, outside the timing.
void BM_WholeHighlight200KB(benchmark::State& state) {
    LxdUserPreferences* prefs = Book().library->GetUserPrefs();
    if (!prefs) std::abort();
    LxdHighlight highlighter(Book().library.get());
    const std::wstring words = SelectionWords();
    const std::wstring span =
        L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:FFFF00\"><HIGH>" + words + L"</HIGH></SPAN>";
    bool erase = false;
    for (auto _ : state) {
        state.PauseTiming();
        std::wstring colour = erase ? L"ff0001" : L"FFFF00";
        if (!prefs->SetHighlightColor(colour)) std::abort();
        std::wstring page = Page(kHighlighted);
        const std::size_t at = page.find(words);
        if (at == std::wstring::npos) std::abort();
        std::wstring selection = words;
        page.replace(at, words.size(), highlighter.MarkSelection(selection));
        LxdLQMediaDO article(*Book().book, LxdLocalMOID(kHighlighted));
        state.ResumeTiming();
        if (!highlighter.Highlight(page, Book().book, &article)) std::abort();
        state.PauseTiming();
        const std::wstring written = Written();
        if (erase ? written != Book().highlighted : written.find(span) == std::wstring::npos) std::abort();
        erase = !erase;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeHighlight200KB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace highlight_bench_pages
