// Article pages made again and again from a native book: to a file on screen, as a string, and as
// a handheld export, against the floor of the same work (reading the article's stored text from
// its viewdata table and writing it as the page file). The library, the book's tables and its
// template are made at run time through the table layer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "examples/sample_book.h"
#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "lxu/codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kArticle = 2;
constexpr int kParagraphs = 30;
constexpr DWORD kFirstPicture = 100;
const std::wstring kIsbn = L"978-0-00-000009-7";

// About 20 KB of HTML: 30 paragraphs, two tables, eight links to other articles.
std::string ArticleHtml() {
    std::string html;
    for (int p = 1; p <= kParagraphs; ++p) {
        html += "<P>Paragraph " + std::to_string(p) + ": ";
        for (int s = 0; s < 5; ++s)
            html += "The river winds through the valley past the mill, the bridge and the old ford; ";
        if (p % 4 == 0 && p <= 32) html += "see <A HREF=\"lq:" + std::to_string(10 + p) + "\">the next reach</A>. ";
        html += "\r\n";
        if (p == 10 || p == 20) {
            html += "<TABLE><TR><TH>Reach</TH><TH>Length</TH><TH>Fall</TH></TR>\r\n";
            for (int r = 0; r < 6; ++r) html += "<TR><TD>Reach " + std::to_string(r) + "</TD><TD>4 km</TD><TD>12 m</TD></TR>\r\n";
            html += "</TABLE>\r\n";
        }
    }
    return html;
}

struct PageBook {
    bench::Library files;
    std::unique_ptr<LxdLibrary> library = nullptr;
    LxdBook* book = nullptr;
    fs::path out = {};
    fs::path viewdata = {};
};

void SetPref(const fs::path& table, const std::wstring& key, const std::wstring& value) {
    LxdPreferences store;
    if (!store.Init(table.wstring()) || !store.SetString(key, value)) std::abort();
}

// The library with one book: its article, three pictures placed at paragraphs 5, 15 and 25 and
// the template fragments that frame them.
PageBook& Book() {
    static PageBook made = [] {
        PageBook b{bench::MakeLibrary("page_bench", "library")};
        if (!sample::AppendLibraryRow(*bench::OpenTable(b.files.data() / "library"),
                                      {1, L"Rivers", L"Rivers", L"Classic", kIsbn}))
            std::abort();
        const fs::path folder = b.files.data() / "Books" / "Rivers";
        bench::MakePrefsTable(folder / "attributes");
        const fs::path general = b.files.data() / "Template" / "Classic" / "preferences";
        bench::MakePrefsTable(general);
        bench::MakePrefsTable(b.files.data() / "Template" / "Classic" / "English" / "preferences");
        SetPref(general, L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova** ALT=\"\">");
        SetPref(general, L"EmbedAMI - 1 media",
                L"<TABLE ALIGN=**yishur** WIDTH=**rochav**><TR><TD>**media**</TD></TR><TR><TD>**koteret**</TD></TR>"
                L"</TABLE>");
        SetPref(general, L"Ldscpe Def Wid Emb", L"240");

        std::vector<sample::TreeRecord> tree = {{1, 0, L"Rivers"}, {kArticle, 1, L"The Long River"}};
        std::vector<sample::ViewRecord> views = {{1, "", 8, 3}, {kArticle, ArticleHtml(), 8, 3}};
        for (DWORD k = 0; k < 3; ++k) {
            const BYTE paragraph = static_cast<BYTE>(0x80 | (5 + 10 * k));
            tree.push_back({kFirstPicture + k, kArticle, L"Picture " + std::to_wstring(k), 1, 3, 0, 0, 0, 1, paragraph});
            views.push_back({kFirstPicture + k, sample::GifBytes(200, 150), 1, 3, "A picture"});
        }
        if (!sample::WriteTree((folder / "tree").wstring(), tree) ||
            !sample::WriteViewdata((folder / "viewdata").wstring(), views))
            std::abort();
        b.viewdata = folder / "viewdata";
        // The library's icons, as an installation places them (one per media type, and the
        // picture that links an embedded item to its page).
        for (const char* icon : {"1", "9", "media"}) bench::WriteBytes(b.files.data() / "Icons" / icon, 64, 'i');
        b.library = b.files.Start();
        if (!b.library || !b.library->CreateBookList()) std::abort();
        LxdBookDO* record = b.library->GetBookDO(kIsbn);
        if (!record || !(b.book = record->GetBook())) std::abort();
        b.out = b.files.root / "pages";
        fs::create_directories(b.out);
        return b;
    }();
    return made;
}

// One page; aborts on a failure or a page without its paragraphs and pictures.
void Prepare(LxdLQMediaDO& article, DWORD mode, std::wstring& result) {
    article.SetDisplayMode(mode);
    std::wstring folder = Book().out.wstring(), extra;
    if (!article.PrepareData(folder, result, extra, false, nullptr) || result.empty()) std::abort();
}

void CheckPage(const std::wstring& page, bool pictures) {
    if (page.find(L"Paragraph 30") == std::wstring::npos) std::abort();
    if (pictures) {
        std::size_t count = 0;
        for (std::size_t at = page.find(L"<IMG SRC="); at != std::wstring::npos; at = page.find(L"<IMG SRC=", at + 1))
            ++count;
        if (count != 3) std::abort();
    }
}

std::wstring ReadPage(const std::wstring& result) {
    std::wstring name = result;
    if (name.rfind(L"file://", 0) == 0) name.erase(0, 7);
    std::ifstream in(fs::path(name), std::ios::binary);
    return PCharToWstring(std::string((std::istreambuf_iterator<char>(in)), {}));
}

void Rate(benchmark::State& state) {
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// The page made anew every time (DM_REWRITE_HTML: a page on screen is otherwise reused), under
// the name of the page before it, so that its media are already in place.
void BM_PageToFile(benchmark::State& state) {
    LxdLQMediaDO article(*Book().book, LxdLocalMOID(kArticle));
    std::wstring result;
    Prepare(article, DM_DISPLAY | DM_REWRITE_HTML, result);
    CheckPage(ReadPage(result), true);
    std::wstring previous = result;
    for (auto _ : state) {
        article.SetPrevFileName(previous);
        result.clear();
        Prepare(article, DM_DISPLAY | DM_REWRITE_HTML, result);
        if (result != previous) std::abort();
    }
    CheckPage(ReadPage(result), true);
    Rate(state);
}
BENCHMARK(BM_PageToFile)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The page shown again on screen: the page file made before is found and reused.
void BM_PageReusedOnScreen(benchmark::State& state) {
    LxdLQMediaDO article(*Book().book, LxdLocalMOID(kArticle));
    std::wstring result;
    Prepare(article, DM_DISPLAY, result);
    for (auto _ : state) {
        result.clear();
        Prepare(article, DM_DISPLAY, result);
    }
    CheckPage(ReadPage(result), true);
    Rate(state);
}
BENCHMARK(BM_PageReusedOnScreen)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PageToString(benchmark::State& state) {
    LxdLQMediaDO article(*Book().book, LxdLocalMOID(kArticle));
    std::wstring result;
    Prepare(article, DM_DISPLAY | DM_OUTPUT_TO_WSTRING, result);
    CheckPage(result, true);
    for (auto _ : state) {
        result.clear();
        Prepare(article, DM_DISPLAY | DM_OUTPUT_TO_WSTRING, result);
    }
    CheckPage(result, true);
    Rate(state);
}
BENCHMARK(BM_PageToString)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HandheldExport(benchmark::State& state) {
    LxdLQMediaDO article(*Book().book, LxdLocalMOID(kArticle));
    std::wstring result;
    Prepare(article, DM_EXPORT_ARTICLE_HANDHELD, result);
    if (result.find(L'<') != std::wstring::npos) std::abort();
    for (auto _ : state) {
        result.clear();
        Prepare(article, DM_EXPORT_ARTICLE_HANDHELD, result);
    }
    CheckPage(result, false);
    Rate(state);
}
BENCHMARK(BM_HandheldExport)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The floor: the article's stored text read from its viewdata record (the table opened as the
// road opens its tables) and written as the page.
void BM_FloorReadAndWrite(benchmark::State& state) {
    const fs::path page = Book().out / "floor.htm";
    std::wstring text;
    for (auto _ : state) {
        auto table = bench::OpenTable(Book().viewdata);
        if (table->Find(static_cast<std::uint32_t>(kArticle), "ID", true) != 0) std::abort();
        text.clear();
        if (table->GetField("VIEWDATA", text) != 0) std::abort();
        // Written as the page road writes its pages: a new file put in the old one's place.
        const fs::path temp = page.string() + ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << WstringToPChar(text);
            if (!out) std::abort();
        }
        fs::rename(temp, page);
    }
    CheckPage(text, false);
    Rate(state);
}
BENCHMARK(BM_FloorReadAndWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
