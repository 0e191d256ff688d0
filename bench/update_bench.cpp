// Building and applying an update packet of a book of 10,000 articles (update_corpus.h: a new
// edition that changes 1,000 records, 600 updated, 200 added of which 50 at the first level, 200
// deleted taking 100 descendants with them), against the same work written straight through the
// table layer.
//
// The old edition is installed once through the adder into a reader's library (a fresh data root
// with its bookcase, the search configuration folder, the user's data and cache folders), as a
// reader's application installs a package: Init, IsBookInLibrary(1), DecompressArchive(true),
// InstallTemplate, AddBookToLibrary(false, true, false), CreateBookIndices, InitBookForQry. The
// whole library folder is then kept, and every run that changes the book starts from a copy of it.
//
// (a) BM_BuildPacket. Ours: the publishing tool's road that the update tests share
// (tests/install/update_editions.h) over the new edition, compiled once in update mode, untimed:
// CreateDeltaTreeTable, the walk by UPDTSEQ with each record written after the left brother its
// update line names (AddDOtoUpdateTree), the attribute and library-entry parts, the numbering,
// and CompressBook into ISBN-U2.lqu. The peer: the same 1,000 tree records and their viewdata
// records copied field by field through the table layer into a fresh tree table of the packet
// layout and a fresh viewdata table, packed with CompressDir (the library's compressor, which
// ours packs with too). Checked after each run, untimed: the packet's tree and viewdata hold the
// edition's 1,000 ids, the deletes with their own sequence and every other record raised by the
// delete maximum (200); the peer's tables hold the same ids and the same viewable data; both
// archives exist.
//
// (b) BM_ApplyPacket. Ours: Go with UPD_DEFAULT less UPD_SEARCH_HANDLER on a new updater over the
// started library (Init with the packet and IsBookInLibrary(2) untimed): the staging, the save
// of the book's tables, the journal, the tree (with the query tables and the briefcase),
// attribute and library-entry parts, the commit with its flush to disk, the finish, the indexing
// of the media query data and the reload. The steps are timed by the update step hook
// (install/UpdateStepHook.h): save_ms from the step before "saved" (the end of the staging) to
// "saved", apply_ms from the journal to "version written", commit_ms from there to "committed",
// finish_ms the rest of Go. The peer, on a copy of the installed book's tree and viewdata: the
// packet archive unpacked (DecompressAll), its tree read in UPDTSEQ order and the book's outline
// read once; the deleted records and their descendants delete-marked, the updated records sought
// and rewritten (the fields the update record writes, and their viewdata), the added records
// appended after their left brothers, the child numbers and counts that moved rewritten; one
// index rebuild of the tree and one fsync of each table file. It writes neither the query tables
// nor the briefcase, the attributes or the library row. Checked after each pair, untimed: Go
// answers true, the book's "Update Version #" is 2, and both books hold exactly the outline that
// update_corpus.h computes (ids, parents, child numbers, child counts, names, versions), id for
// id, with the same viewable data (ours read from the book's update viewdata where it has the
// record, else from its viewdata), the updated records with their new text.
//
// (c) BM_ApplyPacketSearch: (b) with the search handler on (UPD_DEFAULT): the changed articles
// are indexed in the book's full-text collection too. No peer of its own: the peer of (b) runs
// paired with it for the ratio. Checked besides (b)'s checks: a text search finds the word of
// the added articles in exactly those 200, the word of the updated ones in exactly those 600, and
// a word that the old book finds in a deleted article (checked once before the runs) in none of
// the deleted ones.
//
// Each run of ours is paired with a run of the peer just before or after it (the order
// alternates), so that both meet the same load of a shared machine; the ratio comes from the
// same runs. Every folder a run touches lies in the scratch folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdBookDeltaBuilder.h"
#include "LxdBookUpdater.h"
#include "LxdCompress.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/update_corpus.h"
#include "tests/install/update_editions.h"
#include "install/UpdateStepHook.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace fs = std::filesystem;
namespace fld = lxd::fld;

namespace {

using bench::Outline;
using bench::OutlineRecord;
using bench::UpdateEditions;
using Clock = std::chrono::steady_clock;

// The update actions of a packet record.
constexpr int kActionAdd = 1, kActionDelete = 2, kActionUpdate = 3;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const fs::path& Scratch() {
    static const fs::path folder = bench::ScratchFolder("update_bench");
    return folder;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Bytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

std::uint32_t Dword(LxdTable& table, const char* field) {
    std::uint32_t value = 0;
    table.GetField(field, value);
    return value;
}

// The names of the table's fields.
std::vector<std::string> FieldNames(LxdTable& table) {
    std::vector<std::string> names;
    for (LxdFieldLayout* f = table.GetFirstField(); f; f = table.GetNextField())
        names.emplace_back(f->name);
    return names;
}

// Copies the named fields of the current record of `from` onto the current or pending record of
// `to`; false when a write fails.
bool CopyFields(LxdTable& from, LxdTable& to, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string bytes = Bytes(from, name.c_str());
        if (to.SetField(name.c_str(), bytes.data(), static_cast<std::uint32_t>(bytes.size())) != 0) return false;
    }
    return true;
}

// fsync of every file of the table at `path` (its data, index and memo files).
bool SyncTable(const fs::path& path) {
    bool synced = true;
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
        fs::path file = path;
        file += ext;
        if (!fs::exists(file)) continue;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        synced = fd >= 0 && ::fsync(fd) == 0 && synced;
        if (fd >= 0) ::close(fd);
    }
    return synced;
}

// --- the reader's library ---

struct World {
    bench::Library tool, reader;
    std::unique_ptr<UpdateEditions> editions;
    fs::path pristine; // the reader's library folder with the old edition installed
    fs::path packet;   // the packet built once, for the runs of (b) and (c)
    fs::path xdgData() const { return reader.root / "xdg_data"; }
};

World& TheWorld();

fs::path BookFolder() { return TheWorld().reader.data() / "Books" / UpdateEditions::Isbn(); }

std::unique_ptr<LxdLibrary> StartReader(std::string& error) {
    const World& world = TheWorld();
    setenv("LXD_SETTINGS_INI", (world.reader.root / "settings.ini").c_str(), 1);
    setenv("LXD_REGISTRY", (world.reader.root / "registry.ini").c_str(), 1);
    setenv("LXD_SECRET_KEY", (world.reader.root / "secret.key").c_str(), 1);
    setenv("LXD_LOCK_DIR", (world.reader.root / "locks").c_str(), 1);
    setenv("XDG_DATA_HOME", world.xdgData().c_str(), 1);
    setenv("XDG_CACHE_HOME", (world.reader.root / "xdg_cache").c_str(), 1);
    setenv("LXD_ANNOTATIONS_INI", (world.reader.root / "annotations.ini").c_str(), 1);
    unsetenv("LXD_CDROM_ROOTS");
    unsetenv("LXD_REMOVABLE_ROOTS");
    auto library = world.reader.Start(LXD_INIT_COMPLETE);
    if (!library && error.empty()) error = "the reader's library does not start";
    return library;
}

// The reader's library as it was after the install.
void RestoreReader() {
    const World& world = TheWorld();
    CloseAllTablesFromPath(world.reader.root.wstring());
    fs::remove_all(world.reader.root);
    fs::copy(world.pristine, world.reader.root, fs::copy_options::recursive);
    fs::permissions(world.reader.root / "locks", fs::perms::owner_all, fs::perm_options::replace);
}

LxdBook* InstalledBook(LxdLibrary& library) {
    for (DWORD n = 1; n <= 8; ++n) {
        const LxdBookID id(n);
        if (LxdBook* book = library.GetBook(&id))
            if (book->GetBookDO() && book->GetBookDO()->GetISBN() == UpdateEditions::Isbn()) return book;
    }
    return nullptr;
}

// Ends the program when a step of the set-up fails: no figure can be had then.
void Require(bool done, const char* step) {
    if (done) return;
    std::fprintf(stderr, "update_bench: %s fails\n", step);
    std::abort();
}

void Install(World& world) {
    const fs::path data = world.reader.data();
    fs::create_directories(data / "Books");
    fs::create_directories(data / "QryConfig" / "Verity" / "english");
    {
        LxdBookCaseTable bookcase;
        bookcase.Init((data / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
        Require(bookcase.CreateTable(), "the bookcase");
    }
    fs::create_directories(world.xdgData());
    fs::create_directories(world.reader.root / "xdg_cache");
    std::string error;
    auto library = StartReader(error);
    Require(library != nullptr, "the reader's library");
    std::wstring package = world.editions->Package().wstring();
    {
        LxdBookAdder adder(library.get());
        Require(adder.Init(&package), "Init");
        Require(!adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS), "IsBookInLibrary");
        Require(adder.DecompressArchive(true), "DecompressArchive");
        Require(adder.InstallTemplate(nullptr), "InstallTemplate");
        Require(adder.AddBookToLibrary(false, true, false), "AddBookToLibrary");
        Require(adder.CreateBookIndices(nullptr, false), "CreateBookIndices");
        Require(adder.InitBookForQry(), "InitBookForQry");
    }
    Require(InstalledBook(*library) != nullptr, "the installed book in the library");
    library.reset();
    CloseAllTablesFromPath(world.reader.root.wstring());
    world.pristine = Scratch() / "reader-installed";
    fs::copy(world.reader.root, world.pristine, fs::copy_options::recursive);
}

// --- (a): the packet builder, and its peer ---

// The publishing tool's road in `work`: the folders it reads and writes.
updtest::EditionFolders Folders(const fs::path& work) {
    fs::create_directories(work);
    return TheWorld().editions->Folders(BookFolder(), TheWorld().reader.root / "lib", work);
}

// The new edition compiled in update mode (untimed), with its compiler, which the builder needs.
std::unique_ptr<LxdBookCompiler> CompileEdition(const updtest::EditionFolders& folders, std::string& error) {
    auto compiler = std::make_unique<LxdBookCompiler>();
    if (!updtest::CompileEdition(*compiler, folders, TheWorld().editions->Edition(), UpdateEditions::kPacket) &&
        error.empty())
        error = "the new edition does not compile";
    return compiler;
}

// The builder over the compiled edition (the tool's road): ISBN-U2.lqu, or empty.
fs::path BuildPacket(LxdLibrary& library, LxdBookCompiler& edition, const updtest::EditionFolders& folders,
                     std::string& error) {
    LxdBook* installed = InstalledBook(library);
    if (!installed || !installed->GetBookDO()) {
        if (error.empty()) error = "the library has no book of the ISBN";
        return {};
    }
    std::string step;
    const fs::path lqu = updtest::BuildPacket(library, edition, *installed->GetBookDO(), folders, UpdateEditions::kPacket,
                                              UpdateEditions::kMaxDeleteSequence, step);
    if (lqu.empty() && error.empty()) error = "the packet build fails at: " + step;
    return lqu;
}

fs::path PeerPacketFolder() { return Scratch() / "peer-packet"; }
fs::path PeerPacketArchive() { return Scratch() / "peer-packet.zip"; }

// The peer of (a): the edition's 1,000 tree records and their viewdata records copied into fresh
// tables and packed with the library's compressor. The seconds, or -1 on failure.
double CopyAndPack(LxdLibrary& library, const updtest::EditionFolders& folders, std::string& error) {
    const auto fail = [&](const char* what) {
        if (error.empty()) error = std::string("the peer's copy and pack: ") + what;
        return -1.0;
    };
    bench::FreshFolder(PeerPacketFolder());
    fs::remove(PeerPacketArchive());
    const auto start = Clock::now();
    const std::wstring tree = (PeerPacketFolder() / "tree").wstring(), viewdata = (PeerPacketFolder() / "viewdata").wstring();
    {
        LxdTreeTable table;
        table.Init(tree, LXD_DB_CODEBASE, nullptr);
        table.InitUpdate(true, L"");
        LxdViewdataTable view;
        view.Init(viewdata, LXD_DB_CODEBASE, nullptr);
        if (!table.CreateTable() || !view.CreateTable()) return fail("the tables are not created");
    }
    {
        auto fromTree = bench::OpenTableOrNull(folders.Edition() / "tree");
        auto fromView = bench::OpenTableOrNull(folders.Edition() / ("viewdata" + std::to_string(UpdateEditions::kPacket)));
        auto toTree = bench::OpenTableOrNull(tree), toView = bench::OpenTableOrNull(viewdata);
        if (!fromTree || !fromView || !toTree || !toView) return fail("a table does not open");
        const std::vector<std::string> treeFields = FieldNames(*fromTree), viewFields = FieldNames(*fromView);
        for (const auto& [from, to, fields] : {std::tuple{fromTree.get(), toTree.get(), &treeFields},
                                                std::tuple{fromView.get(), toView.get(), &viewFields}})
            for (std::int32_t n = 1; n <= from->NumRecs(); ++n)
                if (from->GotoRec(n) != 0 || to->StartAppend() != 0 || to->Blank() != 0 ||
                    !CopyFields(*from, *to, *fields) || to->Append() != 0)
                    return fail("a record is not copied");
    }
    std::wstring archive = PeerPacketArchive().wstring();
    // The library's compressor, as ours packs with it (a process holds two at most).
    if (!library.GetCompressor()->CompressDir(PeerPacketFolder().wstring(), archive)) return fail("CompressDir");
    return Since(start);
}

// Viewable data by id: the first content of every record of the table at `path`.
std::map<std::uint32_t, std::string> ViewableData(const fs::path& path) {
    std::map<std::uint32_t, std::string> data;
    if (auto table = bench::OpenTableOrNull(path))
        for (std::int32_t n = 1; n <= table->NumRecs(); ++n)
            if (table->GotoRec(n) == 0) data[Dword(*table, fld::ID)] = Bytes(*table, fld::VIEWDATA);
    return data;
}

// Ids and update sequences of a packet-layout tree table.
std::map<std::uint32_t, std::uint32_t> Sequences(const fs::path& path) {
    std::map<std::uint32_t, std::uint32_t> sequences;
    if (auto table = bench::OpenTableOrNull(path))
        for (std::int32_t n = 1; n <= table->NumRecs(); ++n)
            if (table->GotoRec(n) == 0) sequences[Dword(*table, fld::ID)] = Dword(*table, fld::UPDTSEQ);
    return sequences;
}

std::string CheckBuild(const fs::path& lqu, const updtest::EditionFolders& folders) {
    const UpdateEditions& editions = *TheWorld().editions;
    if (lqu.empty() || !fs::exists(lqu)) return "the builder made no packet";
    if (!fs::exists(PeerPacketArchive())) return "the peer made no archive";
    const std::string n = std::to_string(UpdateEditions::kPacket);
    CloseAllTablesFromPath(folders.Packet().wstring());
    const auto sequences = Sequences(folders.Packet() / ("tree" + n));
    if (sequences.size() != editions.Changes().size()) return "the packet tree holds " + std::to_string(sequences.size()) + " records";
    std::uint32_t seq = 0;
    for (const updtest::Change& c : editions.Changes()) {
        ++seq;
        const auto found = sequences.find(c.id);
        const std::uint32_t want = c.action == updtest::Change::kDelete ? seq : seq + UpdateEditions::kMaxDeleteSequence;
        if (found == sequences.end() || found->second != want)
            return "record " + std::to_string(c.id) + " stands in the packet with a wrong sequence";
    }
    const auto ours = ViewableData(folders.Packet() / ("viewdata" + n));
    const auto peer = ViewableData(PeerPacketFolder() / "viewdata");
    if (ours.size() != editions.Changes().size()) return "the packet viewdata holds " + std::to_string(ours.size()) + " records";
    if (ours != peer) return "the peer's viewdata differs from the packet's";
    if (Sequences(PeerPacketFolder() / "tree").size() != sequences.size()) return "the peer's tree differs from the packet's";
    for (const char* entry : {"attributes", "libentry"})
        if (!fs::exists(folders.Packet() / (std::string(entry) + n + ".dbf"))) return std::string("no ") + entry + n;
    return {};
}

// --- (b) and (c): applying the packet, and its peer ---

// The steps of a run of Go, by the update step hook.
struct StepTimes {
    std::vector<std::pair<lxd::update::UpdateStep, Clock::time_point>> reached;
    Clock::time_point start;
};
StepTimes g_steps;

void OnStep(lxd::update::UpdateStep step, std::int32_t) { g_steps.reached.emplace_back(step, Clock::now()); }

struct ApplySeconds {
    double whole = 0, save = 0, apply = 0, commit = 0, finish = 0;
};

bool Progress(DWORD, DWORD, eContextProgressIndicator, std::int32_t, std::wstring*) { return true; }

// One Go over the started library; empty, or what went wrong.
std::string RunGo(LxdLibrary& library, WORD options, ApplySeconds& seconds) {
    using lxd::update::UpdateStep;
    std::wstring packet = TheWorld().packet.wstring();
    LxdBookUpdater updater(&library);
    if (!updater.Init(&packet) || !updater.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_OF_ROW))
        return "the updater does not take the packet";
    updater.SetOptions(options);
    g_steps.reached.clear();
    const auto previous = lxd::update::SetUpdateStepHook(OnStep);
    g_steps.start = Clock::now();
    const bool done = updater.Go(Progress);
    const double whole = Since(g_steps.start);
    lxd::update::SetUpdateStepHook(previous);
    if (!done) return "Go answers false";
    const auto at = [&](UpdateStep step) {
        for (std::size_t k = 0; k < g_steps.reached.size(); ++k)
            if (g_steps.reached[k].first == step) return static_cast<std::ptrdiff_t>(k);
        return std::ptrdiff_t(-1);
    };
    const auto saved = at(UpdateStep::AfterSave), journal = at(UpdateStep::AfterJournal),
               version = at(UpdateStep::AfterVersion), committed = at(UpdateStep::AfterCommit);
    if (saved < 0 || journal < 0 || version < 0 || committed < 0) return "the update steps were not all reached";
    const auto seconds_ = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    seconds.whole += whole;
    seconds.save += seconds_(saved == 0 ? g_steps.start : g_steps.reached[saved - 1].second, g_steps.reached[saved].second);
    seconds.apply += seconds_(g_steps.reached[journal].second, g_steps.reached[version].second);
    seconds.commit += seconds_(g_steps.reached[version].second, g_steps.reached[committed].second);
    seconds.finish += std::chrono::duration<double>(g_steps.start - g_steps.reached[committed].second).count() + whole;
    return {};
}

fs::path PeerBook() { return Scratch() / "peer-book"; }

// A record of the book's tree as the peer reads it once.
struct PeerRecord {
    std::int32_t recno = 0;
    std::uint32_t parent = 0, childNumber = 0, children = 0;
};

// The peer of (b) on a copy of the installed book's tables; the seconds, or -1 on failure.
double ApplyStraight(std::string& error) {
    const World& world = TheWorld();
    bench::FreshFolder(PeerBook());
    for (const char* table : {"tree", "viewdata"})
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            if (fs::exists(world.pristine / "lib" / "Data" / "Books" / UpdateEditions::Isbn() / (std::string(table) + ext)))
                fs::copy_file(world.pristine / "lib" / "Data" / "Books" / UpdateEditions::Isbn() / (std::string(table) + ext),
                              PeerBook() / (std::string(table) + ext));
    const fs::path unpacked = PeerBook() / "packet";
    const std::string n = std::to_string(UpdateEditions::kPacket);
    const auto fail = [&](const char* what) {
        if (error.empty()) error = std::string("the peer: ") + what;
        return -1.0;
    };
    const auto start = Clock::now();
    if (!LxdCompress().DecompressAll(world.packet.wstring(), unpacked.wstring())) return fail("the packet does not unpack");
    {
        auto tree = bench::OpenTableOrNull(PeerBook() / "tree"), view = bench::OpenTableOrNull(PeerBook() / "viewdata");
        auto packetTree = bench::OpenTableOrNull(unpacked / ("tree" + n));
        auto packetView = bench::OpenTableOrNull(unpacked / ("viewdata" + n));
        if (!tree || !view || !packetTree || !packetView) return fail("a table does not open");
        // The outline, read once.
        std::map<std::uint32_t, PeerRecord> book;
        std::map<std::uint32_t, std::vector<std::uint32_t>> children;
        for (std::int32_t r = 1; r <= tree->NumRecs(); ++r) {
            tree->GotoRec(r);
            PeerRecord record{r, Dword(*tree, fld::PARENTID), Dword(*tree, fld::CHILDNUM), Dword(*tree, fld::NUMCHILD)};
            book[Dword(*tree, fld::ID)] = record;
        }
        for (const auto& [id, record] : book)
            if (record.parent != 0 && record.parent != 0xFFFFFFFF) {
                auto& brothers = children[record.parent];
                if (brothers.size() < record.childNumber) brothers.resize(record.childNumber);
                brothers[record.childNumber - 1] = id;
            }
        // The packet's records in their order.
        struct Change {
            std::int32_t recno;
            std::uint32_t id, parent, after;
            int action;
        };
        std::vector<Change> changes;
        for (short at = packetTree->GotoFirstRec(fld::UPDTSEQ); at == 0 && !packetTree->IsEndOfFile();
             at = packetTree->SkipRecs(fld::UPDTSEQ, 1)) {
            unsigned char action = 0;
            packetTree->GetField(fld::UPDTACTION, action);
            changes.push_back({packetTree->CurrentRecNum(), Dword(*packetTree, fld::ID), Dword(*packetTree, fld::PARENTID),
                               Dword(*packetTree, fld::CHILDNUM), action});
        }
        // The new outline.
        std::set<std::uint32_t> removed;
        const auto erase = [&](std::uint32_t id, const auto& self) -> void {
            if (!book.count(id) || removed.count(id)) return;
            const std::vector<std::uint32_t> below = children[id]; // each child leaves this list
            for (std::uint32_t child : below) self(child, self);
            removed.insert(id);
            auto& brothers = children[book[id].parent];
            brothers.erase(std::find(brothers.begin(), brothers.end(), id));
        };
        for (const Change& c : changes)
            if (c.action == kActionDelete) erase(c.id, erase);
        std::vector<const Change*> added;
        for (const Change& c : changes)
            if (c.action == kActionAdd && !book.count(c.id)) {
                auto& brothers = children[c.parent];
                const auto at = c.after == 0 ? brothers.begin() : std::find(brothers.begin(), brothers.end(), c.after);
                if (c.after != 0 && at == brothers.end()) continue;
                brothers.insert(c.after == 0 ? at : at + 1, c.id);
                added.push_back(&c);
            }
        // The fields an update record writes over a stored one.
        std::vector<std::string> treeFields, viewFields;
        for (const char* name : {fld::USERNOTE, fld::EMBEDLIST, fld::REFLIST, fld::PARAGRPHNO, fld::HTMLLEVEL, fld::MEDIATYP,
                                 fld::MOTYPE, fld::LANG, fld::VERSION, fld::MEDIADBID, fld::NAME, fld::NAMESORT})
            if (tree->IsFieldInTable(name) && packetTree->IsFieldInTable(name)) treeFields.emplace_back(name);
        for (const std::string& name : FieldNames(*packetView))
            if (name != fld::ID) viewFields.push_back(name);
        const auto seekPacketView = [&](std::uint32_t id) { return packetView->Find(id, fld::ID, true) == 0; };
        // The writes: delete marks, rewrites, appends, moved positions.
        for (std::uint32_t id : removed)
            if (tree->GotoRec(book[id].recno) != 0 || tree->DeleteRec(-1) != 0) return fail("a delete mark fails");
        for (const Change& c : changes) {
            if (c.action != kActionUpdate || !book.count(c.id)) continue;
            if (packetTree->GotoRec(c.recno) != 0 || tree->GotoRec(book[c.id].recno) != 0 ||
                !CopyFields(*packetTree, *tree, treeFields) || tree->WriteRec() != 0)
                return fail("an update of the tree fails");
            if (!seekPacketView(c.id) || view->Find(c.id, fld::ID, true) != 0 || !CopyFields(*packetView, *view, viewFields) ||
                view->WriteRec() != 0)
                return fail("an update of the viewdata fails");
        }
        std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> placed; // id: child number, children
        for (const auto& [parent, ids] : children) {
            for (std::size_t k = 0; k < ids.size(); ++k) placed[ids[k]].first = static_cast<std::uint32_t>(k + 1);
            placed[parent].second = static_cast<std::uint32_t>(ids.size());
        }
        for (const Change* c : added) {
            if (packetTree->GotoRec(c->recno) != 0 || tree->StartAppend() != 0 || tree->Blank() != 0 ||
                tree->SetField(fld::ID, c->id) != 0 || tree->SetField(fld::PARENTID, c->parent) != 0 ||
                tree->SetField(fld::CHILDNUM, placed[c->id].first) != 0 ||
                tree->SetField(fld::NUMCHILD, placed[c->id].second) != 0 ||
                tree->SetField(fld::DOTYPE, static_cast<unsigned char>(4)) != 0 ||
                !CopyFields(*packetTree, *tree, treeFields) || tree->Append() != 0)
                return fail("an append to the tree fails");
            if (!seekPacketView(c->id) || view->StartAppend() != 0 || view->Blank() != 0 ||
                view->SetField(fld::ID, c->id) != 0 || !CopyFields(*packetView, *view, viewFields) || view->Append() != 0)
                return fail("an append to the viewdata fails");
        }
        for (const auto& [id, record] : book) {
            if (removed.count(id) || !placed.count(id)) continue;
            const auto [childNumber, count] = placed[id];
            const std::uint32_t wantChild = record.parent == 0 ? record.childNumber : childNumber;
            if (wantChild == record.childNumber && count == record.children) continue;
            if (tree->GotoRec(record.recno) != 0 || tree->SetField(fld::CHILDNUM, wantChild) != 0 ||
                tree->SetField(fld::NUMCHILD, count) != 0 || tree->WriteRec() != 0)
                return fail("a move fails");
        }
    } // closing packs the delete-marked records away
    {
        LxdTreeTable tree;
        tree.Init((PeerBook() / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
        if (!tree.ReBuildIndexFile(false)) return fail("the index rebuild fails");
    }
    CloseAllTablesFromPath(PeerBook().wstring());
    if (!SyncTable(PeerBook() / "tree") || !SyncTable(PeerBook() / "viewdata")) return fail("fsync fails");
    return Since(start);
}

// The outline of the book folder's tree table, with each record's viewable data (the update
// viewdata's record where there is one).
std::string ReadBook(const fs::path& folder, Outline& outline, std::map<std::uint32_t, std::string>& viewable) {
    CloseAllTablesFromPath(folder.wstring());
    auto tree = bench::OpenTableOrNull(folder / "tree");
    if (!tree) return "the tree of " + folder.string() + " does not open";
    for (std::int32_t r = 1; r <= tree->NumRecs(); ++r) {
        tree->GotoRec(r);
        std::wstring name;
        tree->GetField(fld::NAME, name);
        unsigned short version = 0;
        tree->GetField(fld::VERSION, version);
        const std::uint32_t id = Dword(*tree, fld::ID);
        if (outline.count(id)) return "id " + std::to_string(id) + " stands twice in " + folder.string();
        outline[id] = {Dword(*tree, fld::PARENTID), Dword(*tree, fld::CHILDNUM), Dword(*tree, fld::NUMCHILD), Narrow(name),
                       version};
    }
    viewable = ViewableData(folder / "viewdata");
    if (fs::exists(folder / "Update" / "viewdata.dbf"))
        for (auto& [id, bytes] : ViewableData(folder / "Update" / "viewdata")) viewable[id] = bytes;
    return {};
}

std::string CompareOutline(const Outline& got, const Outline& want, const char* who) {
    if (got.size() != want.size())
        return std::string(who) + " hold " + std::to_string(got.size()) + " records, not " + std::to_string(want.size());
    for (const auto& [id, record] : want) {
        const auto found = got.find(id);
        if (found == got.end()) return std::string(who) + " lack id " + std::to_string(id);
        const OutlineRecord& r = found->second;
        if (!(r == record))
            return std::string(who) + ": id " + std::to_string(id) + " stands at " + std::to_string(r.parent) + "/" +
                   std::to_string(r.childNumber) + " with " + std::to_string(r.children) + " children, version " +
                   std::to_string(r.version) + ", \"" + r.name + "\"; want " + std::to_string(record.parent) + "/" +
                   std::to_string(record.childNumber) + " with " + std::to_string(record.children) + ", version " +
                   std::to_string(record.version) + ", \"" + record.name + "\"";
    }
    return {};
}

std::string CheckApplied(const Outline& want) {
    {
        LxdPreferences attributes;
        std::wstring version;
        if (!attributes.Init((BookFolder() / "attributes").wstring()) || !attributes.GetString(L"Update Version #", version) ||
            version != UpdateEditions::PacketText())
            return "the book's update version is not " + Narrow(UpdateEditions::PacketText());
    }
    Outline ours, peer;
    std::map<std::uint32_t, std::string> oursData, peerData;
    if (std::string failed = ReadBook(BookFolder(), ours, oursData); !failed.empty()) return failed;
    if (std::string failed = ReadBook(PeerBook(), peer, peerData); !failed.empty()) return failed;
    if (std::string failed = CompareOutline(ours, want, "our tree"); !failed.empty()) return failed;
    if (std::string failed = CompareOutline(peer, want, "the peer's tree"); !failed.empty()) return failed;
    for (const auto& [id, record] : want)
        if (oursData[id] != peerData[id]) return "the viewable data of id " + std::to_string(id) + " differ";
    for (std::uint32_t id : TheWorld().editions->Ids(updtest::Change::kUpdate))
        if (oursData[id].find(UpdateEditions::kUpdatedWord) == std::string::npos)
            return "updated id " + std::to_string(id) + " keeps its old text";
    return {};
}

// --- the search check of (c) ---

std::set<std::uint32_t> FindText(LxdBook& book, const std::string& word) {
    std::unique_ptr<LxdDS> supplier(book.GetDS(static_cast<eDSType>(3), nullptr));
    auto* query = dynamic_cast<LxdQueryDS*>(supplier.get());
    if (!query) return {0};
    LxdQryPacket packet;
    LxdQryTypeDO text(LXD_QRY_TEXT);
    LxdQryStringDO value(std::wstring(word.begin(), word.end()));
    LxdQryData item(&value, &text, 0, false);
    packet.Add(&item);
    if (!query->SetQueryPacket(packet)) return {0};
    std::set<std::uint32_t> ids;
    for (std::unique_ptr<LxdDO> found(query->GetStart()); found; found.reset(query->GetNext(*found))) {
        LxdDOID* id = found->GetID(nullptr, false);
        ids.insert(id ? id->GetID() : 0);
    }
    return ids;
}

// A word of the first deleted article's text that the old book's search finds in deleted articles.
const std::string& DeletedWord() {
    static const std::string word = [] {
        const UpdateEditions& editions = *TheWorld().editions;
        const std::set<std::uint32_t> deleted = editions.Ids(updtest::Change::kDelete);
        const std::string& text = editions.Old().Records()[*deleted.begin() - 1].text;
        // The last word of the text that is made of letters only and is at least six long.
        std::string word, candidate;
        for (char c : text + " ") {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                candidate += c;
                continue;
            }
            if (candidate.size() >= 6) word = candidate;
            candidate.clear();
        }
        return word;
    }();
    return word;
}

std::string CheckSearch(LxdLibrary& library, bool before) {
    const UpdateEditions& editions = *TheWorld().editions;
    LxdBook* book = InstalledBook(library);
    if (!book) return "the library has no book of the ISBN";
    const std::set<std::uint32_t> deleted = editions.Ids(updtest::Change::kDelete);
    const std::set<std::uint32_t> hits = FindText(*book, DeletedWord());
    const bool inDeleted = std::any_of(hits.begin(), hits.end(), [&](std::uint32_t id) { return deleted.count(id) > 0; });
    if (before) return inDeleted ? "" : "the old book's search does not find \"" + DeletedWord() + "\" in a deleted article";
    if (inDeleted) return "the search still finds \"" + DeletedWord() + "\" in a deleted article";
    if (FindText(*book, UpdateEditions::kAddedWord) != editions.Ids(updtest::Change::kAdd))
        return "the search for the added articles' word does not find exactly them";
    if (FindText(*book, UpdateEditions::kUpdatedWord) != editions.Ids(updtest::Change::kUpdate))
        return "the search for the updated articles' word does not find exactly them";
    return {};
}

// --- the world ---

World& TheWorld() {
    static World* world = [] {
        auto* made = new World;
        made->tool = bench::MakeLibrary("update_bench", "publisher");
        made->editions = std::make_unique<UpdateEditions>(Scratch() / "editions", made->tool);
        made->reader = bench::MakeLibrary("update_bench", "reader");
        return made;
    }();
    return *world;
}

// The reader's library with the old edition, and the packet built once.
void Prepare() {
    static const bool prepared = [] {
        World& world = TheWorld();
        Install(world);
        std::string error;
        auto library = StartReader(error);
        Require(library != nullptr, "the reader's library");
        const updtest::EditionFolders folders = Folders(Scratch() / "prepare");
        const std::unique_ptr<LxdBookCompiler> edition = CompileEdition(folders, error);
        Require(error.empty(), error.c_str());
        const fs::path lqu = BuildPacket(*library, *edition, folders, error);
        Require(error.empty(), error.c_str());
        fs::create_directories(Scratch() / "packets");
        world.packet = Scratch() / "packets" / lqu.filename();
        fs::copy_file(lqu, world.packet);
        return true;
    }();
    (void)prepared;
}

// --- the runs ---

void BM_BuildPacket(benchmark::State& state) {
    Prepare();
    RestoreReader();
    std::string error;
    auto library = StartReader(error);
    const updtest::EditionFolders folders = Folders(Scratch() / "build");
    std::unique_ptr<LxdBookCompiler> edition;
    if (library) edition = CompileEdition(folders, error);
    double ours = 0, peer = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        if (!error.empty()) {
            state.SetIterationTime(0);
            continue;
        }
        fs::path lqu;
        double run = 0;
        const auto runOurs = [&] {
            const auto start = Clock::now();
            lqu = BuildPacket(*library, *edition, folders, error);
            run = Since(start);
        };
        const auto runPeer = [&] {
            peer += std::max(0.0, CopyAndPack(*library, folders, error));
        };
        if (oursFirst)
            runOurs(), runPeer();
        else
            runPeer(), runOurs();
        oursFirst = !oursFirst;
        if (error.empty()) error = CheckBuild(lqu, folders);
        ours += run;
        state.SetIterationTime(run);
    }
    edition.reset();
    library.reset();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours / runs;
    state.counters["peer_ms"] = 1e3 * peer / runs;
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["records"] = static_cast<double>(TheWorld().editions->Changes().size());
}
BENCHMARK(BM_BuildPacket)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void Apply(benchmark::State& state, WORD options, bool search) {
    Prepare();
    const Outline want = TheWorld().editions->Expected();
    std::string error;
    if (search) {
        RestoreReader();
        auto library = StartReader(error);
        if (library && error.empty()) error = CheckSearch(*library, true);
    }
    ApplySeconds ours;
    double peer = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        if (!error.empty()) {
            state.SetIterationTime(0);
            continue;
        }
        RestoreReader();
        ApplySeconds run;
        const auto runOurs = [&] {
            auto library = StartReader(error);
            if (!library) return;
            if (std::string failed = RunGo(*library, options, run); error.empty()) error = failed;
            if (search && error.empty()) error = CheckSearch(*library, false);
        };
        const auto runPeer = [&] { peer += std::max(0.0, ApplyStraight(error)); };
        if (oursFirst)
            runOurs(), runPeer();
        else
            runPeer(), runOurs();
        oursFirst = !oursFirst;
        if (error.empty()) error = CheckApplied(want);
        ours.whole += run.whole, ours.save += run.save, ours.apply += run.apply, ours.commit += run.commit,
            ours.finish += run.finish;
        state.SetIterationTime(run.whole);
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours.whole / runs;
    state.counters["peer_ms"] = 1e3 * peer / runs;
    state.counters["ratio_to_peer"] = ours.whole / peer;
    state.counters["save_ms"] = 1e3 * ours.save / runs;
    state.counters["save_share"] = ours.save / ours.whole;
    state.counters["commit_ms"] = 1e3 * ours.commit / runs;
    state.counters["commit_share"] = ours.commit / ours.whole;
    state.counters["apply_ms"] = 1e3 * ours.apply / runs;
    state.counters["finish_ms"] = 1e3 * ours.finish / runs;
}

void BM_ApplyPacket(benchmark::State& state) { Apply(state, UPD_DEFAULT & ~UPD_SEARCH_HANDLER, false); }
BENCHMARK(BM_ApplyPacket)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_ApplyPacketSearch(benchmark::State& state) { Apply(state, UPD_DEFAULT, true); }
BENCHMARK(BM_ApplyPacketSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
