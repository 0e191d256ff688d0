/*
 * A test hands TreeBuild::Build a list of items; ListContent feeds them one by one to an
 * LxdTreeTable, which writes the tree and viewdata tables under Out(), and TreeRows and ViewRows
 * read these back as plain structs. One tree object lives from the first call of Tree() until
 * Build drops it, so whatever a test sets on it must be set before Build. Messages reach the Host
 * through the callback's context pointer, but progress reports find it through the static
 * Host::Current(), so one fixture at a time can receive them.
 */
#pragma once
// Builds of a book's tree and viewdata tables in a temporary folder from a list of items, with
// the host's messages and progress reports recorded, and the written records read back through
// the table layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookContent.h"
#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

namespace treetest {

// One item of the content source.
struct Item {
    std::int16_t level = 0;
    DWORD id = 0;
    std::wstring name = L"";
    eLocation location = LXD_LOC_TABLE;
    BYTE format = LXD_MF_HTML;
    std::wstring viewData = L""; // the text, or the file of a FILE content
    bool fromFile = false;       // the content is taken from viewData's file
    eMOType moType = LXD_MO_MC;
    BYTE mediaType = 0;
    BYTE htmlLevel = 0;
    std::wstring caption = L"";
};

// The items in order; positioned before the first after LoadContent, as a source must be.
class ListContent : public LxdBookContent {
public:
    explicit ListContent(std::vector<Item> items) : m_items(std::move(items)) {}
    bool LoadContent() override {
        m_next = 0;
        return true;
    }
    bool NextItem() override {
        if (m_next >= m_items.size()) return false;
        // m_current stays one behind m_next: after the first call they are 0 and 1. A call that
        // returns false at the end leaves it alone, so the getters still read the last item.
        m_current = m_next++;
        return true;
    }
    std::int16_t GetLevel() override { return Current().level; }
    DWORD GetID() override { return Current().id; }
    eMOType GetMOType() override { return Current().moType; }
    BYTE GetMediaType() override { return Current().mediaType; }
    BYTE GetFormat() override { return Current().format; }
    std::wstring GetName() override { return Current().name; }
    std::wstring GetCaption() override { return Current().caption; }
    BYTE GetHtmlLevel() override { return Current().htmlLevel; }
    std::wstring GetViewData() override { return Current().viewData; }
    eLocation GetLocation() override { return Current().location; }
    std::wstring GetMediaFileName() override { return Current().viewData; }
    BYTE IsViewdataFileName() override { return Current().fromFile ? 1 : 0; }

private:
    // at() throws on an empty list; before the first NextItem it gives item 0.
    const Item& Current() const { return m_items.at(m_current); }
    std::vector<Item> m_items;
    std::size_t m_next = 0;
    std::size_t m_current = 0;
};

// Items 1..n on the given levels, each with a short HTML text.
inline std::vector<Item> ItemsOnLevels(const std::vector<int>& levels) {
    std::vector<Item> items;
    // The id is the position plus one, so levels {0, 1} give ids 1 and 2 named "Item 1" and "Item
    // 2", with the default HTML format and table location.
    for (std::size_t i = 0; i < levels.size(); ++i)
        items.push_back({.level = static_cast<std::int16_t>(levels[i]),
                         .id = static_cast<DWORD>(i + 1),
                         .name = L"Item " + std::to_wstring(i + 1),
                         .viewData = L"<P>text " + std::to_wstring(i + 1) + L"</p>"});
    return items;
}

// A null argument and an empty string both arrive here as L""; the has_ flags keep the two apart.
struct Message {
    int code;
    std::wstring first, second, third;
    bool debug;
    bool has_first, has_second, has_third;
};

// What the host sees: every message, every progress report, and a progress answer it chooses.
struct Host {
    std::vector<Message> messages;
    struct Report {
        DWORD current, total;
        int context;
    };
    std::vector<Report> progress;
    // Returning false asks the build to stop; the default lets it run to the end.
    std::function<bool(DWORD current, int context)> answer = [](DWORD, int) { return true; };

    // The progress callback has no user pointer among its arguments, so the host is kept in a
    // function static. Returning a reference lets the fixture set and clear it.
    static Host*& Current() {
        static Host* host = nullptr;
        return host;
    }
    static void OnMessage(void* context, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c,
                          bool debug) {
        static_cast<Host*>(context)->messages.push_back({static_cast<int>(code), a ? *a : L"", b ? *b : L"",
                                                          c ? *c : L"", debug, a != nullptr, b != nullptr,
                                                          c != nullptr});
    }
    static bool OnProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t,
                           std::wstring*) {
        // Needs a live fixture, since Current() is null outside one.
        Host* host = Current();
        host->progress.push_back({current, total, static_cast<int>(context)});
        return host->answer(current, static_cast<int>(context));
    }
    // The non-debug messages of a code.
    std::vector<Message> Of(int code) const {
        std::vector<Message> found;
        for (const Message& m : messages)
            if (m.code == code && !m.debug) found.push_back(m);
        return found;
    }
};

// A copy of one tree record that stays usable after the table is closed. updateSeq stays 0 when
// the table has no such field.
struct TreeRow {
    DWORD id = 0, parent = 0, childNum = 0, numChild = 0, mediaDbId = 0, updateSeq = 0;
    BYTE moType = 0, mediaType = 0, doType = 0, paragraph = 0, htmlLevel = 0, language = 0, duplicate = 0;
    WORD version = 0;
    std::wstring name;
};

// The contents are kept as raw bytes, because a content may be binary and hold zero bytes.
struct ViewRow {
    DWORD id = 0;
    BYTE format = 0, location = 0, format2 = 0, location2 = 0;
    std::string viewdata, viewdata2, caption;
};

inline std::string Bytes(LxdTable& table, const char* field) {
    const std::uint32_t length = table.GetFieldLength(field);
    std::string bytes(length, '\0');
    // The buffer is cut to the count GetField returns, so the length comes from the table and not
    // from a terminating zero; an empty field skips the read.
    if (length) bytes.resize(table.GetField(field, bytes.data(), length));
    return bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TreeBuild : public testing::Test {
protected:
    TreeBuild() {
        std::filesystem::create_directories(Out());
        compiler_.SetMsgCallback(&Host::OnMessage, &host_);
        compiler_.SetProgressCallback(&Host::OnProgress);
        Host::Current() = &host_;
    }
    ~TreeBuild() override {
        // The tree lets go of its table first, then whatever is still open under the folder is
        // closed, all before the members, dir_ among them, are destroyed.
        tree_.reset();
        CloseAllTablesFromPath(dir_.wstr());
        Host::Current() = nullptr;
    }

    std::filesystem::path Out() const { return dir_.path() / "book"; }
    std::wstring TreePath() const { return (Out() / "tree").wstring(); }

    // A new tree table object on the book's tree, reporting to the host.
    LxdTreeTable& Tree() {
        // Made on first use and not in the constructor, where a virtual call would not reach a
        // derived fixture's MakeTree.
        if (!tree_) {
            tree_ = MakeTree();
            tree_->Init(TreePath(), LXD_DB_CODEBASE, &compiler_);
        }
        return *tree_;
    }
    virtual std::unique_ptr<LxdTreeTable> MakeTree() { return std::make_unique<LxdTreeTable>(); }

    // Creates both tables (the viewdata table named with the suffix in update mode).
    void CreateTables(const std::wstring& suffix = L"", bool update = false) {
        // The mode has to be set before CreateTable, because it decides whether the new table gets
        // the update fields and their tag.
        Tree().InitUpdate(update, suffix);
        // A failed ASSERT leaves only this function, so a caller has to look at HasFatalFailure
        // before going on, as Build does.
        ASSERT_TRUE(Tree().CreateTable());
        LxdViewdataTable viewdata;
        // The suffix goes to the viewdata table alone: with "3" the tables are viewdata3 and tree.
        viewdata.Init((Out() / ("viewdata" + std::filesystem::path(suffix).string())).wstring(), LXD_DB_CODEBASE,
                      nullptr);
        ASSERT_TRUE(viewdata.CreateTable());
    }

    // Creates the tables and builds them from the items; the build's result.
    bool Build(std::vector<Item> items, const std::wstring& suffix = L"", bool update = false) {
        CreateTables(suffix, update);
        if (testing::Test::HasFatalFailure()) return false;
        content_ = std::make_unique<ListContent>(std::move(items));
        // The tree gets a bare pointer, so the source is held in content_, which is declared
        // before tree_ and therefore destroyed after it.
        Tree().SetBookContent(content_.get());
        const bool result = Tree().BuildTables(dir_.wstr(), Out().wstring());
        tree_.reset(); // closes the tree table
        return result;
    }

    std::unique_ptr<LxdTable> Open(const std::wstring& name) {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        // The name is given without extension. The EXPECT records a failed open but does not stop
        // the caller.
        EXPECT_EQ(0, table->InitFile((Out() / name).wstring(), false, false, false, true));
        return table;
    }

    std::vector<TreeRow> TreeRows(const std::wstring& name = L"tree") {
        namespace f = lxd::fld;
        auto table = Open(name);
        std::vector<TreeRow> rows;
        // UPDTSEQ exists in update mode only, so it is looked up once per table and read only
        // where present.
        const bool update = table->IsFieldInTable(f::UPDTSEQ);
        // Record numbers start at 1, so rows[i] is record i + 1.
        for (std::int32_t r = 1; r <= table->NumRecs(); ++r) {
            table->GotoRec(r);
            TreeRow row;
            table->GetField(f::ID, row.id);
            table->GetField(f::PARENTID, row.parent);
            table->GetField(f::CHILDNUM, row.childNum);
            table->GetField(f::NUMCHILD, row.numChild);
            table->GetField(f::MEDIADBID, row.mediaDbId);
            if (update) table->GetField(f::UPDTSEQ, row.updateSeq);
            table->GetField(f::MOTYPE, row.moType);
            table->GetField(f::MEDIATYP, row.mediaType);
            table->GetField(f::DOTYPE, row.doType);
            table->GetField(f::PARAGRPHNO, row.paragraph);
            table->GetField(f::HTMLLEVEL, row.htmlLevel);
            table->GetField(f::LANG, row.language);
            table->GetField(f::DUPLICAT, row.duplicate);
            table->GetField(f::VERSION, row.version);
            table->GetField(f::NAME, row.name);
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<ViewRow> ViewRows(const std::wstring& name = L"viewdata") {
        namespace f = lxd::fld;
        auto table = Open(name);
        std::vector<ViewRow> rows;
        for (std::int32_t r = 1; r <= table->NumRecs(); ++r) {
            table->GotoRec(r);
            ViewRow row;
            table->GetField(f::ID, row.id);
            table->GetField(f::FORMAT, row.format);
            table->GetField(f::LOCATION, row.location);
            table->GetField(f::FORMAT2, row.format2);
            table->GetField(f::LOCATION2, row.location2);
            row.viewdata = Bytes(*table, f::VIEWDATA);
            row.viewdata2 = Bytes(*table, f::VIEWDATA2);
            row.caption = Bytes(*table, f::CAPTION);
            rows.push_back(row);
        }
        return rows;
    }

    lxdtest::TempDir dir_;
    Host host_;
    LxdCompiler compiler_;
    std::unique_ptr<ListContent> content_;
    std::unique_ptr<LxdTreeTable> tree_;
};

} // namespace treetest
