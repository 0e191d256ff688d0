#include "native_fixture.h"

#include <fstream>
#include <memory>

#include "LxdFactory.h"
#include "LxdLqTreeTable.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace nativetest {

namespace f = lxd::fld;

namespace {

Host* g_host = nullptr; // the progress callback has no context

std::optional<std::wstring> Opt(const std::wstring* text) {
    return text ? std::optional<std::wstring>(*text) : std::nullopt;
}

void OnMessage(void* context, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c, bool debug) {
    static_cast<Host*>(context)->messages.push_back({static_cast<int>(code), Opt(a), Opt(b), Opt(c), debug});
}

bool OnProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    g_host->progress.push_back({current, total, static_cast<int>(context)});
    return !(g_host->cancelAt != 0 && current == g_host->cancelAt && context == 0);
}

std::string Bytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

int Byte(LxdTable& table, const char* field) {
    unsigned char value = 0;
    table.GetField(field, value);
    return value;
}

std::uint32_t Dword(LxdTable& table, const char* field) {
    std::uint32_t value = 0;
    table.GetField(field, value);
    return value;
}

std::wstring Text(LxdTable& table, const char* field) {
    std::wstring value;
    table.GetField(field, value);
    return value;
}

} // namespace

void PrintTo(const Msg& m, std::ostream* out) {
    *out << (m.debug ? "debug " : "") << m.code;
    for (const auto* text : {&m.first, &m.second, &m.third})
        *out << (*text ? " [" + std::string((*text)->begin(), (*text)->end()) + "]" : " null");
}

Msg M(int code, std::optional<std::wstring> first, std::optional<std::wstring> second,
      std::optional<std::wstring> third) {
    return {code, std::move(first), std::move(second), std::move(third), false};
}

Host::Host() {
    g_host = this;
    compiler.SetMsgCallback(OnMessage, this);
    compiler.SetProgressCallback(OnProgress);
}

Host::~Host() { g_host = nullptr; }

std::vector<Msg> Host::NonDebug() const {
    std::vector<Msg> out;
    for (const Msg& m : messages)
        if (!m.debug) out.push_back(m);
    return out;
}

std::vector<int> Host::DebugCodes() const {
    std::vector<int> out;
    for (const Msg& m : messages)
        if (m.debug) out.push_back(m.code);
    return out;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

NativeBook::NativeBook() {
    const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
    fs::create_directories(In().parent_path());
    fs::copy(sample / "native", In(), fs::copy_options::recursive);
    fs::copy(sample / "captions", In().parent_path() / "captions", fs::copy_options::recursive);
    // One byte over the largest file kept in the table: copied into a data folder.
    WriteFile(In() / "pic4.gif", "GIF89a" + std::string(200001 - 6, 'x'));
    fs::create_directories(Out());
}

NativeBook::~NativeBook() { CloseAllTablesFromPath(dir_.wstr()); }

void NativeBook::WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void NativeBook::WriteTree(const std::vector<std::string>& lines, std::optional<fs::path> folder) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    fs::create_directories(folder.value_or(In()));
    WriteFile(folder.value_or(In()) / "Tree.txt", text);
}

std::wstring NativeBook::ViewdataPath() const { return (Out() / "viewdata").wstring() + updateSuffix_; }

bool NativeBook::Build(std::optional<fs::path> treeFolder) {
    {
        LxdViewdataTable viewdata;
        viewdata.Init(ViewdataPath(), LXD_DB_CODEBASE, &host_.compiler);
        if (!viewdata.CreateTable()) return false;
    }
    content_.SetInputDir(treeFolder.value_or(In()).wstring());
    content_.SetBookDir(Out().wstring());
    LxdLqTreeTable tree;
    tree.Init((Out() / "tree").wstring(), LXD_DB_CODEBASE, &host_.compiler);
    tree.SetBookContent(&content_);
    tree.InitUpdate(!updateSuffix_.empty(), updateSuffix_);
    if (!tree.CreateTable()) return false;
    built = tree.BuildTables(In().wstring(), Out().wstring());
    return true;
}

bool NativeBook::Count() {
    content_.SetInputDir(In().wstring());
    LxdLqTreeTable tree;
    tree.Init(L"", LXD_DB_CODEBASE, &host_.compiler);
    tree.SetBookContent(&content_);
    return tree.CountMedia();
}

std::vector<Record> NativeBook::Records() {
    LxdFactory factory;
    std::unique_ptr<LxdTable> tree(factory.CreateTable(LXD_DB_CODEBASE));
    std::unique_ptr<LxdTable> viewdata(factory.CreateTable(LXD_DB_CODEBASE));
    EXPECT_EQ(0, tree->InitFile((Out() / "tree").wstring(), false, false, false, true));
    EXPECT_EQ(0, viewdata->InitFile(ViewdataPath(), false, false, false, true));
    std::vector<Record> records;
    for (std::int32_t n = 1; n <= tree->NumRecs(); ++n) {
        tree->GotoRec(n);
        Record r;
        r.id = Dword(*tree, f::ID);
        r.parent = Dword(*tree, f::PARENTID);
        r.childNum = Dword(*tree, f::CHILDNUM);
        r.numChild = Dword(*tree, f::NUMCHILD);
        r.mediaDbId = Dword(*tree, f::MEDIADBID);
        r.moType = Byte(*tree, f::MOTYPE);
        r.mediaType = Byte(*tree, f::MEDIATYP);
        r.name = Text(*tree, f::NAME);
        if (!updateSuffix_.empty()) {
            r.updateSeq = Dword(*tree, f::UPDTSEQ);
            r.updateAction = Byte(*tree, f::UPDTACTION);
        }
        if (n <= viewdata->NumRecs()) {
            viewdata->GotoRec(n);
            EXPECT_EQ(r.id, Dword(*viewdata, f::ID)) << "record " << n;
            r.location = Byte(*viewdata, f::LOCATION);
            r.location2 = Byte(*viewdata, f::LOCATION2);
            r.format = Byte(*viewdata, f::FORMAT);
            r.format2 = Byte(*viewdata, f::FORMAT2);
            r.caption = Text(*viewdata, f::CAPTION);
            r.viewdata = Bytes(*viewdata, f::VIEWDATA);
            r.viewdata2 = Bytes(*viewdata, f::VIEWDATA2);
            r.hotSpot = Bytes(*viewdata, f::HOTSPOT);
        }
        records.push_back(r);
    }
    EXPECT_EQ(tree->NumRecs(), viewdata->NumRecs());
    return records;
}

std::pair<std::string, std::string> NativeBook::Dumps() {
    const fs::path treeDump = Out() / "tree.dump", viewdataDump = Out() / "viewdata.dump";
    {
        LxdLqTreeTable tree;
        tree.Init((Out() / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
        EXPECT_TRUE(tree.DumpTable(treeDump.wstring(), false));
    }
    {
        LxdViewdataTable viewdata;
        viewdata.Init((Out() / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        viewdata.DumpTable(viewdataDump.wstring(), false);
    }
    return {ReadBytes(treeDump), ReadBytes(viewdataDump)};
}

} // namespace nativetest
