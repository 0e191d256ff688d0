#pragma once
// The highlight parsers on large stored articles: inserting and erasing a 50-word selection in
// the middle of an article of about 200 KB with 1,000 reader spans and one of about 2 MB with
// 10,000, against libxml2 reading the same stored HTML into a tree and writing it out again.
// Every result of ours is checked (outside the timing): the insertion adds only its spans, the
// erasing of the insertion's output gives the stored HTML back. Each pass also reports the
// instructions it retired ("insns"), steadier than the time on a shared machine.
#include "LxdHilightParse.h"
#include "instruction_counter.h"
#include "LxdInsertHilightParse.h"
#include "lxu/codepage.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace highlight_bench_parsers {

struct Article {
    std::wstring stored;
    std::wstring pageText; // the article's text from its page: paragraph markers, the selection marked
    std::string narrow;    // the stored HTML as the tables hold it
};

inline const std::wstring kOwnOpening =
    L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:FFFF00\"><HIGH>";
inline const std::wstring kReaderOpening =
    L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:00FF00\"><HIGH>";
inline const std::wstring kClose = L"</HIGH></SPAN>";

/* Units of 15 plain words and a reader span over 3 more, in paragraphs of four units, with bold
 * words, references and extended characters; the selection's 50 words lie in a stretch of plain
 * words in the middle. */
inline Article MakeArticle(int spans) {
    static const wchar_t* const kWords[] = {L"the", L"reader", L"turns", L"page", L"&amp;", L"caf\u00e9",
                                            L"stored", L"article", L"of", L"words", L"library", L"na\u00efve",
                                            L"highlight", L"text", L"in", L"a", L"book", L"colour"};
    std::mt19937 rng(25);
    Article a;
    int paragraph = 0;
    auto both = [&](const std::wstring& text) {
        a.stored += text;
        a.pageText += text;
    };
    auto words = [&](int n, bool selection) {
        for (int i = 0; i < n; ++i) {
            if (selection && i == 0) a.pageText += L"<EM CLASS = highS></EM>";
            const std::wstring word = kWords[rng() % (sizeof kWords / sizeof *kWords)];
            if (!selection && rng() % 11 == 0) both(L"<B>" + word + L"</B>");
            else both(word);
            if (selection && i == n - 1) a.pageText += L"<EM CLASS = highE></EM>";
            both(L" ");
        }
    };
    for (int unit = 0; unit < spans; ++unit) {
        if (unit % 4 == 0) {
            if (unit > 0) both(L"</P>\r\n");
            a.pageText += L"<!p" + std::to_wstring(++paragraph % 256) + L">";
            both(L"<P>");
        }
        words(15, false);
        if (unit == spans / 2) {
            words(5, false);
            words(50, true);
            words(5, false);
        }
        both(kReaderOpening);
        words(3, false);
        both(kClose + L" ");
    }
    both(L"</P>\r\n");
    a.narrow = WstringToPChar(a.stored);
    return a;
}

inline const Article& ArticleOf(int which) {
    static const Article small = MakeArticle(1000), large = MakeArticle(10000);
    return which == 0 ? small : large;
}

// The output is the stored HTML with own spans added and nothing else (compared in place, so
// that the check makes no copies of the large texts between the timed passes).
inline bool OnlyOwnSpansAdded(std::wstring_view out, std::wstring_view stored) {
    bool any = false;
    std::size_t in = 0;
    while (!out.empty()) {
        const std::size_t opening = out.find(kOwnOpening);
        const std::size_t plain = opening == std::wstring_view::npos ? out.size() : opening;
        if (stored.substr(in, plain) != out.substr(0, plain)) return false;
        in += plain;
        out.remove_prefix(plain);
        if (out.empty()) break;
        out.remove_prefix(kOwnOpening.size());
        const std::size_t close = out.find(kClose);
        if (close == std::wstring_view::npos || stored.substr(in, close) != out.substr(0, close)) return false;
        in += close;
        out.remove_prefix(close + kClose.size());
        any = true;
    }
    return any && in == stored.size();
}

inline std::wstring Inserted(const Article& a) {
    LxdInsertHilightParse parser(a.pageText, L"FFFF00");
    parser.Parse(a.stored);
    return parser.GetOutput();
}

inline void Check(benchmark::State& state, bool sound) {
    if (!sound) state.SkipWithError("wrong result");
}

inline void Insertion(benchmark::State& state) {
    const Article& a = ArticleOf(static_cast<int>(state.range(0)));
    bench::InstructionCounter instructions;
    for (auto _ : state) {
        instructions.Start();
        LxdInsertHilightParse parser(a.pageText, L"FFFF00");
        parser.Parse(a.stored);
        instructions.Stop();
        state.PauseTiming();
        Check(state, OnlyOwnSpansAdded(parser.GetOutput(), a.stored));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.narrow.size()));
    instructions.Report(state, "insns", static_cast<std::int64_t>(state.iterations()));
}

inline void Erasing(benchmark::State& state) {
    const Article& a = ArticleOf(static_cast<int>(state.range(0)));
    const std::wstring highlighted = Inserted(a);
    bench::InstructionCounter instructions;
    for (auto _ : state) {
        instructions.Start();
        LxdHilightParse parser(a.pageText, false);
        parser.Parse(highlighted);
        instructions.Stop();
        state.PauseTiming();
        Check(state, parser.GetOutput() == a.stored);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.narrow.size()));
    instructions.Report(state, "insns", static_cast<std::int64_t>(state.iterations()));
}

inline void IgnoreXmlError(void*, const char*, ...) {}

inline void Libxml2ReadAndDump(benchmark::State& state) {
    const Article& a = ArticleOf(static_cast<int>(state.range(0)));
    xmlSetGenericErrorFunc(nullptr, IgnoreXmlError);
    bench::InstructionCounter instructions;
    for (auto _ : state) {
        instructions.Start();
        htmlDocPtr doc = htmlReadMemory(a.narrow.data(), static_cast<int>(a.narrow.size()), nullptr, "windows-1252",
                                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        xmlChar* dumped = nullptr;
        int size = 0;
        htmlDocDumpMemory(doc, &dumped, &size);
        instructions.Stop();
        state.PauseTiming();
        Check(state, doc != nullptr && dumped != nullptr && size > 0);
        state.ResumeTiming();
        instructions.Start();
        xmlFree(dumped);
        xmlFreeDoc(doc);
        instructions.Stop();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.narrow.size()));
    instructions.Report(state, "insns", static_cast<std::int64_t>(state.iterations()));
}

} // namespace highlight_bench_parsers

// Argument 0: the 200 KB article with 1,000 reader spans; 1: the 2 MB article with 10,000.
BENCHMARK(highlight_bench_parsers::Insertion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(highlight_bench_parsers::Erasing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(highlight_bench_parsers::Libxml2ReadAndDump)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
