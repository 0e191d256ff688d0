// The HTML parser base against two HTML5 parsers, over the same bytes: a 20 KB page in the
// system's own form (markers, paragraph markers, note and embedded blocks) and a 200 KB web-like
// page. Ours passes the page through with a handler on "a" tags that reads their href; the
// reference tokenizer builds its tree; libxml2's HTML parser runs with empty SAX handlers. The
// link rewriter takes every link out of the page in its wide form, as an export does, the
// conversions to and from the parser's narrow text included.
#include "LxdProcessHyperlinks.h"
#include "lxu/attrib_parse.h"
#include "lxu/codepage.h"
#include "lxu/html_parse.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <libxml/HTMLparser.h>

#include <cstring>
#include <random>
#include <string>

namespace {

std::string OwnFormPage() {
    std::mt19937 rng(7);
    std::string page = "<HTML><HEAD><TITLE>Article</TITLE></HEAD>\r\n<BODY BGCOLOR=#FFFFFF><!**HOSAFA**>\r\n";
    for (int p = 1; page.size() < 20 * 1024; ++p) {
        page += "<!p" + std::to_string(p) + ">";
        page += "The quick brown fox jumps over the lazy dog, <B>again</B> and <I>again</I>. ";
        if (rng() % 3 == 0) page += "<A HREF=\"lq:" + std::to_string(rng() % 5000) + "\">see also</A> ";
        if (rng() % 4 == 0) page += "<EM CLASS = dotxt_s></EM>a note of the reader<EM CLASS = dotxt_e></EM> ";
        if (rng() % 6 == 0) page += "<!EMBEDDED=" + std::to_string(rng() % 100) + " FRAME=off WIDTH=20 HEIGHT=10>";
        if (rng() % 5 == 0)
            page += "<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:yellow\"><HIGH>marked</HIGH></SPAN>";
        page += "<BR>\r\n";
    }
    return page + "<!**sofkoteret**></BODY></HTML>\r\n";
}

std::string WebLikePage() {
    std::mt19937 rng(11);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>A page</title>"
                       "<style>body { margin: 0 } p > a { color: red }</style>"
                       "<script>var s = \"</div>\"; function f(a, b) { return a < b; }</script></head>\n<body>";
    for (int i = 0; page.size() < 200 * 1024; ++i) {
        page += "<div class=\"item item-" + std::to_string(i) + "\" id=i" + std::to_string(i) + ">";
        page += "<h2><a href=\"/articles/" + std::to_string(rng() % 100000) + "?ref=home&amp;x=1\">Caf\xC3\xA9 title</a></h2>";
        page += "<p>Some text &amp; more text, 5 &lt; 6, with <b>bold</b>, <em>emphasis</em> and a "
                "<a href='http://example.test/p' title=\"a > b\" onclick=\"go()\">link</a>.</p>\r\n";
        if (rng() % 4 == 0) page += "<img src=/i/" + std::to_string(i) + ".jpg width=100 height=80 alt=\"\"><br/>";
        if (rng() % 8 == 0) page += "<!-- block " + std::to_string(i) + " --><script>track(" + std::to_string(i) + ");</script>";
        page += "<ul><li>one<li>two</ul></div>\n";
    }
    return page + "</body></html>\n";
}

const std::string& Page(int which) {
    static const std::string own = OwnFormPage(), web = WebLikePage();
    return which == 0 ? own : web;
}

class LinkReader : public LxuHTMLParse {
public:
    bool StartTag(const std::string&, const std::string& text) override {
        hrefBytes += LxuAttribParse(text).ValueOf("href").size();
        return true;
    }
    void EndTag(const std::string&, const std::string&) override {}
    std::size_t hrefBytes = 0;
};

void Ours(benchmark::State& state) {
    const std::string& page = Page(static_cast<int>(state.range(0)));
    const char* tags[] = {"a", nullptr};
    for (auto _ : state) {
        LinkReader parser;
        parser.SetTagList(tags);
        parser.ParseLine(page);
        benchmark::DoNotOptimize(parser.Output().size());
        benchmark::DoNotOptimize(parser.hrefBytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

// Each pass works on a fresh copy of the wide page (Process replaces it); the copy is timed with
// it, a small part of the pass.
void LinkRewriting(benchmark::State& state) {
    const std::string& page = Page(static_cast<int>(state.range(0)));
    const std::wstring wide = PCharToWstring(page);
    for (auto _ : state) {
        std::wstring html = wide;
        LxdProcessHyperlinks links;
        links.Process(html, true, true, false, false, nullptr);
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void Gumbo(benchmark::State& state) {
    const std::string& page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        benchmark::DoNotOptimize(out->root);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void IgnoreXmlError(void*, const char*, ...) {}

void Libxml2Sax(benchmark::State& state) {
    const std::string& page = Page(static_cast<int>(state.range(0)));
    xmlSetGenericErrorFunc(nullptr, IgnoreXmlError);
    for (auto _ : state) {
        htmlParserCtxtPtr ctxt = htmlCreateMemoryParserCtxt(page.data(), static_cast<int>(page.size()));
        std::memset(ctxt->sax, 0, sizeof(htmlSAXHandler)); // empty handlers: no tree is built
        htmlCtxtUseOptions(ctxt, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        htmlParseDocument(ctxt);
        benchmark::DoNotOptimize(ctxt->nbChars);
        htmlFreeParserCtxt(ctxt);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

} // namespace

// Argument 0: the 20 KB page of the system's own form; 1: the 200 KB web-like page.
BENCHMARK(Ours)->Arg(0)->Arg(1);
BENCHMARK(LinkRewriting)->Arg(0)->Arg(1);
BENCHMARK(Gumbo)->Arg(0)->Arg(1);
BENCHMARK(Libxml2Sax)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
