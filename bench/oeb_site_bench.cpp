// Importing an OEB package into a book's tables (oeb_site_corpus.h: 100 documents of 10 headed
// articles, 200 small pictures) against libxml2 parsing the same package and documents.
//
// Ours: the viewdata and tree tables made, then the tree table's BuildTables with the OEB
// content source into a fresh book folder, the anchors table in its work folder, as the book
// tables stage runs it; every message other than a debug one fails the run. A run's time ends
// with every table closed.
//
// The peer, as a user who wants speed parses the package: one parser context for all files,
// reused; each file read into one reused buffer and parsed from memory with the package
// reader's safe options (no network, recovery, no entity expansion or DTD loading, an entity
// declaration stopping the parse), the documents found through the parsed manifest and spine,
// each tree walked once and freed. Its result is checked: the manifest's items and the spine's
// entries, and over the documents the headings, named anchors, links and pictures.
//
// Where our time goes, from the same runs: the package read and the documents read and decoded
// as the content source does it; the content source's whole walk without a book folder (no
// anchors table); the same walk with the anchors table written. Their differences split ours
// into reading and decoding, scanning, anchor appends and tree/viewdata appends.
//
// Each iteration runs ours, the peer and the three partial runs in an order that turns by one
// every iteration, so that all meet the same load of a shared machine; the ratio is that of the
// sums. After the timed runs ours is checked against the package: the record counts of the tree,
// viewdata and anchors tables, and every record and anchor row.
//
// The web-site compile: the package compiled once, outside the timing, through the book
// compiler's stages (CreateBook with a library of the publishing tool's own, CreateLibraryEntry,
// BuildBookTables, CreateBookAttributes) into a book folder. A run then starts from a fresh site
// folder holding the sample host's site settings ("OnlineBook.ini" with a merging level deep
// enough for a page per article, "OnlineAttributes.txt" and the file it names) and times, as the publishing tool runs them, the web-site compiler's
// ReadSettingsFromIniFile and CreateBook on a scratch data root, then the site writer's pages
// (one per article and picture item, and the root's) and index under the compiler's settings.
// The compiler's destruction (its temporary library and folder) is not timed. Each run is paired
// with a run of the peer, the order alternating. After the timed runs the site is checked: every
// page written, none failed or refused, and the index linking one existing page per article,
// picture item and root.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_engine.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/oeb_site_corpus.h"
#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookContent.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLQTable.h"
#include "LxdOEBBookContent.h"
#include "LxdOEBPackage.h"
#include "LxdOnlineBookCompiler.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "lxu/clean.h"
#include "lxu/markup_text.h"
#include "lxu/parse_utils.h"
#include "lxu/process.h"
#include "lxu/utf8_text.h"
#include "site_writer.h"
#include "storage/LxdFieldNames.h"

namespace fs = std::filesystem;
namespace fld = lxd::fld;

namespace {

using bench::OebRecord;
using bench::OebSitePackage;
using bench::FreshFolder;
using bench::OpenTableOrNull;

const fs::path& Scratch() {
    static const fs::path folder = bench::ScratchFolder("oeb_site_bench");
    return folder;
}

const OebSitePackage& Package() {
    static const OebSitePackage package(Scratch() / "package");
    return package;
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// --- the peer ---

// What the peer found over the package and its documents.
struct PeerCounts {
    std::size_t items = 0, spine = 0, headings = 0, anchors = 0, links = 0, pictures = 0;
};

class Peer {
public:
    Peer() : ctxt_(xmlNewParserCtxt()) {
        if (!ctxt_ || !ctxt_->sax) std::abort();
        ctxt_->sax->entityDecl = OnEntityDecl;
        ctxt_->sax->unparsedEntityDecl = OnUnparsedEntityDecl;
    }
    ~Peer() { xmlFreeParserCtxt(ctxt_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The package and the documents of its spine; empty, or what went wrong.
    std::string Run(const fs::path& folder, PeerCounts& counts) {
        counts = {};
        std::map<std::string, std::string> hrefs; // manifest id -> href
        std::vector<std::string> spine;
        if (!Parse(folder / "book.opf", [&](const xmlNode* element) {
                if (Is(element, "item")) {
                    ++counts.items;
                    hrefs[Attribute(element, "id")] = Attribute(element, "href");
                } else if (Is(element, "itemref")) {
                    ++counts.spine;
                    spine.push_back(Attribute(element, "idref"));
                }
            }))
            return "the package does not parse";
        for (const std::string& idref : spine) {
            const auto href = hrefs.find(idref);
            if (href == hrefs.end()) return "the spine names no item " + idref;
            const bool parsed = Parse(folder / href->second, [&](const xmlNode* element) {
                if (Is(element, "h1") || Is(element, "h2")) {
                    ++counts.headings;
                } else if (Is(element, "a")) {
                    if (xmlHasProp(element, reinterpret_cast<const xmlChar*>("name"))) ++counts.anchors;
                    if (xmlHasProp(element, reinterpret_cast<const xmlChar*>("href"))) ++counts.links;
                } else if (Is(element, "img")) {
                    ++counts.pictures;
                }
            });
            if (!parsed) return href->second + " does not parse";
        }
        return {};
    }

private:
    // The package reader's options: recovery on, reports silenced, the declared encoding ignored
    // (the files are UTF-8), no network; never entity expansion, DTD loading or huge trees.
    static constexpr int kOptions =
        XML_PARSE_NONET | XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;

    static void Refuse(void* ctx) {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        *static_cast<bool*>(ctxt->_private) = true;
        xmlStopParser(ctxt);
    }
    static void OnEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { Refuse(ctx); }
    static void OnUnparsedEntityDecl(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
        Refuse(ctx);
    }

    static bool Is(const xmlNode* element, const char* name) {
        return std::strcmp(reinterpret_cast<const char*>(element->name), name) == 0;
    }
    static std::string Attribute(const xmlNode* element, const char* name) {
        xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    }

    // Reads and parses one file, hands every element to `visit` in document order and frees the
    // tree; false when the file cannot be read or parsed, or declares an entity.
    bool Parse(const fs::path& file, const std::function<void(const xmlNode*)>& visit) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return false;
        buffer_.resize(1 << 16);
        std::size_t size = 0;
        for (std::size_t got; (got = std::fread(buffer_.data() + size, 1, buffer_.size() - size, in)) > 0;) {
            size += got;
            if (size == buffer_.size()) buffer_.resize(2 * size);
        }
        std::fclose(in);
        bool refused = false;
        ctxt_->_private = &refused;
        xmlDocPtr doc = xmlCtxtReadMemory(ctxt_, buffer_.data(), static_cast<int>(size), nullptr, "UTF-8", kOptions);
        if (!doc || refused) {
            xmlFreeDoc(doc);
            return false;
        }
        Visit(xmlDocGetRootElement(doc), visit);
        xmlFreeDoc(doc);
        return true;
    }

    // The element and the elements below it, in document order (these documents are shallow).
    static void Visit(const xmlNode* element, const std::function<void(const xmlNode*)>& visit) {
        if (!element) return;
        visit(element);
        for (const xmlNode* child = element->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) Visit(child, visit);
    }

    xmlParserCtxtPtr ctxt_;
    std::vector<char> buffer_;
};

std::string CheckPeer(const OebSitePackage& package, const PeerCounts& c) {
    const std::size_t documents = OebSitePackage::kDocuments;
    if (c.items != documents + package.Pictures() || c.spine != documents || c.headings != package.Articles() ||
        c.anchors != package.Articles() || c.links != package.Links() || c.pictures != package.Pictures())
        return "the peer found " + std::to_string(c.items) + " items, " + std::to_string(c.spine) + " spine entries, " +
               std::to_string(c.headings) + " headings, " + std::to_string(c.anchors) + " anchors, " +
               std::to_string(c.links) + " links, " + std::to_string(c.pictures) + " pictures";
    return {};
}

// One timed run of the peer; `error` gets what went wrong in it or in its counts, unless it holds
// something already.
double TimedPeer(Peer& peer, const OebSitePackage& package, std::string& error) {
    PeerCounts counts;
    const auto start = Clock::now();
    std::string e = peer.Run(package.Folder(), counts);
    const double seconds = Since(start);
    if (error.empty()) error = e.empty() ? CheckPeer(package, counts) : e;
    return seconds;
}

// --- ours ---

// Counts the messages that are not debug messages, and keeps the first.
struct Messages {
    int errors = 0, first = 0;
    static void Receive(void* context, eLQMessage code, std::wstring*, std::wstring*, std::wstring*, bool debug) {
        auto* messages = static_cast<Messages*>(context);
        if (!debug && messages->errors++ == 0) messages->first = static_cast<int>(code);
    }
};

fs::path WorkFolder(const fs::path& book) { return book / "Temp"; }

std::unique_ptr<LxdBookContent> OebContent(const fs::path& input, const std::wstring& bookFolder) {
    std::unique_ptr<LxdBookContent> content(LxdFactory().CreateBookContent(LXD_BC_INPUT_OEB));
    content->SetInputDir(input.wstring());
    content->SetBookDir(bookFolder);
    return content;
}

// The import into the book folder `book`; empty, or what went wrong.
std::string Import(const fs::path& input, const fs::path& book) {
    {
        LxdViewdataTable viewdata;
        viewdata.Init((book / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        if (!viewdata.CreateTable()) return "the viewdata table is not created";
    }
    std::unique_ptr<LxdBookContent> content = OebContent(input, WorkFolder(book).wstring());
    Messages messages;
    LxdTreeTable tree;
    tree.Init((book / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
    tree.SetMsgCallback(&Messages::Receive, &messages);
    tree.SetBookContent(content.get());
    if (!tree.CreateTable()) return "the tree table is not created";
    if (!tree.BuildTables(input.wstring(), book.wstring())) return "the build answers false";
    if (messages.errors) return "the build sent message " + std::to_string(messages.first);
    return {};
}

// The content source's walk with every value the tree table reads, into no table; the anchors
// table is written when `bookFolder` is given. The number of items.
std::size_t Walk(const fs::path& input, const std::wstring& bookFolder) {
    std::unique_ptr<LxdBookContent> content = OebContent(input, bookFolder);
    if (!content->LoadContent()) std::abort();
    std::size_t items = 0, characters = 0;
    while (content->NextItem()) {
        ++items;
        benchmark::DoNotOptimize(content->GetLevel() + content->GetHtmlLevel() + content->GetID() +
                                 content->GetMOType() + content->GetMediaType() + content->GetFormat() +
                                 content->GetLocation() + content->IsViewdataFileName());
        characters += content->GetName().size() + content->GetCaption().size() + content->GetViewData().size() +
                      content->GetMediaFileName().size();
    }
    benchmark::DoNotOptimize(characters);
    return items;
}

// The package read and the spine's documents read and decoded as the content source reads them:
// the markup decoder, code page 1252 with references, comments removed. The characters read.
std::size_t ReadAndDecode(const OebSitePackage& package) {
    LxdOEBPackage opf;
    std::wstring folder = package.Folder().wstring();
    opf.SetDir(folder);
    if (!opf.ReadFile()) std::abort();
    std::size_t characters = 0;
    for (std::size_t d = 0; d < OebSitePackage::kDocuments; ++d) {
        std::string utf8;
        if (!lxu::ReadMarkupFile((package.Folder() / OebSitePackage::DocumentName(d)).wstring(), utf8)) std::abort();
        std::wstring text = LxuParseUtils::WstringOfTag(LxuParseUtils::TagOfWstring(lxu::Utf8ToWide(utf8)));
        CleanString(text, Get_const_CS_REMOVE_HTML_COMMENTS());
        characters += text.size();
    }
    return characters;
}

// --- the check ---

std::string Bytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

std::string CheckRecord(const OebRecord& r, LxdTable& tree, LxdTable& viewdata) {
    const std::string at = "record " + std::to_string(r.id) + ": ";
    std::uint32_t id = 0, viewId = 0, parent = 0;
    unsigned char moType = 0, htmlLevel = 0, format = 0, location = 0;
    std::wstring name, caption, text;
    tree.GetField(fld::ID, id), tree.GetField(fld::PARENTID, parent), tree.GetField(fld::MOTYPE, moType);
    tree.GetField(fld::HTMLLEVEL, htmlLevel), tree.GetField(fld::NAME, name);
    viewdata.GetField(fld::ID, viewId), viewdata.GetField(fld::FORMAT, format);
    viewdata.GetField(fld::LOCATION, location), viewdata.GetField(fld::CAPTION, caption);
    if (id != r.id || viewId != r.id) return at + "found " + std::to_string(id) + "/" + std::to_string(viewId);
    if (parent != r.parent) return at + "parent " + std::to_string(parent);
    if (name != lxu::Utf8ToWide(r.name)) return at + "name";
    if (location != LXD_LOC_TABLE) return at + "location";
    switch (r.kind) {
    case OebRecord::kRoot:
        if (moType != LXD_MO_MC || format != LXD_MF_HTML) return at + "kinds";
        break;
    case OebRecord::kOverview:
    case OebRecord::kArticle:
        viewdata.GetField(fld::VIEWDATA, text);
        if (moType != (r.kind == OebRecord::kArticle ? LXD_MO_ME : LXD_MO_MB) || format != LXD_MF_HTML ||
            (r.kind == OebRecord::kArticle && htmlLevel != r.htmlLevel))
            return at + "kinds";
        if (text != lxu::Utf8ToWide(r.stored)) return at + "article text";
        break;
    case OebRecord::kPicture:
        if (moType != LXD_MO_AMI || format != LXD_MF_GIF || caption != lxu::Utf8ToWide(r.name)) return at + "kinds";
        if (Bytes(viewdata, fld::VIEWDATA) !=
            OebSitePackage::PictureBytes(static_cast<std::size_t>(r.id - OebSitePackage::PictureId(0))))
            return at + "picture bytes";
        break;
    }
    return {};
}

// The tables of an import against the package: counts, then every record and anchor row.
std::string CheckImport(const OebSitePackage& package, const fs::path& book) {
    auto tree = OpenTableOrNull(book / "tree");
    auto viewdata = OpenTableOrNull(book / "viewdata");
    auto anchors = OpenTableOrNull(WorkFolder(book) / "anchors");
    if (!tree || !viewdata || !anchors) return "the tables do not open";
    const auto records = static_cast<std::int32_t>(package.Records().size());
    const auto rows = static_cast<std::int32_t>(package.Anchors().size());
    if (tree->NumRecs() != records || viewdata->NumRecs() != records || anchors->NumRecs() != rows)
        return "records: tree " + std::to_string(tree->NumRecs()) + ", viewdata " + std::to_string(viewdata->NumRecs()) +
               ", anchors " + std::to_string(anchors->NumRecs()) + "; the package makes " + std::to_string(records) +
               " and " + std::to_string(rows);
    for (std::int32_t n = 1; n <= records; ++n) {
        if (tree->GotoRec(n) != 0 || viewdata->GotoRec(n) != 0) return "record " + std::to_string(n) + " unread";
        if (std::string error = CheckRecord(package.Records()[n - 1], *tree, *viewdata); !error.empty())
            return error;
    }
    for (std::int32_t n = 1; n <= rows; ++n) {
        const bench::OebAnchorRow& row = package.Anchors()[n - 1];
        std::wstring anchor, file, lqName;
        anchors->GotoRec(n);
        anchors->GetField("AnchorName", anchor), anchors->GetField("FileName", file);
        anchors->GetField("LqName", lqName);
        if (anchor != lxu::Utf8ToWide(row.anchor) || file != lxu::Utf8ToWide(row.file) ||
            lqName != lxu::Utf8ToWide(row.lqName))
            return "anchor row " + std::to_string(n);
    }
    return {};
}

std::string Check(const OebSitePackage& package, const fs::path& book) {
    std::string error = CheckImport(package, book);
    CloseAllTablesFromPath(book.wstring());
    return error;
}

// --- the runs ---

void BM_OebPeerParse(benchmark::State& state) {
    const OebSitePackage& package = Package();
    Peer peer;
    PeerCounts counts;
    std::string error;
    for (auto _ : state)
        if (std::string e = peer.Run(package.Folder(), counts); error.empty()) error = e;
    if (error.empty()) error = CheckPeer(package, counts);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(OebSitePackage::kDocuments + 1));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(package.DocumentBytes()));
}
BENCHMARK(BM_OebPeerParse)->Unit(benchmark::kMillisecond);

void BM_OebImport(benchmark::State& state) {
    const OebSitePackage& package = Package();
    const fs::path book = Scratch() / "import", walkBook = Scratch() / "walk";
    Peer peer;
    std::string error, peerError;
    double ours = 0, peerSeconds = 0, decode = 0, walk = 0, walkAnchors = 0;
    const std::size_t items = package.Records().size() - 1; // the walk's items, the root among them
    const auto runOurs = [&] {
        FreshFolder(book);
        const auto start = Clock::now();
        std::string e = Import(package.Folder(), book);
        CloseAllTablesFromPath(book.wstring());
        const double seconds = Since(start);
        if (error.empty()) error = e;
        return seconds;
    };
    const auto runPeer = [&] { return TimedPeer(peer, package, peerError); };
    const auto runDecode = [&] {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ReadAndDecode(package));
        return Since(start);
    };
    const auto runWalk = [&](bool anchors) {
        FreshFolder(walkBook);
        const auto start = Clock::now();
        const std::size_t walked = Walk(package.Folder(), anchors ? WorkFolder(walkBook).wstring() : L"");
        CloseAllTablesFromPath(walkBook.wstring());
        const double seconds = Since(start);
        if (walked != items + 1 && error.empty()) error = "the walk gave " + std::to_string(walked) + " items";
        return seconds;
    };
    // One untimed run of each first, so that none pays for a cold start.
    runOurs(), runPeer(), runDecode(), runWalk(false), runWalk(true);
    int turn = 0;
    for (auto _ : state) {
        double oursRun = 0;
        for (int k = 0; k < 5; ++k) {
            switch ((turn + k) % 5) {
            case 0:
                oursRun = runOurs();
                break;
            case 1:
                peerSeconds += runPeer();
                break;
            case 2:
                decode += runDecode();
                break;
            case 3:
                walk += runWalk(false);
                break;
            default:
                walkAnchors += runWalk(true);
            }
        }
        turn = (turn + 1) % 5;
        ours += oursRun;
        state.SetIterationTime(oursRun);
    }
    if (error.empty()) error = peerError;
    if (error.empty()) error = Check(package, book);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(package.Articles()));
    state.counters["articles"] = static_cast<double>(package.Articles());
    state.counters["peer_ms"] = 1e3 * peerSeconds / runs;
    state.counters["ratio_to_peer"] = ours / peerSeconds;
    state.counters["read_decode_ms"] = 1e3 * decode / runs;
    state.counters["scan_ms"] = 1e3 * (walk - decode) / runs;
    state.counters["anchor_appends_ms"] = 1e3 * (walkAnchors - walk) / runs;
    state.counters["table_appends_ms"] = 1e3 * (ours - walkAnchors) / runs;
}
BENCHMARK(BM_OebImport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// --- the web-site compile ---

// What the publishing tool brings, made once: a library data root of its own with the search
// configuration folder, the online template "Classic" and the package compiled into a book.
struct PublishingTool {
    bench::Library library;
    fs::path templates = {}, book = {};
    std::string error = "";
};

const PublishingTool& Tool() {
    static const PublishingTool tool = [] {
        PublishingTool made{bench::MakeLibrary("oeb_site_bench", "publisher")};
        fs::create_directories(made.library.data() / "QryConfig" / "Verity" / "english");
        made.templates = made.library.root / "templates";
        fs::create_directories(made.templates / "Classic" / "English");
        std::ofstream(made.templates / "Classic" / "English" / "page.htm", std::ios::binary) << "<p>classic</p>";
        // The template's pieces for a picture in an article and on its own page.
        bench::MakePrefsTable(made.templates / "Classic" / "preferences");
        {
            LxdPreferences pieces;
            if (!pieces.Init((made.templates / "Classic" / "preferences").wstring()) ||
                !pieces.SetString(L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova**>") ||
                !pieces.SetString(L"AMI html - 1 media", L"<P>**media**</P><P>**koteret**</P>"))
                made.error = "the template cannot be made";
        }
        made.book = Scratch() / "book";
        fs::create_directories(made.book);
        LxdBookCompiler compiler(LXD_BC_INPUT_OEB);
        const std::wstring input = Package().Folder().wstring();
        compiler.Init(input, made.book.wstring(), LXD_DB_CODEBASE);
        std::wstring root = (made.library.root / "lib").wstring();
        if (!made.error.empty()) return made;
        if (!compiler.CreateBook(root, nullptr, 0xFFFFFFFFul, false, false) || !compiler.CreateLibraryEntry() ||
            !compiler.BuildBookTables(input, false) || !compiler.CreateBookAttributes())
            made.error = "the package does not compile through the book compiler's stages";
        return made;
    }();
    return tool;
}

// A fresh site folder with the sample host's site settings, and a fresh scratch data root. The
// merging level is the outline's depth, so that every article has a page of its own.
void FreshSite(const fs::path& site, const fs::path& scratchRoot) {
    FreshFolder(site);
    FreshFolder(scratchRoot);
    bench::MakePrefsTable(scratchRoot / "Data" / "preferences");
    const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "site";
    for (const char* name : {"OnlineAttributes.txt", "intro.htm"}) fs::copy_file(sample / name, site / name);
    std::ifstream in(sample / "OnlineBook.ini", std::ios::binary);
    std::string ini(std::istreambuf_iterator<char>(in), {});
    const std::size_t level = ini.find("MergeLevel=0");
    if (level == std::string::npos) std::abort();
    ini.replace(level, 12, "MergeLevel=3");
    std::ofstream(site / "OnlineBook.ini", std::ios::binary) << ini;
}

// The web-site compile of the tool's book into `site`, timed up to the site's last file; the
// compiler goes after the timing. `error` gets what went wrong, unless it holds something already.
// `prepared` gets the seconds of ReadSettingsFromIniFile and CreateBook.
double WebSite(const fs::path& site, const fs::path& scratchRoot, site::SiteCounts& counts, double& prepared,
               std::string& error) {
    const PublishingTool& tool = Tool();
    FreshSite(site, scratchRoot);
    auto compiler = std::make_unique<LxdOnlineBookCompiler>();
    compiler->Init(tool.book.wstring(), site.wstring(), tool.templates.wstring(), LXD_DB_CODEBASE);
    const auto start = Clock::now();
    std::wstring root = scratchRoot.wstring();
    std::string why = "the compiler cannot prepare the book";
    bool written = false;
    const bool made = compiler->ReadSettingsFromIniFile() && compiler->CreateBook(root) && compiler->GetBookDO() &&
                      compiler->GetBookDO()->GetBook();
    prepared = Since(start);
    if (made) {
        const site::SiteSettings settings{compiler->GetDisplayMode(), compiler->GetFileExtesion(),
                                          compiler->MediaPagesDir(), compiler->FilePerArticle()};
        written = site::WriteSite(*compiler->GetBookDO()->GetBook(), settings, site, &why, &counts);
    }
    const double seconds = Since(start);
    compiler.reset();
    CloseAllTablesFromPath(scratchRoot.wstring());
    if (!written && error.empty()) error = "the site is not written: " + why.substr(0, why.find('\n'));
    return seconds;
}

// The site against the book: every page written and none refused, and the index linking one
// existing page for every record of the outline, each article's among them.
std::string CheckSite(const OebSitePackage& package, const fs::path& site, const site::SiteCounts& counts) {
    const std::size_t outline = package.Records().size() - 1; // all but the overview
    if (counts.pages != outline || counts.failed != 0 || counts.refused != 0)
        return "pages " + std::to_string(counts.pages) + ", failed " + std::to_string(counts.failed) + ", refused " +
               std::to_string(counts.refused) + "; the outline has " + std::to_string(outline);
    std::ifstream in(site / "index.html", std::ios::binary);
    const std::string index(std::istreambuf_iterator<char>(in), {});
    std::set<std::string> pages;
    for (std::size_t at = index.find("href=\""); at != std::string::npos; at = index.find("href=\"", at)) {
        at += 6;
        const std::string href = index.substr(at, index.find('"', at) - at);
        if (!fs::is_regular_file(site / href)) return "the index links " + href + ", which is not there";
        pages.insert(fs::path(href).filename().string());
    }
    if (pages.size() != outline) return "the index links " + std::to_string(pages.size()) + " pages";
    for (const OebRecord& r : package.Records())
        if (r.kind == OebRecord::kArticle && !pages.count(std::to_string(r.id) + ".html"))
            return "no page of article " + std::to_string(r.id);
    return {};
}

void BM_OebWebSite(benchmark::State& state) {
    const OebSitePackage& package = Package();
    const PublishingTool& tool = Tool();
    if (!tool.error.empty()) return state.SkipWithError(tool.error.c_str());
    const fs::path site = Scratch() / "site", scratchRoot = Scratch() / "scratch";
    Peer peer;
    site::SiteCounts counts;
    std::string error, peerError;
    double ours = 0, peerSeconds = 0, prepared = 0, preparedRun = 0;
    const auto runPeer = [&] { return TimedPeer(peer, package, peerError); };
    // One untimed run of each first, so that neither pays for a cold start.
    WebSite(site, scratchRoot, counts, preparedRun, error), runPeer();
    bool oursFirst = false;
    for (auto _ : state) {
        double oursRun = 0;
        if (oursFirst) {
            oursRun = WebSite(site, scratchRoot, counts, preparedRun, error);
            peerSeconds += runPeer();
        } else {
            peerSeconds += runPeer();
            oursRun = WebSite(site, scratchRoot, counts, preparedRun, error);
        }
        oursFirst = !oursFirst;
        ours += oursRun;
        prepared += preparedRun;
        state.SetIterationTime(oursRun);
    }
    if (error.empty()) error = peerError;
    if (error.empty()) error = CheckSite(package, site, counts);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(counts.pages));
    state.counters["pages"] = static_cast<double>(counts.pages);
    state.counters["pages_per_s"] = static_cast<double>(counts.pages) * runs / ours;
    state.counters["peer_ms"] = 1e3 * peerSeconds / runs;
    state.counters["ratio_to_peer"] = ours / peerSeconds;
    state.counters["prepare_ms"] = 1e3 * prepared / runs;
    state.counters["write_ms"] = 1e3 * (ours - prepared) / runs;
}
BENCHMARK(BM_OebWebSite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
