// Compiling a native book input into its tree and viewdata tables (1,000 and 10,000 made-up
// articles, compile_corpus.h) against the table work that no compiler can avoid.
//
// Ours: the viewdata table's CreateTable, then the native tree table's CreateTable and
// BuildTables over the input folder; every message other than a debug one fails the run.
//
// The floor, in the same run: the same "Tree.txt" lines and master HTML lines read with the
// table layer's line reader, the same field values (the table layer's vocabularies and number
// readers), the same tree and viewdata records appended through the table layer to tables made by
// the same CreateTable and opened as the build opens them, the large pictures copied
// into the same data folder and the outline's child counts written back into the parent records.
// It checks nothing (no duplicate ids, no missing files) and knows which content is which.
//
// The book compiler's stages, as a publishing tool runs them: a compiler on the input and a fresh
// output folder, given a library of its own over the tool's data root by CreateBook.
//   - The book tables stage: CreateBook untimed (a tool makes the book once before its stages),
//     then BuildBookTables timed (which also rebuilds both indexes, looks for unused input files
//     and for an anchors table of the work folder).
//   - The stages in a row, all timed: CreateBook, LoadBookFonts, CreateLibraryEntry,
//     BuildBookTables, CreateBookAttributes. The compiler's destruction (its library and the
//     work folder) is not timed.
// Their floor is the one above with both indexes rebuilt at its end by the table classes, as the
// stage rebuilds them. Only the stages' own start and end messages may come.
//
// Both sides end with their tables closed; a run's time is wall-clock time (the table layer
// commits every append to disk). Each run of ours is paired with a run of the floor, and the
// ratio of ours to the floor comes from those pairs. After the timed runs each side's tables are
// checked: the record counts, and twenty records drawn at random (with the first of each kind of
// second content) equal to the input in outline fields, kinds, name, article text, second
// content and copied file; after the stages in a row also the fonts, the library entry and the
// attributes.
//
// The search-data stages of a compiled book against raw Xapian indexing of the same documents:
// see "the search data" below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_engine.h"
#include "bench/bench_tables.h"
#include "bench/bench_library.h"
#include "bench/compile_corpus.h"
#include "bench/raw_indexer.h"
#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdCompress.h"
#include "LxdFactory.h"
#include "LxdLQTable.h"
#include "LxdPreferences.h"
#include "LxdQryControlVerity.h"
#include "LxdTable.h"
#include "LxdTemplateCompiler.h"
#include "LxdTextFiles.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/process.h"
#include "search/LxdSearchDocument.h"
#include "storage/LxdFieldNames.h"

#if __has_include("LxdLqTreeTable.h") && __has_include("LxdLQBookContent.h")
#include "LxdLQBookContent.h"
#include "LxdLqTreeTable.h"
#define LXD_BENCH_HAS_NATIVE_READER 1
#endif

namespace fs = std::filesystem;
namespace fld = lxd::fld;

namespace {

using bench::CompileBook;
using bench::CompileRecord;
using bench::FolderFiles;
using bench::FreshFolder;
using bench::OpenTableOrNull;

constexpr std::size_t kChecked = 20;
constexpr std::uint32_t kTableBytes = 200000; // larger files go into a data folder
constexpr unsigned kFilesPerFolder = 256;

const fs::path& Scratch() {
    static const fs::path folder = bench::ScratchFolder("compile_bench");
    return folder;
}

// The input of `count` articles, written once.
const CompileBook& Book(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<CompileBook>> books;
    auto& book = books[count];
    if (!book) book = std::make_unique<CompileBook>(count, Scratch() / ("input" + std::to_string(count)));
    return *book;
}

std::wstring Wide(const std::string& text) {
    std::wstring wide;
    PCharToWstring(wide, text.data(), text.size());
    return wide;
}

std::wstring Sep(const fs::path& folder) {
    return folder.wstring() + L"/";
}

bool CreateViewdata(const fs::path& output) {
    LxdViewdataTable viewdata;
    viewdata.Init((output / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
    return viewdata.CreateTable();
}

// --- the floor ---

// The table layer's code <-> word vocabularies, as every table class reads them.
class Vocabulary : public LxdLQTable {
public:
    bool CreateTable() override { return false; }
    using LxdLQTable::GetMediaFormatExtension;
    using LxdLQTable::TranslateLanguage;
    using LxdLQTable::TranslateMediaFormat;
    using LxdLQTable::TranslateMediaType;
    using LxdLQTable::TranslateMOType;
};

// The tree table made by its class and then closed, so that the floor appends to a table of the
// same fields, memos and tags.
bool CreateTree(const fs::path& output) {
    LxdTreeTable tree;
    tree.Init((output / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
    return tree.CreateTable();
}

// The master HTML files of "FileList.txt" read line by line: the text of an article runs from
// its marker line to the next one.
class MasterLines {
public:
    explicit MasterLines(const fs::path& input) : folder_(input) {
        LxdInputFile list;
        if (!list.Open((input / "FileList.txt").wstring())) std::abort();
        for (std::wstring name; list.NextLine();)
            list.GetLine(name), names_.push_back(name);
    }

    std::wstring Next() {
        if (!open_) {
            if (next_ >= names_.size() || !file_.Open(Sep(folder_) + names_[next_++]) || !file_.NextLine())
                std::abort();
            open_ = true;
        }
        std::wstring text, line;
        for (;;) { // the current line is the article's marker
            if (!file_.NextLine()) {
                open_ = false;
                return text;
            }
            file_.GetLine(line);
            if (line.starts_with(L"<!Article=")) return text;
            text += line;
            text += L"\r\n";
        }
    }

private:
    fs::path folder_;
    std::vector<std::wstring> names_;
    std::size_t next_ = 0;
    LxdInputFile file_;
    bool open_ = false;
};

// The outline on the fly: per level the record number and id of the open parent and its count
// of children so far; a parent's count is written back when its last child was passed.
class Outline {
public:
    explicit Outline(LxdTable& tree) : tree_(tree) {}

    // The parent id and child number of a record at `level`, which is record `record`.
    std::pair<std::uint32_t, std::uint32_t> Place(std::uint16_t level, std::uint32_t id,
                                                  std::int32_t record) {
        if (level > depth_) {
            counts_[level] = 1;
        } else {
            ++counts_[level];
            for (; depth_ > level; --depth_)
                Close(depth_);
        }
        depth_ = level;
        parents_[level + 1] = {id, record};
        return {parents_[level].id, counts_[level]};
    }

    void Finish() {
        for (; depth_ > 0; --depth_)
            Close(depth_);
    }

private:
    struct Parent {
        std::uint32_t id = 0;
        std::int32_t record = 0;
    };

    void Close(std::uint16_t level) {
        if (tree_.GotoRec(parents_[level].record) != 0 ||
            tree_.SetField(fld::NUMCHILD, counts_[level]) != 0 || tree_.WriteRec() != 0)
            std::abort();
    }

    LxdTable& tree_;
    Parent parents_[258];
    std::uint32_t counts_[258] = {};
    std::uint16_t depth_ = 0;
};

// "%08X" of the id, and "." and the format's extension when it has one.
std::wstring MediaFileName(Vocabulary& words, std::uint32_t id, unsigned char format) {
    const std::wstring extension = words.GetMediaFormatExtension(format);
    return Wide(CompileBook::Hex(id)) + (extension.empty() ? L"" : L"." + extension);
}

// Both tables' index files made afresh from their records by the table classes, as the book
// tables stage does after its build.
void RebuildIndexes(const fs::path& output) {
    LxdTreeTable tree;
    tree.Init((output / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
    if (!tree.ReBuildIndexFile(false)) std::abort();
    LxdViewdataTable viewdata;
    viewdata.Init((output / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
    if (!viewdata.ReBuildIndexFile(false)) std::abort();
}

void Floor(const fs::path& input, const fs::path& output, bool rebuildIndexes = false) {
    if (!CreateViewdata(output) || !CreateTree(output)) std::abort();
    std::unique_ptr<LxdTable> tree = OpenTableOrNull(output / "tree");
    std::unique_ptr<LxdTable> viewdata = OpenTableOrNull(output / "viewdata");
    if (!tree || !viewdata) std::abort();

    Vocabulary words;
    LxdInputFile lines;
    if (!lines.Open((input / "Tree.txt").wstring())) std::abort();
    MasterLines masters(input);
    Outline outline(*tree);
    const std::wstring inputFolder = Sep(input), outputFolder = Sep(output);
    std::wstring folderName;
    unsigned filesInFolder = kFilesPerFolder, folders = 0;
    std::wstring f[16], name;
    for (std::int32_t record = 1; lines.NextLine(); ++record) {
        for (std::wstring& field : f)
            lines.GetField(field);
        lines.GetRestOfLine(name);
        const std::uint16_t level = WstrToWORD(f[0]);
        const std::uint32_t id = WstrToDWORD(f[1]);
        const auto [parent, childNumber] = outline.Place(level, id, record);

        if (tree->StartAppend() || tree->Blank() || viewdata->StartAppend() || viewdata->Blank())
            std::abort();
        tree->SetField(fld::ID, id);
        tree->SetField(fld::PARENTID, parent);
        tree->SetField(fld::CHILDNUM, childNumber);
        tree->SetField(fld::NUMCHILD, std::uint32_t{0});
        tree->SetField(fld::MOTYPE, static_cast<unsigned char>(words.TranslateMOType(f[2])));
        tree->SetField(fld::MEDIATYP, words.TranslateMediaType(f[3]));
        tree->SetField(fld::DOTYPE, static_cast<unsigned char>(4));
        tree->SetField(fld::PARAGRPHNO, WstrToBYTE(f[12]));
        tree->SetField(fld::HTMLLEVEL, WstrToBYTE(f[13]));
        tree->SetField(fld::LANG, static_cast<unsigned char>(words.TranslateLanguage(f[14])));
        tree->SetField(fld::VERSION, WstrToWORD(f[15]));
        tree->SetField(fld::MEDIADBID, std::uint32_t{0});
        tree->SetField(fld::DUPLICAT, static_cast<unsigned char>(1));
        tree->SetField(fld::NAME, name);

        viewdata->SetField(fld::ID, id);
        viewdata->SetField(fld::CAPTION, std::wstring());
        std::wstring text;
        if (f[6] == L"MasterHTML")
            text = masters.Next();
        else
            ReadFileIntoString(inputFolder + f[6], text);
        viewdata->SetField(fld::LOCATION, static_cast<unsigned char>(LXD_LOC_TABLE));
        viewdata->SetField(fld::FORMAT, words.TranslateMediaFormat(f[5]));
        viewdata->SetField(fld::VIEWDATA, text);
        if (f[7] == L"book") {
            const unsigned char format = words.TranslateMediaFormat(f[8]);
            const std::wstring source = inputFolder + f[9];
            if (GetSizeOfFile(source) > kTableBytes) {
                if (filesInFolder == kFilesPerFolder) {
                    wchar_t number[5];
                    std::swprintf(number, 5, L"%04X", ++folders);
                    folderName = L"data" + std::wstring(number);
                    CreateDir(outputFolder + folderName);
                    folderName += L"/";
                    filesInFolder = 0;
                }
                const std::wstring relative = folderName + MediaFileName(words, id, format);
                if (!CopyOneFile(source, outputFolder + relative, true)) std::abort();
                ++filesInFolder;
                viewdata->SetField(fld::LOCATION2, static_cast<unsigned char>(LXD_LOC_FILE));
                viewdata->SetField(fld::VIEWDATA2, relative);
            } else {
                viewdata->SetField(fld::LOCATION2, static_cast<unsigned char>(LXD_LOC_TABLE));
                viewdata->SetFieldFromFile(fld::VIEWDATA2, source);
            }
            viewdata->SetField(fld::FORMAT2, format);
        } else {
            viewdata->SetField(fld::LOCATION2, static_cast<unsigned char>(LXD_LOC_UNDEF));
        }
        if (tree->Append() || viewdata->Append()) std::abort();
    }
    outline.Finish();
    if (!rebuildIndexes) return;
    tree.reset(), viewdata.reset();
    RebuildIndexes(output);
}

// --- ours ---

// Counts the messages that are neither debug messages nor among the expected ones, and keeps
// the first of them.
struct Messages {
    std::vector<int> expected;
    int errors = 0;
    int first = 0;
    static void Receive(void* context, eLQMessage code, std::wstring*, std::wstring*, std::wstring*,
                        bool debug) {
        auto* messages = static_cast<Messages*>(context);
        if (debug || std::ranges::find(messages->expected, static_cast<int>(code)) != messages->expected.end())
            return;
        if (messages->errors++ == 0) messages->first = static_cast<int>(code);
    }
    std::string Error() const { return errors ? "message " + std::to_string(first) + " came" : std::string(); }
};

#ifdef LXD_BENCH_HAS_NATIVE_READER

// The build as the book compiler runs it; empty, or what went wrong.
std::string Ours(const fs::path& input, const fs::path& output) {
    if (!CreateViewdata(output)) return "the viewdata table is not created";
    LxdLQBookContent content;
    content.SetInputDir(input.wstring());
    content.SetBookDir(output.wstring());
    Messages messages;
    LxdLqTreeTable tree;
    tree.Init((output / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
    tree.SetMsgCallback(&Messages::Receive, &messages);
    tree.SetBookContent(&content);
    if (!tree.CreateTable()) return "the tree table is not created";
    if (!tree.BuildTables(input.wstring(), output.wstring())) return "the build answers false";
    if (messages.errors) return "the build sent message " + std::to_string(messages.first);
    return {};
}
#endif

// --- the book compiler's stages ---

constexpr unsigned long kNoBookId = 0xFFFFFFFFul;

// The start and end messages of the book tables stage, and of the stages in a row with 45, an
// attribute the made-up book leaves empty (a Dewey number, say).
const std::vector<int> kTablesStageMessages = {16, 148};
const std::vector<int> kStagesMessages = {149, 12, 145, 16, 148, 143, 144, 45};

// What a publishing tool brings, made once: a library data root of its own (settings, registry,
// key and lock folder, "library", "preferences" and the search configuration folder), the fonts
// folder and the compiler INI that names it.
struct PublishingTool {
    bench::Library library;
    fs::path Root() const { return library.root / "lib"; }
};

const PublishingTool& Tool() {
    static const PublishingTool tool = [] {
        PublishingTool made{bench::MakeLibrary("compile_bench", "publisher")};
        fs::create_directories(made.library.data() / "QryConfig" / "Verity" / "english");
        const fs::path fonts = made.library.root / "fonts", ini = made.library.root / "compiler.ini";
        CompileBook::WriteFonts(fonts);
        std::ofstream(ini, std::ios::binary) << "[Directories]\r\nFonts=" << fonts.string() << "\r\n";
        setenv("LXD_COMPILER_INI", ini.c_str(), 1);
        return made;
    }();
    return tool;
}

// A compiler on the book's input and `output`, reporting to `host`.
std::unique_ptr<LxdBookCompiler> Compiler(const CompileBook& book, const fs::path& output, Messages& host) {
    auto compiler = std::make_unique<LxdBookCompiler>();
    compiler->Init(book.Folder().wstring(), output.wstring(), LXD_DB_CODEBASE);
    compiler->SetMsgCallback(&Messages::Receive, &host);
    return compiler;
}

bool CreateBook(LxdBookCompiler& compiler) {
    std::wstring root = Tool().Root().wstring();
    return compiler.CreateBook(root, nullptr, kNoBookId, false, false);
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The book tables stage into a fresh `output`, timed from its call up to the tables being
// closed; `error` gets what went wrong, unless it holds something already.
double BookTablesStage(const CompileBook& book, const fs::path& output, std::string& error) {
    FreshFolder(output);
    Messages host{kTablesStageMessages};
    auto compiler = Compiler(book, output, host);
    if (!CreateBook(*compiler) && error.empty()) error = "CreateBook answers false";
    const auto start = Clock::now();
    const bool built = compiler->BuildBookTables(book.Folder().wstring(), false);
    CloseAllTablesFromPath(output.wstring());
    const double seconds = Since(start);
    if (!built && error.empty()) error = "BuildBookTables answers false";
    if (error.empty()) error = host.Error();
    compiler.reset();
    CloseAllTablesFromPath(output.wstring());
    return seconds;
}

// The seconds of each of the stages in a row, summed over runs.
struct StageSeconds {
    static constexpr const char* kNames[] = {"create", "fonts", "entry", "tables", "attributes"};
    double each[5] = {};
    double Total() const {
        double total = 0;
        for (double s : each)
            total += s;
        return total;
    }
};

// The stages in a row into a fresh `output`, each timed; the tables are closed in the last one.
void Stages(const CompileBook& book, const fs::path& output, StageSeconds& seconds, std::string& error) {
    FreshFolder(output);
    Messages host{kStagesMessages};
    auto compiler = Compiler(book, output, host);
    const auto stage = [&](int k, const char* name, auto run) {
        const auto start = Clock::now();
        const bool ok = run();
        if (k == 4) CloseAllTablesFromPath(output.wstring());
        seconds.each[k] += Since(start);
        if (!ok && error.empty()) error = std::string(name) + " answers false";
    };
    stage(0, "CreateBook", [&] { return CreateBook(*compiler); });
    stage(1, "LoadBookFonts", [&] { return compiler->LoadBookFonts(L""); });
    stage(2, "CreateLibraryEntry", [&] { return compiler->CreateLibraryEntry(); });
    stage(3, "BuildBookTables", [&] { return compiler->BuildBookTables(book.Folder().wstring(), false); });
    stage(4, "CreateBookAttributes", [&] { return compiler->CreateBookAttributes(); });
    if (error.empty()) error = host.Error();
    compiler.reset();
    CloseAllTablesFromPath(output.wstring());
}

// --- the check ---

// Twenty records drawn at random, and the first with a picture and the first with a large one.
std::vector<CompileRecord> Sample(const CompileBook& book) {
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> pick(0, book.Size() - 1);
    std::vector<CompileRecord> sample;
    for (std::size_t k = 0; k < kChecked; ++k)
        sample.push_back(book.Records()[pick(random)]);
    for (const auto media : {CompileRecord::kGif, CompileRecord::kLarge})
        for (const CompileRecord& r : book.Records())
            if (r.media == media) {
                sample.push_back(r);
                break;
            }
    return sample;
}

std::string CheckTables(const CompileBook& book, const fs::path& output) {
    auto tree = OpenTableOrNull(output / "tree");
    auto viewdata = OpenTableOrNull(output / "viewdata");
    if (!tree || !viewdata) return "the tables do not open";
    const auto n = static_cast<std::int32_t>(book.Size());
    if (tree->NumRecs() != n || viewdata->NumRecs() != n)
        return "records: tree " + std::to_string(tree->NumRecs()) + ", viewdata " +
               std::to_string(viewdata->NumRecs()) + ", lines " + std::to_string(n);
    Vocabulary words;
    for (const CompileRecord& r : Sample(book)) {
        const std::string at = "record " + std::to_string(r.id) + ": ";
        std::uint32_t parent = 0, childNumber = 0, children = 0;
        unsigned char moType = 0, doType = 0, duplicate = 0, language = 0, location = 0, format = 0;
        std::wstring name, text;
        if (tree->Find(r.id, lxd::tag::ID, true) != 0 || viewdata->Find(r.id, lxd::tag::ID, true) != 0)
            return at + "not found";
        tree->GetField(fld::PARENTID, parent), tree->GetField(fld::CHILDNUM, childNumber);
        tree->GetField(fld::NUMCHILD, children), tree->GetField(fld::NAME, name);
        tree->GetField(fld::MOTYPE, moType), tree->GetField(fld::DOTYPE, doType);
        tree->GetField(fld::DUPLICAT, duplicate), tree->GetField(fld::LANG, language);
        if (parent != r.parent || childNumber != r.childNumber || children != r.children)
            return at + "outline " + std::to_string(parent) + "/" + std::to_string(childNumber) + "/" +
                   std::to_string(children);
        if (name != Wide(r.name) || moType != LXD_MO_MC || doType != 4 || duplicate != 1 || language != 1)
            return at + "name or kinds";
        viewdata->GetField(fld::VIEWDATA, text), viewdata->GetField(fld::LOCATION, location);
        viewdata->GetField(fld::FORMAT, format);
        if (text != Wide(r.text) || location != LXD_LOC_TABLE || format != LXD_MF_HTML) return at + "article";
        location = 0xFF, format = 0;
        viewdata->GetField(fld::LOCATION2, location), viewdata->GetField(fld::FORMAT2, format);
        const std::string bytes = book.MediaBytes(r);
        if (r.media == CompileRecord::kNoMedia && location != LXD_LOC_UNDEF) return at + "a second content";
        if (r.media == CompileRecord::kGif) {
            std::string stored(viewdata->GetFieldLength(fld::VIEWDATA2), '\0');
            stored.resize(
                viewdata->GetField(fld::VIEWDATA2, stored.data(), static_cast<std::uint32_t>(stored.size())));
            if (location != LXD_LOC_TABLE || format != LXD_MF_GIF || stored != bytes) return at + "picture";
        }
        if (r.media == CompileRecord::kLarge) {
            std::wstring relative;
            viewdata->GetField(fld::VIEWDATA2, relative);
            std::string copied;
            ReadFileIntoString(Sep(output) + relative, copied);
            if (location != LXD_LOC_FILE || format != LXD_MF_JPG ||
                relative != L"data0001/" + MediaFileName(words, r.id, LXD_MF_JPG) || copied != bytes)
                return at + "large picture";
        }
    }
    return {};
}

// The record counts and the sample of records, against the input; empty when equal.
std::string Check(const CompileBook& book, const fs::path& output) {
    std::string error = CheckTables(book, output);
    CloseAllTablesFromPath(output.wstring());
    return error;
}

// What the stages around the book tables leave: both fonts for both readers, the library entry
// of the book's template and ISBN, and the attributes with the side files' values and the
// compiler's version. Empty when all are there.
std::string CheckStages(const fs::path& output) {
    for (const std::string name : CompileBook::kFonts) {
        const fs::path mac = output / "MAC FONTS" / (name.substr(0, name.find('.')) + ".suit");
        for (const fs::path& font : {output / "Fonts" / name, mac})
            if (!fs::exists(font) || fs::file_size(font) != CompileBook::kFontBytes)
                return "font " + font.string() + " not copied";
    }
    {
        auto entry = OpenTableOrNull(output / "libentry");
        if (!entry) return "the library entry does not open";
        std::wstring isbn, templateName;
        if (entry->NumRecs() != 1 || entry->GotoFirstRec(nullptr) != 0) return "the library entry has no one record";
        entry->GetField(fld::ISBN, isbn), entry->GetField(fld::TEMPNAME, templateName);
        if (isbn != Wide(CompileBook::kIsbn) || templateName != Wide(CompileBook::kTemplate))
            return "the library entry's ISBN or template";
    }
    LxdPreferences attributes;
    std::wstring author, version;
    if (!attributes.Init((output / "attributes").wstring())) return "the attributes do not open";
    if (!attributes.GetString(L"Author", author) || author != L"The Benchmark Author" ||
        !attributes.GetString(L"BookCompiler Version", version) || version.empty())
        return "the attributes' author or version";
    return {};
}

// The stages in a row: their tables, then what the other stages leave.
std::string CheckAllStages(const CompileBook& book, const fs::path& output) {
    std::string error = CheckTables(book, output);
    if (error.empty()) error = CheckStages(output);
    CloseAllTablesFromPath(output.wstring());
    return error;
}

// --- the runs ---

// One run into a fresh output folder, timed up to its tables being closed.
template <class Run> double Seconds(const fs::path& output, Run run) {
    FreshFolder(output);
    const auto start = std::chrono::steady_clock::now();
    run();
    CloseAllTablesFromPath(output.wstring());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["articles"] = static_cast<double>(state.range(0));
}

fs::path Output(const char* side, const CompileBook& book) {
    return Scratch() / (side + std::to_string(book.Size()));
}

void BM_CompileFloor(benchmark::State& state) {
    const CompileBook& book = Book(static_cast<std::size_t>(state.range(0)));
    const fs::path output = Output("floor", book);
    for (auto _ : state)
        state.SetIterationTime(Seconds(output, [&] { Floor(book.Folder(), output); }));
    Count(state);
    if (const std::string error = Check(book, output); !error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_CompileFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// Each run of ours is paired with a run of the floor just before or after it (the order
// alternates), so that both meet the same load of a shared machine; the ratio is that of the
// sums over the pairs.
void BM_CompileOurs(benchmark::State& state) {
#ifdef LXD_BENCH_HAS_NATIVE_READER
    const CompileBook& book = Book(static_cast<std::size_t>(state.range(0)));
    const fs::path output = Output("ours", book), floorOutput = Output("floor", book);
    std::string error;
    double ours = 0, floor = 0;
    bool oursFirst = false;
    // One untimed run of each first, so that neither side pays for a cold start.
    Seconds(floorOutput, [&] { Floor(book.Folder(), floorOutput); });
    Seconds(output, [&] { error = Ours(book.Folder(), output); });
    for (auto _ : state) {
        double oursRun = 0;
        const auto runOurs = [&] {
            oursRun = Seconds(output, [&] {
                if (error.empty()) error = Ours(book.Folder(), output);
            });
        };
        const auto runFloor = [&] {
            floor += Seconds(floorOutput, [&] { Floor(book.Folder(), floorOutput); });
        };
        if (oursFirst)
            runOurs(), runFloor();
        else
            runFloor(), runOurs();
        oursFirst = !oursFirst;
        ours += oursRun;
        state.SetIterationTime(oursRun);
    }
    Count(state);
    if (error.empty()) error = Check(book, output);
    if (error.empty()) error = Check(book, floorOutput);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1e3 * floor / runs;
    state.counters["floor_articles_per_s"] = static_cast<double>(state.range(0)) * runs / floor;
    state.counters["ratio_to_floor"] = ours / floor;
#else
    state.SkipWithError("the native tree reader is not built yet");
#endif
}
BENCHMARK(BM_CompileOurs)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The book tables stage (the benchmark's time), the stages in a row and the floor with both
// indexes rebuilt, each once per iteration in an order that turns by one every iteration, so
// that all three meet the same load of a shared machine. The counters give the stages in a row
// and the floor in articles per second, each stage's share, and the ratios of the sums.
void BM_BookTablesStage(benchmark::State& state) {
    const CompileBook& book = Book(static_cast<std::size_t>(state.range(0)));
    Tool();
    const fs::path output = Output("stage", book), stagesOutput = Output("stages", book),
                   floorOutput = Output("stagefloor", book);
    std::string error;
    double stage = 0, floor = 0;
    StageSeconds stages, warm;
    const auto runFloor = [&] { return Seconds(floorOutput, [&] { Floor(book.Folder(), floorOutput, true); }); };
    // One untimed run of each first, so that none pays for a cold start.
    runFloor(), BookTablesStage(book, output, error), Stages(book, stagesOutput, warm, error);
    int turn = 0;
    for (auto _ : state) {
        double stageRun = 0;
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
            case 0:
                stageRun = BookTablesStage(book, output, error);
                break;
            case 1:
                Stages(book, stagesOutput, stages, error);
                break;
            default:
                floor += runFloor();
            }
        }
        turn = (turn + 1) % 3;
        stage += stageRun;
        state.SetIterationTime(stageRun);
    }
    Count(state);
    if (error.empty()) error = Check(book, output);
    if (error.empty()) error = CheckAllStages(book, stagesOutput);
    if (error.empty()) error = Check(book, floorOutput);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations()), articles = static_cast<double>(state.range(0));
    state.counters["us_per_article"] = 1e6 * stage / runs / articles;
    state.counters["stages_ms"] = 1e3 * stages.Total() / runs;
    state.counters["stages_articles_per_s"] = articles * runs / stages.Total();
    for (int k = 0; k < 5; ++k)
        state.counters[std::string("stages_ms_") + StageSeconds::kNames[k]] = 1e3 * stages.each[k] / runs;
    state.counters["floor_ms"] = 1e3 * floor / runs;
    state.counters["floor_articles_per_s"] = articles * runs / floor;
    state.counters["ratio_to_floor"] = stage / floor;
    state.counters["stages_ratio_to_floor"] = stages.Total() / floor;
}
BENCHMARK(BM_BookTablesStage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();


// --- the search data ---

// The search-data stages on a compiled book, each timed: CreateQueryIndex, CreateQryResultTable,
// IndexMedia and FillSortName, in the order a publishing tool runs them (the media index reads the
// collection and the "MEDIA" result table). The book is compiled before each run by CreateBook,
// CreateLibraryEntry and BuildBookTables, untimed.
//
// The peer, in the same run: raw Xapian indexing of the same documents, one commit. Its documents
// are the ones the engine reads through the book's document gateway (key, TITLE, MEDIA and TEXT
// of every article), their terms and positions worked out beforehand with the engine's word
// reader and term maker and the style zones of the collection the stage made; only adding them
// and the commit are timed. Both sides sync their files at the commit.
//
// Checked after the timed runs: the collection holds one document per article of the book and as
// many postings as the peer's database; the "MEDIA" result table has the one row of the articles'
// media type, which the media index leaves empty (no article is a gallery item), and the
// "KEYWORD" one none (the made-up book has no keywords); the sampled records' sort names are
// their cleaned names.

// The creation stages' start and end messages, then the search-data stages'.
const std::vector<int> kSearchMessages = {12, 145, 16, 148, 17, 151, 18, 152, 46, 153, 54, 154};
constexpr const char* kQueryTypes = "Words|KEYWORD|1\nSubjects|SUBJECT|2\nMedia|MEDIA|4\nTitles|TITLE|5\n"
                                    "Text|TEXT|6\n";

// The template's list of query types, made once by the template compiler as the library's
// template data holds it.
void QueryTypes() {
    static const bool made = [] {
        const fs::path source = Scratch() / "template_source";
        const fs::path target = Tool().library.data() / "Template" / CompileBook::kTemplate / "English";
        fs::create_directories(source), fs::create_directories(target);
        std::ofstream(source / "query.txt", std::ios::binary) << kQueryTypes;
        LxdTemplateCompiler templates;
        templates.Init(source.wstring(), target.wstring(), LXD_DB_CODEBASE);
        const bool built = templates.BuildQueryListTable();
        CloseAllTablesFromPath(target.wstring());
        return built;
    }();
    if (!made) std::abort();
}

// The seconds of each search-data stage, summed over runs.
struct SearchSeconds {
    static constexpr const char* kNames[] = {"query_index", "result_tables", "media_index", "sort_names"};
    double each[4] = {};
    double Total() const { return each[0] + each[1] + each[2] + each[3]; }
};

// A compiler whose book the creation stages have made in a fresh `output`, untimed.
std::unique_ptr<LxdBookCompiler> CompiledBook(const CompileBook& book, const fs::path& output, Messages& host,
                                              std::string& error) {
    FreshFolder(output);
    auto compiler = Compiler(book, output, host);
    if (!CreateBook(*compiler) || !compiler->CreateLibraryEntry() ||
        !compiler->BuildBookTables(book.Folder().wstring(), false)) {
        if (error.empty()) error = "the creation stages answer false";
    }
    CloseAllTablesFromPath(output.wstring());
    return compiler;
}

// The four stages on `compiler`'s book, each timed; the tables are closed within the last one.
void SearchStages(LxdBookCompiler& compiler, const fs::path& output, SearchSeconds& seconds, std::string& error) {
    const auto stage = [&](int k, const char* name, auto run) {
        const auto start = Clock::now();
        const bool ok = run();
        if (k == 3) CloseAllTablesFromPath(output.wstring());
        seconds.each[k] += Since(start);
        if (!ok && error.empty()) error = std::string(name) + " answers false";
    };
    stage(0, "CreateQueryIndex", [&] { return compiler.CreateQueryIndex(); });
    stage(1, "CreateQryResultTable", [&] { return compiler.CreateQryResultTable(); });
    stage(2, "IndexMedia", [&] { return compiler.IndexMedia(); });
    stage(3, "FillSortName", [&] { return compiler.FillSortName(); });
}

// The book's collection folder (the stage's query folder) and its database.
fs::path QueryFolder(LxdBookCompiler& compiler) {
    return fs::path(compiler.GetBook()->GetQryPath(LXD_DRIVE_HARD_DISK, true));
}

std::string Narrow(const std::wstring& text) { return WstringToPChar(text); }

// A field of a document as the document gateway hands it to the engine.
std::string GatewayField(LxdSearchDocument& document, const char* field) {
    std::string text(document.GetFieldLength(field), '\0');
    text.resize(document.ReadField(field, text.data(), static_cast<std::uint32_t>(text.size()), 0));
    return text;
}

// The peer's documents: every article of the compiled book as the gateway serves it, its terms
// and positions made with the collection's style zones.
std::vector<bench::RawDocument> PeerDocuments(const CompileBook& book, LxdBookCompiler& compiler) {
    const fs::path style = QueryFolder(compiler) / "Style" / "Style.zon";
    if (!fs::exists(style)) std::abort();
    const std::set<std::string> zones = lxft::ReadStyleZones(style.string());
    static const lxft::TermMaker terms("english", (Scratch() / "no_thesaurus.txt").string());
    std::vector<bench::RawDocument> documents;
    for (const CompileRecord& r : book.Records()) {
        LxdSearchDocument document(compiler.GetBook(), r.id);
        const std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(compiler.GetBook(), r.id));
        const std::string media = GatewayField(document, "MEDIA");
        documents.push_back(bench::RawOf(key.get(), GatewayField(document, "TITLE"), std::strtod(media.c_str(), nullptr),
                                         GatewayField(document, "TEXT"), zones, terms));
    }
    CloseAllTablesFromPath(compiler.GetBook()->GetBookPath(LXD_DRIVE_HARD_DISK));
    return documents;
}

// A result table's COUNT by ID (a number) or NAME, and its row count; false when it does not open.
bool ResultCounts(const fs::path& table, std::map<std::wstring, std::uint32_t>& counts, bool byId) {
    auto opened = OpenTableOrNull(table);
    if (!opened) return false;
    for (short at = opened->GotoFirstRec(nullptr); at == 0 && !opened->IsEndOfFile(); at = opened->SkipRecs(nullptr, 1)) {
        std::uint32_t count = 0, id = 0;
        std::wstring name;
        opened->GetField(fld::COUNT, count);
        if (byId)
            opened->GetField(fld::ID, id), name = std::to_wstring(id);
        else
            opened->GetField(fld::NAME, name);
        counts[name] += count;
    }
    return true;
}

std::string CheckSearchData(const CompileBook& book, LxdBookCompiler& compiler, const fs::path& output,
                            const fs::path& peer) {
    const Xapian::Database ours((QueryFolder(compiler) / "index").string()), theirs(peer.string());
    if (ours.get_doccount() != book.Size())
        return "the collection holds " + std::to_string(ours.get_doccount()) + " documents";
    if (theirs.get_doccount() != book.Size()) return "the peer holds " + std::to_string(theirs.get_doccount());
    if (ours.get_total_length() != theirs.get_total_length())
        return "postings: collection " + std::to_string(ours.get_total_length()) + ", peer " +
               std::to_string(theirs.get_total_length());
    for (const CompileRecord& r : Sample(book)) {
        const std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(compiler.GetBook(), r.id));
        const std::string term = lxft::KeyTerm(key.get());
        if (ours.get_termfreq(term) != 1) return "article " + std::to_string(r.id) + " is not in the collection";
    }
    std::map<std::wstring, std::uint32_t> media, keywords;
    if (!ResultCounts(output / "MEDIA", media, true) || !ResultCounts(output / "KEYWORD", keywords, false))
        return "a result table does not open";
    // Every article is a text, none a gallery item: the media index leaves the one row of their
    // media type with no item.
    if (media.size() != 1 || media.begin()->second != 0 || !keywords.empty())
        return "result tables: MEDIA has " + std::to_string(media.size()) + " rows, KEYWORD " +
               std::to_string(keywords.size());
    auto tree = OpenTableOrNull(output / "tree");
    if (!tree) return "the tree does not open";
    for (const CompileRecord& r : Sample(book)) {
        std::wstring sortName;
        if (tree->Find(r.id, lxd::tag::ID, true) != 0) return "record " + std::to_string(r.id) + " not found";
        tree->GetField(fld::NAMESORT, sortName);
        std::wstring expected = Wide(r.name);
        for (wchar_t& c : expected)
            c = static_cast<wchar_t>(std::towlower(c));
        if (sortName != expected) return "record " + std::to_string(r.id) + ": sort name " + Narrow(sortName);
    }
    return {};
}

// The search-data stages (the benchmark's time is CreateQueryIndex's) and the peer, once each per
// iteration in an order that alternates, so that both meet the same load of a shared machine.
void BM_SearchDataStages(benchmark::State& state) {
    const CompileBook& book = Book(static_cast<std::size_t>(state.range(0)));
    Tool(), QueryTypes();
    const fs::path output = Output("search", book), peer = Output("rawxapian", book);
    std::string error;
    Messages host{kSearchMessages};
    SearchSeconds ours, warm;
    double theirs = 0;
    // One untimed run of ours first; its book gives the peer's documents.
    auto compiler = CompiledBook(book, output, host, error);
    SearchStages(*compiler, output, warm, error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const std::vector<bench::RawDocument> documents = PeerDocuments(book, *compiler);
    const auto runPeer = [&] {
        fs::remove_all(peer);
        const auto start = Clock::now();
        bench::IndexWithXapian(peer, documents);
        return Since(start);
    };
    runPeer();
    bool oursFirst = true;
    for (auto _ : state) {
        compiler.reset();
        CloseAllTablesFromPath(output.wstring());
        compiler = CompiledBook(book, output, host, error);
        const double before = ours.each[0];
        if (oursFirst)
            SearchStages(*compiler, output, ours, error), theirs += runPeer();
        else
            theirs += runPeer(), SearchStages(*compiler, output, ours, error);
        oursFirst = !oursFirst;
        state.SetIterationTime(ours.each[0] - before);
    }
    Count(state);
    if (error.empty()) error = host.Error();
    if (error.empty()) error = CheckSearchData(book, *compiler, output, peer);
    compiler.reset();
    CloseAllTablesFromPath(output.wstring());
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations()), articles = static_cast<double>(state.range(0));
    for (int k = 0; k < 4; ++k)
        state.counters[std::string("ms_") + SearchSeconds::kNames[k]] = 1e3 * ours.each[k] / runs;
    state.counters["search_stages_ms"] = 1e3 * ours.Total() / runs;
    state.counters["search_stages_articles_per_s"] = articles * runs / ours.Total();
    state.counters["peer_ms"] = 1e3 * theirs / runs;
    state.counters["query_index_ratio_to_peer"] = ours.each[0] / theirs;
}
BENCHMARK(BM_SearchDataStages)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();


// --- the whole run and the packages ---

// The whole run into a fresh output folder, each stage timed: the creation stages, the search
// data, the slim copy and both packages (full: the output folder; slim: the slim copy) into a
// packages folder. After the timed run the tables and what the other stages leave are checked, and
// then the full package is set against the archivers a publisher would use: CompressBook of the
// output folder against `zip -r -q` of it, DecompressAll against `unzip -q`, twice each in turns,
// both archives unpacked to the same bytes as the folder.

struct WholeSeconds {
    static constexpr const char* kNames[] = {"create",      "fonts",         "entry",       "tables",
                                             "attributes",  "query_index",   "result_tables", "media_index",
                                             "sort_names",  "slim_copy",     "full_package", "slim_package"};
    static constexpr int kCount = 12;
    double each[kCount] = {};
    double Total() const {
        double total = 0;
        for (double s : each)
            total += s;
        return total;
    }
};

const std::vector<int> kWholeRunMessages = {149, 12, 145, 16, 148, 143, 144, 45, 17, 151, 18, 152, 46, 153, 54, 154};

struct WholeRunFolders {
    fs::path output, slim, packages;
};

WholeRunFolders WholeFolders(const CompileBook& book) {
    return {Output("whole", book), Output("slim", book), Output("packages", book)};
}

// The whole run; the compiler stays alive (its work folder inside the output folder, as a
// publishing tool's own-library compiler leaves it) until `compiler` is reset by the caller.
void WholeRun(const CompileBook& book, const WholeRunFolders& at, std::unique_ptr<LxdBookCompiler>& compiler,
              Messages& host, WholeSeconds& seconds, std::string& error) {
    FreshFolder(at.output), FreshFolder(at.slim), FreshFolder(at.packages);
    compiler = Compiler(book, at.output, host);
    LxdBookCompiler& c = *compiler;
    std::wstring output = at.output.wstring(), packages = at.packages.wstring(), slim = at.slim.wstring();
    const std::function<bool()> stages[WholeSeconds::kCount] = {
        [&] { return CreateBook(c); },
        [&] { return c.LoadBookFonts(L""); },
        [&] { return c.CreateLibraryEntry(); },
        [&] { return c.BuildBookTables(book.Folder().wstring(), false); },
        [&] { return c.CreateBookAttributes(); },
        [&] { return c.CreateQueryIndex(); },
        [&] { return c.CreateQryResultTable(); },
        [&] { return c.IndexMedia(); },
        [&] {
            const bool done = c.FillSortName();
            CloseAllTablesFromPath(output);
            return done;
        },
        [&] { return c.CopyFilesForSlimBook(slim); },
        [&] { return c.CompressBook(output, packages, false); },
        [&] { return c.CompressBook(slim, packages, true); },
    };
    for (int k = 0; k < WholeSeconds::kCount; ++k) {
        const auto start = Clock::now();
        const bool ok = stages[k]();
        seconds.each[k] += Since(start);
        if (!ok && error.empty()) error = std::string(WholeSeconds::kNames[k]) + " answers false";
    }
    if (error.empty()) error = host.Error();
}

double Shell(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return Since(start);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void BM_WholeRun(benchmark::State& state) {
    const CompileBook& book = Book(static_cast<std::size_t>(state.range(0)));
    Tool(), QueryTypes();
    const WholeRunFolders at = WholeFolders(book);
    std::string error;
    WholeSeconds seconds;
    std::unique_ptr<LxdBookCompiler> compiler;
    for (auto _ : state) {
        Messages host{kWholeRunMessages};
        WholeSeconds run;
        WholeRun(book, at, compiler, host, run, error);
        compiler.reset();
        CloseAllTablesFromPath(at.output.wstring());
        for (int k = 0; k < WholeSeconds::kCount; ++k)
            seconds.each[k] += run.each[k];
        state.SetIterationTime(run.Total());
    }
    Count(state);
    const fs::path full = at.packages / (std::string(CompileBook::kIsbn) + ".lqb");
    const fs::path slimPackage = at.packages / (std::string(CompileBook::kIsbn) + "-Slim.lqb");
    if (error.empty()) error = CheckAllStages(book, at.output);
    if (error.empty() && (!fs::exists(full) || !fs::exists(slimPackage))) error = "a package is missing";
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations()), articles = static_cast<double>(state.range(0));
    state.counters["whole_ms"] = 1e3 * seconds.Total() / runs;
    state.counters["whole_articles_per_s"] = articles * runs / seconds.Total();
    for (int k = 0; k < WholeSeconds::kCount; ++k)
        state.counters[std::string("share_") + WholeSeconds::kNames[k]] = seconds.each[k] / seconds.Total();
    state.counters["full_package_MB"] = static_cast<double>(fs::file_size(full)) / 1e6;
    state.counters["slim_package_MB"] = static_cast<double>(fs::file_size(slimPackage)) / 1e6;

    // The full package against zip and unzip of the same folder, in turns.
    const fs::path zipped = Scratch() / ("zip" + std::to_string(book.Size()) + ".zip");
    const fs::path ourUnpacked = Scratch() / "unpacked_ours", zipUnpacked = Scratch() / "unpacked_zip";
    std::wstring output = at.output.wstring(), packages = at.packages.wstring();
    LxdBookDO record;
    record.SetISBN(Wide(CompileBook::kIsbn));
    double pack = 0, zip = 0, unpack = 0, unzip = 0;
    for (int k = 0; k < 2 && error.empty(); ++k) {
        const auto ours = [&] {
            const auto start = Clock::now();
            if (!LxdBookCompiler().CompressBook(output, packages, false, nullptr, &record, false, L""))
                error = "CompressBook answers false";
            pack += Since(start);
        };
        const auto theirs = [&] {
            fs::remove(zipped);
            const double s = Shell("cd " + Quoted(at.output) + " && zip -r -q " + Quoted(zipped) + " .");
            if (s < 0) error = "zip failed";
            zip += s;
        };
        if (k == 0)
            ours(), theirs();
        else
            theirs(), ours();
        fs::remove_all(ourUnpacked), fs::remove_all(zipUnpacked);
        const auto oursOut = [&] {
            LxdCompress compressor;
            const auto start = Clock::now();
            if (!compressor.DecompressAll(full.wstring(), ourUnpacked.wstring())) error = "DecompressAll answers false";
            unpack += Since(start);
        };
        const auto theirsOut = [&] {
            const double s = Shell("unzip -q " + Quoted(zipped) + " -d " + Quoted(zipUnpacked));
            if (s < 0) error = "unzip failed";
            unzip += s;
        };
        if (k == 0)
            oursOut(), theirsOut();
        else
            theirsOut(), oursOut();
    }
    if (error.empty()) {
        const auto source = FolderFiles(at.output);
        if (FolderFiles(ourUnpacked) != source) error = "the package does not unpack to the folder's bytes";
        else if (FolderFiles(zipUnpacked) != source) error = "the zip archive does not unpack to the folder's bytes";
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.counters["pack_ms"] = 1e3 * pack / 2, state.counters["zip_ms"] = 1e3 * zip / 2;
    state.counters["unpack_ms"] = 1e3 * unpack / 2, state.counters["unzip_ms"] = 1e3 * unzip / 2;
    state.counters["pack_ratio_to_zip"] = pack / zip, state.counters["unpack_ratio_to_unzip"] = unpack / unzip;
    state.counters["zip_MB"] = static_cast<double>(fs::file_size(zipped)) / 1e6;
    state.counters["size_ratio_to_zip"] =
        static_cast<double>(fs::file_size(full)) / static_cast<double>(fs::file_size(zipped));
}
BENCHMARK(BM_WholeRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
