// The full-text engine against raw Xapian and SQLite FTS5 on the same made-up articles (1,000 and
// 10,000 of them): indexing, and five searches as the query handler runs them (every match up to
// 1,000 in the handler's order, the count, the key and title of the first 20).
//
// Indexing: the engine pulls the articles through its gateway (batches of 200 keys submitted and
// serviced until idle, into a collection created fresh each run); raw Xapian adds the same terms
// and positions, worked out beforehand with the engine's own word reader and term maker, with
// replace_document and one commit; FTS5 (key, title, body) takes them in one transaction through
// a prepared statement. Durability is the same on all sides: a Xapian commit syncs its files,
// and SQLite runs with synchronous = FULL (its rollback journal synced at commit).
//
// Every search's result is checked before it is timed: the engine and raw Xapian give the same
// count, keys and titles; FTS5 gives the same count (and in title order the same first titles)
// where its meaning is the same (single words, AND, OR). Its phrases also match across sentence
// ends, so it finds at least as many; its rank is its own, so by score only counts are compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>
#include <xapian.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_sqlite.h"
#include "bench/fulltext_corpus.h"
#include "bench/fulltext_gateway.h"
#include "bench/raw_indexer.h"
#include "document_format.h"
#include "document_words.h"
#include "lxu/config.h"
#include "terms.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBatch = 200;
constexpr std::uint32_t kMaxHits = 1000;
constexpr std::size_t kShown = 20;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fulltext_bench: %s\n", what.c_str());
    std::abort();
}

// The scratch folder of the run, removed at its end.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("lxd_fulltext_bench." + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(root);
        fs::create_directories(root / "home" / "english");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Scratch& Folders() {
    static Scratch scratch;
    return scratch;
}

const bench::Corpus& Words() {
    static const bench::Corpus corpus;
    return corpus;
}

const lxft::TermMaker& Terms() {
    static const lxft::TermMaker maker("english", (Folders().root / "home" / "english" / "thesaurus.txt").string());
    return maker;
}

std::uintmax_t FolderBytes(const fs::path& path) {
    if (fs::is_regular_file(path)) return fs::file_size(path);
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

// ---- the engine ---------------------------------------------------------------------------------

VdkHandle Session() {
    static const VdkHandle session = [] {
        const std::string home = (Folders().root / "home").string();
        VdkSessionOptions options{home.c_str(), "english", nullptr, nullptr};
        VdkHandle made = 0;
        if (bench::FullText().VdkOpenSession(&made, &options) != VDK_OK ||
            bench::FullText().VdkRegisterGateway(made, &bench::ShelfGateway()) != VDK_OK)
            Fail("engine session");
        return made;
    }();
    return session;
}

struct EngineCollection {
    VdkHandle collection = 0, context = 0;
};

EngineCollection OpenEngine(const fs::path& folder, int mode, bench::ArticleShelf* shelf) {
    const std::string text = folder.string();
    VdkCollectionOptions options{shelf, text.c_str(), nullptr, mode};
    EngineCollection c;
    VdkContextInfo info{};
    if (bench::FullText().VdkOpenCollection(Session(), &c.collection, &options) != VDK_OK ||
        bench::FullText().VdkOpenContext(c.collection, &info) != VDK_OK)
        Fail("engine collection " + text);
    c.context = info.context;
    return c;
}

void CloseEngine(const EngineCollection& c) {
    bench::FullText().VdkCloseContext(c.context);
    bench::FullText().VdkCloseCollection(c.collection);
}

// Fills a new collection as the query handler does: each batch submitted, then serviced until
// the engine answers that nothing is left.
void IndexWithEngine(const fs::path& folder, const std::vector<bench::Article>& articles, bench::ArticleShelf& shelf) {
    const EngineCollection c = OpenEngine(folder, VDK_CREATE, &shelf);
    std::vector<const char*> keys;
    for (std::size_t first = 0; first < articles.size(); first += kBatch) {
        keys.clear();
        for (std::size_t i = first; i < std::min(articles.size(), first + kBatch); ++i) keys.push_back(articles[i].key.c_str());
        VdkSubmission submission{VDK_INSERT, static_cast<std::uint32_t>(keys.size()), keys.data()};
        if (bench::FullText().VdkSubmitDocuments(c.collection, &submission) != VDK_OK) Fail("submission");
        VdkStatus status;
        while ((status = bench::FullText().VdkServiceSession(c.context)) == VDK_OK) {
        }
        if (status != VDK_IDLE) Fail("service");
    }
    CloseEngine(c);
}

// ---- raw Xapian ---------------------------------------------------------------------------------

using bench::IndexWithXapian;
using bench::RawDocument;

RawDocument RawOf(const bench::Article& a, const std::set<std::string>& zones) {
    return bench::RawOf(a.key, a.title, 2.0, a.document, zones, Terms());
}

// ---- SQLite FTS5 -------------------------------------------------------------------------------

void IndexWithSqlite(const fs::path& file, const std::vector<bench::Article>& articles) {
    sqlite3* db = bench::SqliteOpen(file.string());
    bench::Exec(db, "PRAGMA synchronous = FULL");
    bench::Exec(db, "PRAGMA cache_size = -262144");
    bench::Exec(db, "CREATE VIRTUAL TABLE articles USING fts5(key UNINDEXED, title, body)");
    bench::Exec(db, "BEGIN");
    sqlite3_stmt* insert = bench::Prepare(db, "INSERT INTO articles(key, title, body) VALUES (?1, ?2, ?3)");
    for (const bench::Article& a : articles) {
        sqlite3_bind_text(insert, 1, a.key.data(), static_cast<int>(a.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, a.title.data(), static_cast<int>(a.title.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, a.body.data(), static_cast<int>(a.body.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) bench::SqliteFailed(db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
}

// ---- the data of one size, indexed once for the searches ----------------------------------------

struct Sized {
    std::vector<bench::Article> articles;
    std::unique_ptr<bench::ArticleShelf> shelf;
    std::vector<RawDocument> raw;
    fs::path engineFolder, xapianFolder, sqliteFile;
    EngineCollection engine;
    std::unique_ptr<Xapian::Database> xapian;
    sqlite3* sqlite = nullptr;
};

Sized& Data(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<Sized>> made;
    auto& slot = made[count];
    if (slot) return *slot;
    slot = std::make_unique<Sized>();
    Sized& s = *slot;
    s.articles = Words().Articles(count);
    s.shelf = std::make_unique<bench::ArticleShelf>(s.articles);
    const std::set<std::string> zones = lxft::ReadStyleZones(lxu::ConfigFile("Style.zon").string());
    for (const bench::Article& a : s.articles) s.raw.push_back(RawOf(a, zones));
    const fs::path base = Folders().root / ("searched" + std::to_string(count));
    fs::create_directories(base);
    s.engineFolder = base / "engine";
    s.xapianFolder = base / "xapian";
    s.sqliteFile = base / "fts5.db";
    IndexWithEngine(s.engineFolder, s.articles, *s.shelf);
    IndexWithXapian(s.xapianFolder, s.raw);
    IndexWithSqlite(s.sqliteFile, s.articles);
    s.engine = OpenEngine(s.engineFolder, VDK_OPEN_EXISTING, s.shelf.get());
    s.xapian = std::make_unique<Xapian::Database>(s.xapianFolder.string());
    s.sqlite = bench::SqliteOpen(s.sqliteFile.string());
    if (s.xapian->get_doccount() != count) Fail("raw Xapian document count");
    if (bench::QueryInt(s.sqlite, "SELECT count(*) FROM articles") != static_cast<sqlite3_int64>(count))
        Fail("FTS5 row count");
    return s;
}

// ---- indexing ------------------------------------------------------------------------------------

// Times `index` filling `target` afresh (removed untimed before each run); `count` then reads
// back how many articles it holds, and the run is labelled with the index's size.
void TimedIndex(benchmark::State& state, const fs::path& target, const std::function<void(const Sized&)>& index,
                const std::function<std::size_t()>& count) {
    const Sized& s = Data(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        index(s);
    }
    if (count() != s.articles.size()) Fail("indexed document count at " + target.string());
    state.counters["index_MB"] = static_cast<double>(FolderBytes(target)) / 1e6;
    state.counters["docs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void BM_IndexEngine(benchmark::State& state) {
    const fs::path folder = Folders().root / "index_engine";
    TimedIndex(
        state, folder, [&](const Sized& s) { IndexWithEngine(folder, s.articles, *s.shelf); },
        [&] { return Xapian::Database((folder / "index").string()).get_doccount(); });
}

void BM_IndexXapian(benchmark::State& state) {
    const fs::path folder = Folders().root / "index_xapian";
    TimedIndex(
        state, folder, [&](const Sized& s) { IndexWithXapian(folder, s.raw); },
        [&] { return Xapian::Database(folder.string()).get_doccount(); });
}

void BM_IndexFts5(benchmark::State& state) {
    const fs::path file = Folders().root / "index_fts5.db";
    TimedIndex(
        state, file, [&](const Sized& s) { IndexWithSqlite(file, s.articles); },
        [&] {
            sqlite3* db = bench::SqliteOpen(file.string());
            const auto rows = bench::QueryInt(db, "SELECT count(*) FROM articles");
            sqlite3_close(db);
            return static_cast<std::size_t>(rows);
        });
}

// ---- searches ------------------------------------------------------------------------------------

enum class Order { kTitle, kScore };

struct Search {
    const char* name;
    std::string engine; // the query language's text
    Order order;
    Xapian::Query xapian;
    std::string fts5; // a MATCH expression
    bool sameAsFts5;  // FTS5 means the same: equal counts (and first titles in title order)
};

Xapian::Query Phrase(const std::string& first, const std::string& second) {
    const std::vector<Xapian::Query> words{Xapian::Query(first), Xapian::Query(second)};
    return Xapian::Query(Xapian::Query::OP_PHRASE, words.begin(), words.end(), 2);
}

std::vector<Search> Searches() {
    const bench::Corpus& c = Words();
    // Ranks chosen for their frequencies: the first word is in nearly every article, the rare
    // one in a few per thousand; the pair and the phrase in a share of them.
    const std::string frequent = c.Word(0), rare = c.Word(5000), a = c.Word(40), b = c.Word(60), p = c.Word(3),
                      q = c.Word(7), x = c.Word(100), y = c.Word(200), z = c.Word(300);
    using Q = Xapian::Query;
    return {
        {"frequent_word", "<WORD>" + frequent, Order::kTitle, Q(frequent), frequent, true},
        {"rare_word", "<WORD>" + rare, Order::kTitle, Q(rare), rare, true},
        {"two_word_and", "<WORD>" + a + " <AND> <WORD>" + b, Order::kTitle, Q(Q::OP_AND, Q(a), Q(b)), a + " AND " + b,
         true},
        {"phrase", "<PHRASE>(<WORD>" + p + " <WORD>" + q + ")", Order::kTitle, Phrase(p, q),
         "\"" + p + " " + q + "\"", false},
        {"three_word_or_by_score", "<WORD>" + x + " <OR> <WORD>" + y + " <OR> <WORD>" + z, Order::kScore,
         Q(Q::OP_OR, Q(Q::OP_OR, Q(x), Q(y)), Q(z)), x + " OR " + y + " OR " + z, true},
    };
}

struct Found {
    std::uint32_t count = 0;
    std::vector<std::uint32_t> ids; // up to the maximum, in order
    std::vector<std::string> keys, titles; // of the first kShown
};

Found SearchEngine(Sized& s, const Search& search) {
    VdkSearchOptions options{};
    options.query = search.engine.c_str();
    options.mode = VDK_QUERY_LANGUAGE;
    options.maxHits = kMaxHits;
    options.sort = search.order == Order::kTitle ? "TITLE asc" : "Score desc TITLE asc";
    options.onDone = [](void*, VdkHandle) -> VdkStatus { return VDK_OK; };
    options.collectionCount = 1;
    options.collections = &s.engine.collection;
    const LxdFullTextApi& api = bench::FullText();
    VdkHandle run = 0;
    if (api.VdkSearch(s.engine.context, &options, &run) != VDK_OK) Fail(std::string("engine search ") + search.name);
    Found found;
    VdkSearchInfo* info = nullptr;
    if (api.VdkGetSearchInfo(run, &info) != VDK_OK) Fail("search info");
    found.count = info->found;
    const std::uint32_t retained = info->retained;
    api.VdkFreeSearchInfo(info);
    std::uint32_t docId = 0;
    std::uint8_t score = 0;
    for (std::uint32_t n = 0; n < retained; ++n) {
        if (api.VdkGetResult(run, n, &docId, &score) != VDK_OK) Fail("result");
        found.ids.push_back(docId);
        if (n >= kShown) continue;
        VdkDocRequest request{docId, nullptr};
        VdkDocInfo* doc = nullptr;
        if (api.VdkGetDocInfo(s.engine.context, &request, &doc) != VDK_OK) Fail("doc info");
        found.keys.emplace_back(doc->key);
        api.VdkFreeDocInfo(doc);
        VdkResultFieldRequest field{docId, "TITLE"};
        VdkFieldValue* value = nullptr;
        if (api.VdkGetResultField(s.engine.context, &field, &value) != VDK_OK) Fail("result field");
        found.titles.emplace_back(value->text, value->length);
        api.VdkFreeResultField(value);
    }
    api.VdkFreeSearch(run);
    return found;
}

// The same search written directly against Xapian: the same sort, the same maximum, the exact
// count; by score, the percent groups ordered by title as the handler orders them.
Found SearchXapian(Sized& s, const Search& search) {
    Xapian::Database& db = *s.xapian;
    const Xapian::doccount all = db.get_doccount();
    Xapian::Enquire enquire(db);
    enquire.set_query(search.xapian);
    Found found;
    if (search.order == Order::kTitle) {
        enquire.set_sort_by_value(lxft::kTitleSlot, false);
        const Xapian::MSet mset = enquire.get_mset(0, kMaxHits, all);
        found.count = mset.get_matches_estimated();
        for (auto it = mset.begin(); it != mset.end(); ++it) found.ids.push_back(*it);
    } else {
        enquire.set_sort_by_relevance_then_value(lxft::kTitleSlot, false);
        const Xapian::MSet mset = enquire.get_mset(0, all, all);
        found.count = mset.get_matches_estimated();
        struct Ranked {
            int percent;
            std::string title;
            Xapian::docid id;
        };
        std::vector<Ranked> ranked;
        ranked.reserve(mset.size());
        for (auto it = mset.begin(); it != mset.end(); ++it) ranked.push_back({it.get_percent(), it.get_sort_key(), *it});
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& l, const Ranked& r) {
            if (l.percent != r.percent) return l.percent > r.percent;
            if (l.title != r.title) return l.title < r.title;
            return l.id < r.id;
        });
        for (std::size_t i = 0; i < std::min<std::size_t>(ranked.size(), kMaxHits); ++i) found.ids.push_back(ranked[i].id);
    }
    for (std::size_t i = 0; i < std::min(kShown, found.ids.size()); ++i) {
        const Xapian::Document doc = db.get_document(found.ids[i]);
        found.keys.push_back(doc.get_data());
        found.titles.push_back(doc.get_value(lxft::kTitleSlot));
    }
    return found;
}

sqlite3_stmt* PrepareFts5(Sized& s, const Search& search) {
    const char* sql = search.order == Order::kTitle
                          ? "SELECT key, title, count(*) OVER () FROM articles WHERE articles MATCH ?1 "
                            "ORDER BY title, rowid LIMIT 1000"
                          : "SELECT key, title, count(*) OVER () FROM articles WHERE articles MATCH ?1 "
                            "ORDER BY rank LIMIT 1000";
    sqlite3_stmt* st = bench::Prepare(s.sqlite, sql);
    sqlite3_bind_text(st, 1, search.fts5.c_str(), -1, SQLITE_TRANSIENT);
    return st;
}

Found SearchFts5(sqlite3* db, sqlite3_stmt* st) {
    Found found;
    int rc;
    std::uint32_t n = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (n == 0) found.count = static_cast<std::uint32_t>(sqlite3_column_int64(st, 2));
        found.ids.push_back(n);
        if (n < kShown) {
            found.keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // The engine hands titles out folded; so does this side for the comparison.
            found.titles.push_back(Terms().Plain(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        }
        ++n;
    }
    if (rc != SQLITE_DONE) bench::SqliteFailed(db, "search");
    sqlite3_reset(st);
    return found;
}

void Check(const Search& search, std::size_t size, const Found& engine, const Found& xapian, const Found& fts5) {
    const std::string where = std::string(search.name) + " at " + std::to_string(size);
    if (engine.count == 0) Fail(where + ": nothing found");
    if (engine.count != xapian.count || engine.ids != xapian.ids || engine.keys != xapian.keys ||
        engine.titles != xapian.titles)
        Fail(where + ": the engine and raw Xapian differ");
    if (engine.ids.size() != std::min(engine.count, kMaxHits)) Fail(where + ": results not bounded by the maximum");
    if (search.sameAsFts5) {
        if (engine.count != fts5.count) Fail(where + ": counts differ from FTS5's");
        if (search.order == Order::kTitle && engine.titles != fts5.titles) Fail(where + ": titles differ from FTS5's");
    } else if (fts5.count < engine.count) {
        Fail(where + ": FTS5 finds fewer phrases");
    }
}

const Search& SearchNumbered(std::int64_t n) {
    static const std::vector<Search> searches = Searches();
    return searches[static_cast<std::size_t>(n)];
}

// Checks the three sides once (before anything is timed) and labels the run with the counts.
void Prepared(benchmark::State& state, Sized& s, const Search& search) {
    static std::set<std::pair<std::size_t, std::string>> checked;
    sqlite3_stmt* st = PrepareFts5(s, search);
    const Found fts5 = SearchFts5(s.sqlite, st);
    sqlite3_finalize(st);
    const Found engine = SearchEngine(s, search);
    if (checked.insert({s.articles.size(), search.name}).second)
        Check(search, s.articles.size(), engine, SearchXapian(s, search), fts5);
    state.SetLabel(search.name);
    state.counters["found"] = engine.count;
    state.counters["fts5_found"] = fts5.count;
}

void BM_SearchEngine(benchmark::State& state) {
    Sized& s = Data(static_cast<std::size_t>(state.range(0)));
    const Search& search = SearchNumbered(state.range(1));
    Prepared(state, s, search);
    for (auto _ : state) benchmark::DoNotOptimize(SearchEngine(s, search));
}

void BM_SearchXapian(benchmark::State& state) {
    Sized& s = Data(static_cast<std::size_t>(state.range(0)));
    const Search& search = SearchNumbered(state.range(1));
    Prepared(state, s, search);
    for (auto _ : state) benchmark::DoNotOptimize(SearchXapian(s, search));
}

void BM_SearchFts5(benchmark::State& state) {
    Sized& s = Data(static_cast<std::size_t>(state.range(0)));
    const Search& search = SearchNumbered(state.range(1));
    Prepared(state, s, search);
    sqlite3_stmt* st = PrepareFts5(s, search);
    bench::BeginReads(s.sqlite, bench::SqliteReads::OneTransaction);
    for (auto _ : state) benchmark::DoNotOptimize(SearchFts5(s.sqlite, st));
    bench::EndReads(s.sqlite, bench::SqliteReads::OneTransaction);
    sqlite3_finalize(st);
}

void SearchArgs(benchmark::internal::Benchmark* b) {
    for (std::int64_t size : {1000, 10000})
        for (std::int64_t n = 0; n < 5; ++n) b->Args({size, n});
    b->ArgNames({"articles", "search"})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_IndexEngine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexXapian)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexFts5)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchEngine)->Apply(SearchArgs);
BENCHMARK(BM_SearchXapian)->Apply(SearchArgs);
BENCHMARK(BM_SearchFts5)->Apply(SearchArgs);

BENCHMARK_MAIN();
