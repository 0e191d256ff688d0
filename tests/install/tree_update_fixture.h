#pragma once
// An installed book for the tree passes of an update: compiled by the compiler's own stages with
// its query data, packed, installed into a library started whole, and opened by a compiler as
// the update run opens it. Root 1 has the children A1..A5 (ids 2, 3, 4, 7, 8); A3 has two
// children (5, 6); 9 is an embedded photo, 20 a media-database text. Packets are written into
// the book folder through the tree table in update mode, their contents into the viewdata table
// the records' VERSION names.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookCompiler.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLqbCompress.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "tests/compiler/compiled_book_fixture.h"
#include "tests/install/installed_book_setup.h"

namespace treetest {

namespace fs = std::filesystem;

// One live record of the book's tree.
struct Place {
    DWORD parent = 0, childNum = 0, numChild = 0;
    bool operator==(const Place&) const = default;
};

// One record of a packet: the object `like` lends its kinds and content layout.
struct PacketRecord {
    DWORD id;
    DWORD parent;
    DWORD leftBrother;
    eUpdateAction action;
    DWORD sequence;
    WORD version;
    std::wstring name;
    std::wstring html;
    DWORD like = 2;
    BYTE location = 3; // of a text article's content: 3 the table, 2 a file of the book
};

class TreeUpdateTest : public lxdtest::CompiledBookTest {
protected:
    void SetUp() override {
        CompiledBookTest::SetUp();
        withTypeTwelve_ = false;
        libtest::WriteFile(In() / "Tree.txt", TreeRows());
        libtest::WriteFile(In() / "master1.htm", ArticleTexts());
        {
            auto compiler = Compiled();
            ASSERT_NO_FATAL_FAILURE(installtest::BuildQueryData(*compiler));
            Done(compiler);
        }
        CloseAllTablesFromPath(Root().wstring());
        library_.reset();
        ASSERT_NO_FATAL_FAILURE(installtest::CreateBookcase(DataFolder()));
        bool started = false;
        library_ = Start(LXD_INIT_COMPLETE, &started);
        ASSERT_TRUE(started);
        ASSERT_NO_FATAL_FAILURE(installtest::InstallCompiledBook(*library_, Out(), BooksFolder()));
    }
    void TearDown() override {
        compiler_.reset();
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        CompiledBookTest::TearDown();
    }

    static std::string TreeRows() {
        auto row = [](const char* level, int id, const char* kind, const char* type, const char* format,
                      const char* file, const char* htmlLevel, const char* name) {
            return std::string(level) + "|" + std::to_string(id) + "|" + kind + "|" + type + "|book|" + format + "|" +
                   file + "|na|na||||0|" + htmlLevel + "|english|1|" + name + "\r\n";
        };
        return row("0", 1, "mc", "text", "html", "MasterHTML", "1", "Root") +
               row("1", 2, "mc", "text", "html", "MasterHTML", "2", "A1") +
               row("1", 3, "mc", "text", "html", "MasterHTML", "2", "A2") +
               row("1", 4, "mc", "text", "html", "MasterHTML", "2", "A3") +
               row("2", 5, "mc", "text", "html", "MasterHTML", "3", "A3a") +
               row("2", 6, "mc", "text", "html", "MasterHTML", "3", "A3b") +
               row("1", 7, "mc", "text", "html", "MasterHTML", "2", "A4") +
               row("1", 8, "mc", "text", "html", "MasterHTML", "2", "A5") +
               row("", 9, "embedded", "photo", "gif", "pic6.gif", "0", "") +
               row("", 20, "mb", "text", "html", "copyright.htm", "0", "Copyright");
    }
    static std::string ArticleTexts() {
        return "<!Article=1>\r\n<p>The rootword opens.</p>\r\n"
               "<!Article=2>\r\n<p>An ant.</p>\r\n<!EMBEDDED=9>\r\n"
               "<!Article=3>\r\n<p>A bee.</p>\r\n"
               "<!Article=4>\r\n<!keyword=doomed>\r\n<p>A cat.</p>\r\n"
               "<!Article=5>\r\n<!keyword=doomed>\r\n<p>A dog.</p>\r\n"
               "<!Article=6>\r\n<!keyword=doomed>\r\n<p>An eel.</p>\r\n"
               "<!Article=7>\r\n<p>A fox.</p>\r\n"
               "<!Article=8>\r\n<p>A gnu.</p>\r\n";
    }

    fs::path Installed() const { return BooksFolder() / "TEST-0001"; }

    // A compiler over the installed folder that opened the book of id 1, as the run uses it.
    LxdBookCompiler& ReaderCompiler() {
        compiler_ = std::make_unique<LxdBookCompiler>();
        compiler_->Init(L"", Installed().wstring(), Installed().wstring(), LXD_DB_CODEBASE);
        recorder.Attach(*compiler_);
        std::wstring root = DataRoot().wstring();
        EXPECT_TRUE(compiler_->CreateBook(root, library_.get(), 1, true, false));
        return *compiler_;
    }

    // Writes packet `number` into the book folder: its tree through the tree table in update
    // mode, each record's content into "viewdata" + its VERSION.
    void WritePacket(const std::wstring& number, const std::vector<PacketRecord>& records) {
        ASSERT_TRUE(compiler_ && compiler_->GetBook());
        LxdBook& book = *compiler_->GetBook();
        for (const PacketRecord& r : records) {
            const fs::path views = Installed() / ("viewdata" + std::to_string(r.version));
            if (!fs::exists(views.string() + ".dbf")) {
                LxdViewdataTable table;
                table.Init(views.wstring(), LXD_DB_CODEBASE, nullptr);
                ASSERT_TRUE(table.CreateTable());
            }
        }
        {
            LxdTreeTable tree;
            tree.Init((Installed() / ("tree" + std::string(number.begin(), number.end()))).wstring(), LXD_DB_CODEBASE,
                      nullptr);
            tree.InitUpdate(true, number);
            ASSERT_TRUE(tree.CreateTable());
            for (const PacketRecord& r : records) {
                LxdLQMediaDO model(book, LxdLocalMOID(r.like));
                std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&model, false, &book));
                ASSERT_NE(nullptr, update) << r.id;
                LxdLocalMOID id(r.id), parent(r.parent);
                update->SetID(&id);
                update->SetParentID(parent);
                update->SetChildNum(r.leftBrother);
                update->SetNumberOfChildren(r.parent == 0xFFFFFFFF ? 0xFFFFFFFF : 0);
                update->SetName(r.name);
                update->SetUpdateAction(r.action);
                update->SetSequenceNumber(r.sequence);
                update->SetUpdateVersion(r.version);
                update->SetViewableData(r.html);
                ASSERT_TRUE(tree.AddDOtoUpdateTree(update.get(), r.leftBrother)) << r.id;
            }
        }
        for (const PacketRecord& r : records) WriteView(Installed() / ("viewdata" + std::to_string(r.version)), r);
        CloseAllTablesFromPath(Installed().wstring());
    }
    static void WriteView(const fs::path& table, const PacketRecord& r) {
        auto views = libtest::OpenTable(table);
        ASSERT_TRUE(views);
        const bool found = views->Find(static_cast<std::uint32_t>(r.id), lxd::tag::ID, true) == 0;
        if (!found) {
            ASSERT_EQ(0, views->StartAppend());
            views->Blank();
            views->SetField(lxd::fld::ID, static_cast<std::uint32_t>(r.id));
        }
        views->SetField(lxd::fld::VIEWDATA, r.html);
        if (r.like != 9 && r.like != 20) {
            views->SetField(lxd::fld::FORMAT, static_cast<unsigned char>(8));
            views->SetField(lxd::fld::LOCATION, r.location);
        }
        ASSERT_EQ(0, found ? views->WriteRec() : views->Append());
        views->FlushFile();
    }

    // Every live record of the book's tree (deleted ones are left out by the tag).
    std::map<DWORD, Place> Tree() {
        std::map<DWORD, Place> places;
        auto tree = libtest::OpenTable(Installed() / "tree");
        if (!tree) return {{0, {}}};
        for (short at = tree->GotoFirstRec(lxd::tag::TREE); at == 0 && !tree->IsEndOfFile();
             at = tree->SkipRecs(lxd::tag::TREE, 1)) {
            DWORD id = 0;
            Place p;
            tree->GetField(lxd::fld::ID, id);
            tree->GetField(lxd::fld::PARENTID, p.parent);
            tree->GetField(lxd::fld::CHILDNUM, p.childNum);
            tree->GetField(lxd::fld::NUMCHILD, p.numChild);
            places[id] = p;
        }
        return places;
    }
    // The children of `parent` in child-number order, as ids; a gap or a repeated number shows
    // as 0 in its place.
    std::vector<DWORD> Children(DWORD parent) {
        std::map<DWORD, std::vector<DWORD>> byNumber;
        for (const auto& [id, p] : Tree())
            if (p.parent == parent) byNumber[p.childNum].push_back(id);
        std::vector<DWORD> ids;
        DWORD expected = 1;
        for (const auto& [number, holders] : byNumber) {
            for (; expected < number; ++expected) ids.push_back(0);
            ids.push_back(holders.size() == 1 ? holders[0] : 0);
            expected = number + 1;
        }
        return ids;
    }
    // Keeps an article's content in a file of the book, as a large one is kept.
    void KeepInFile(DWORD id, const std::string& name) {
        auto views = libtest::OpenTable(Installed() / "viewdata");
        ASSERT_TRUE(views);
        ASSERT_EQ(0, views->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true));
        views->SetField(lxd::fld::LOCATION, static_cast<unsigned char>(LXD_LOC_FILE));
        views->SetField(lxd::fld::VIEWDATA, std::wstring(name.begin(), name.end()));
        ASSERT_EQ(0, views->WriteRec());
        views->FlushFile();
        libtest::WriteFile(Installed() / name, "<p>kept in " + name + "</p>");
    }
    DWORD NumChild(DWORD id) { return Tree()[id].numChild; }
    std::wstring TreeName(DWORD id) {
        auto tree = libtest::OpenTable(Installed() / "tree");
        if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return L"<none>";
        std::wstring name;
        tree->GetField(lxd::fld::NAME, name);
        return name;
    }

    std::unique_ptr<LxdBookCompiler> compiler_;
};

} // namespace treetest
