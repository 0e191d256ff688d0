#pragma once
// An installed book ("X1", indexed, its own "libentry", opened by the library) and update packets
// written into its folder by hand through the table layer, with what a test compares before and
// after a run: every file of the book folder, the book's row and its update version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/install/installed_book_setup.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdBookUpdater.h"
#include "LxdBriefCaseTable.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "folder_snapshot.h"
#include "fulltext_fixture.h"
#include "lib_entry_fixture.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace updatetest {

namespace fs = std::filesystem;

// A real font the fonts part of a packet brings.
inline const fs::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The book's row as the library table holds it.
struct Row {
    std::wstring name, templateName;
    int status = -1;
    bool operator==(const Row&) const = default;
};

// Everything of the book a packet may change: its folder byte for byte (the search collection,
// which only a committed packet changes, aside), its row, its version. (The briefcase, which
// refers to articles 3 and 2, is read on its own.)
struct BookState {
    installtest::Files files;
    Row row;
    std::wstring version;
    bool operator==(const BookState&) const = default;
};

// A new article of a packet, added under the root after the article `leftBrother` (0: first).
struct Addition {
    searchtest::Article article;
    DWORD leftBrother;
};

// Files by name and a digest of their bytes, so that a difference names the file.
inline void PrintTo(const BookState& s, std::ostream* out) {
    *out << "version " << testing::PrintToString(s.version) << ", row " << testing::PrintToString(s.row.name) << "/"
         << testing::PrintToString(s.row.templateName) << "/" << s.row.status << ", files:";
    for (const auto& [name, bytes] : s.files) *out << " " << name << "#" << std::hash<std::string>{}(bytes);
}

// The names of the files that differ between two states, for a failure message.
inline std::string Differences(const BookState& a, const BookState& b) {
    std::string names;
    for (const auto& [name, bytes] : a.files) {
        auto other = b.files.find(name);
        if (other == b.files.end()) names += " -" + name;
        else if (other->second != bytes) names += " ~" + name;
    }
    for (const auto& [name, bytes] : b.files)
        if (!a.files.count(name)) names += " +" + name;
    return names;
}

class UpdateRunTest : public searchtest::FullTextBookTest {
protected:
    void SetUp() override {
        FullTextBookTest::SetUp();
        installtest::UseOwnUserFolders(Root());
        WriteArticles({{2, L"Alpha", "<P>apples and pears"}, {3, L"Beta", "<P>plums"}});
        IndexBook();
        control_->CloseCollection(&Book());
        book_.reset();
        libtest::MakeLibEntry(BookDir(), L"Root", L"Classic", L"X1");
        // The book's title is its root article's name, as the compiler writes it.
        {
            auto table = libtest::OpenTable(DataFolder() / "library");
            ASSERT_TRUE(table);
            std::wstring isbn = L"X1";
            table->PadField(lxd::fld::ISBN, isbn);
            ASSERT_EQ(0, table->Find(isbn, lxd::tag::ISBN, true));
            table->SetField(lxd::fld::NAME, std::wstring(L"Root"));
            ASSERT_EQ(0, table->WriteRec());
        }
        ASSERT_TRUE(library_->CreateBookList());
        ASSERT_NE(nullptr, library_->GetBookDO(L"X1"));
        // The update viewdata table every run opens, as a book has it after its first run.
        Updater()->CreateViewDataOfUpdates();
        MakeBriefcase();
        ASSERT_EQ((std::vector<DWORD>{3, 2}), BriefcaseArticles());
    }
    void TearDown() override {
        if (LxdBookDO* record = library_ ? library_->GetBookDO(L"X1") : nullptr)
            if (record->GetBook()) control_->CloseCollection(record->GetBook());
        installtest::DropOwnUserFolders();
        FullTextBookTest::TearDown();
    }

    fs::path Briefcase() const { return DataFolder() / "briefcase"; }
    // A binder of the library's briefcase referring to articles 3 and 2 of the book.
    void MakeBriefcase() {
        {
            LxdBookCaseTable bookcase;
            bookcase.Init((DataFolder() / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(bookcase.CreateTable());
            LxdBriefCaseTable briefcase;
            briefcase.Init(Briefcase().wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(briefcase.CreateTable());
        }
        auto table = libtest::OpenTable(Briefcase());
        ASSERT_TRUE(table);
        struct Node {
            DWORD id, parent, childNumber, children;
            unsigned char doType;
            DWORD article;
        };
        for (const Node& n : {Node{2, 1, 1, 2, 2, 0}, Node{3, 2, 1, 0, 4, 3}, Node{4, 2, 2, 0, 4, 2}}) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(lxd::fld::ID, n.id);
            table->SetField(lxd::fld::PARENTID, n.parent);
            table->SetField(lxd::fld::CHILDNUM, n.childNumber);
            table->SetField(lxd::fld::NUMCHILD, n.children);
            table->SetField(lxd::fld::DOTYPE, n.doType);
            if (n.article) {
                table->SetField(lxd::fld::BOOKID, DWORD{1});
                table->SetField(lxd::fld::MOID, n.article);
            }
            table->SetField(lxd::fld::NAME, std::wstring(n.article ? L"Reference" : L"Binder"));
            ASSERT_EQ(0, table->Append());
        }
        ASSERT_EQ(0, table->Find(std::uint32_t{1}, lxd::tag::ID, true));
        table->SetField(lxd::fld::NUMCHILD, DWORD{1});
        ASSERT_EQ(0, table->WriteRec());
        table.reset();
        ASSERT_TRUE(library_->CreateBookCaseAndBriefCase());
    }
    // The articles the briefcase refers to, in record order.
    std::vector<DWORD> BriefcaseArticles() {
        std::vector<DWORD> articles;
        auto table = libtest::OpenTable(Briefcase());
        if (!table) return articles;
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            DWORD article = 0;
            unsigned char type = 0;
            table->GetField(lxd::fld::DOTYPE, type);
            if (type == 4 && table->GetField(lxd::fld::MOID, article) == 0) articles.push_back(article);
        }
        return articles;
    }
    // An updater of the book as a host sets it up; the packets lie in the book folder already.
    std::unique_ptr<LxdBookUpdater> Updater(WORD options = UPD_DEFAULT & ~UPD_UNPACK_PACKET) {
        auto updater = std::make_unique<LxdBookUpdater>(library_.get());
        updater->SetBookPathAndID(L"X1", 1);
        updater->SetOptions(options);
        return updater;
    }

    void SetVersion(const std::wstring& version) { SetAttr(BookDir(), L"Update Version #", version); }
    std::wstring Version() {
        std::wstring value;
        Attributes(BookDir())->GetString(L"Update Version #", value);
        return value;
    }
    std::wstring Attribute(const std::wstring& name) {
        std::wstring value;
        Attributes(BookDir())->GetString(name, value);
        return value;
    }

    // "attributes" + n with the given rows.
    void WritePacketAttributes(const std::wstring& n, const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
        const fs::path path = BookDir() / (L"attributes" + n);
        libtest::MakePrefsTable(path);
        LxdPreferences store;
        ASSERT_TRUE(store.Init(path.wstring()));
        for (const auto& [name, value] : rows) ASSERT_TRUE(store.SetString(name, value));
    }
    // "libentry" + n naming the book of `isbn`.
    void WritePacketEntry(const std::wstring& n, const std::wstring& isbn, const std::wstring& name,
                          const std::wstring& templ = L"") {
        const fs::path scratch = Root() / "scratch-entry";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        libtest::MakeLibEntry(scratch, name, templ, isbn);
        for (const auto& file : fs::directory_iterator(scratch))
            fs::rename(file.path(), BookDir() / (file.path().stem().wstring() + n + file.path().extension().wstring()));
    }
    // "Fonts" + n holding one font.
    void WritePacketFonts(const std::wstring& n) {
        fs::create_directories(BookDir() / (L"Fonts" + n));
        fs::copy_file(kFont, BookDir() / (L"Fonts" + n) / kFont.filename());
    }
    // "tree" + n through the tree table in update mode and "viewdata" + n: deletions of the
    // `deleted` articles, update records of the book's articles (version 1) with new names and
    // texts, then additions of new articles under the root, each after its left brother.
    void WritePacketTree(const std::wstring& n, const std::vector<searchtest::Article>& articles,
                         const std::vector<DWORD>& deleted = {}, const std::vector<Addition>& added = {}) {
        LxdBookDO* record = library_->GetBookDO(L"X1");
        ASSERT_TRUE(record && record->GetBook());
        LxdBook& book = *record->GetBook();
        const fs::path views = BookDir() / (L"viewdata" + n);
        {
            LxdViewdataTable table;
            table.Init(views.wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        {
            LxdTreeTable tree;
            tree.Init((BookDir() / (L"tree" + n)).wstring(), LXD_DB_CODEBASE, nullptr);
            std::wstring number = n;
            tree.InitUpdate(true, number);
            ASSERT_TRUE(tree.CreateTable());
            // A record of the packet shaped like the book's article `like` (the root for an
            // addition: any text article lends its kinds).
            auto make = [&book](DWORD like, eUpdateAction action, DWORD sequence) {
                LxdLQMediaDO model(book, LxdLocalMOID(like));
                std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&model, false, &book));
                if (update) {
                    update->SetUpdateAction(action);
                    update->SetSequenceNumber(sequence);
                }
                return update;
            };
            for (DWORD id : deleted) {
                auto update = make(id, LXD_UPD_DELETE, id);
                ASSERT_NE(nullptr, update) << id;
                ASSERT_TRUE(tree.AddDOtoUpdateTree(update.get(), 0)) << id;
            }
            for (const auto& a : articles) {
                auto update = make(a.id, LXD_UPD_UPDATE, 100 + a.id);
                ASSERT_NE(nullptr, update) << a.id;
                update->SetName(a.name);
                update->SetUpdateVersion(1);
                update->SetViewableData(std::wstring(a.html.begin(), a.html.end()));
                ASSERT_TRUE(tree.AddDOtoUpdateTree(update.get(), 0)) << a.id;
            }
            for (const Addition& add : added) {
                const searchtest::Article& a = add.article;
                auto update = make(1, LXD_UPD_ADD, 200 + a.id);
                ASSERT_NE(nullptr, update) << a.id;
                LxdLocalMOID id(a.id), root(1);
                update->SetID(&id);
                update->SetParentID(root);
                // In a packet the CHILDNUM of an addition names its left brother.
                update->SetChildNum(add.leftBrother);
                update->SetNumberOfChildren(0);
                update->SetName(a.name);
                update->SetUpdateVersion(static_cast<WORD>(std::stoul(n)));
                update->SetViewableData(std::wstring(a.html.begin(), a.html.end()));
                ASSERT_TRUE(tree.AddDOtoUpdateTree(update.get(), add.leftBrother)) << a.id;
            }
        }
        auto table = libtest::OpenTable(views);
        ASSERT_TRUE(table);
        std::vector<searchtest::Article> texts = articles;
        for (const Addition& add : added) texts.push_back(add.article);
        for (const auto& a : texts) {
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            table->SetField(lxd::fld::ID, static_cast<std::uint32_t>(a.id));
            table->SetField(lxd::fld::VIEWDATA, std::wstring(a.html.begin(), a.html.end()));
            table->SetField(lxd::fld::FORMAT, static_cast<unsigned char>(8));
            table->SetField(lxd::fld::LOCATION, static_cast<unsigned char>(3));
            ASSERT_EQ(0, table->Append());
        }
        table.reset();
        CloseAllTablesFromPath(BookDir().wstring());
    }
    // The root's outline as the book's tree holds it: its children by child number (a number
    // two records hold names id 0) and its NUMCHILD. Deleted records are left out by the tag.
    struct RootOutline {
        std::map<DWORD, DWORD> children;
        DWORD numChild = 0;
        bool operator==(const RootOutline&) const = default;
        friend void PrintTo(const RootOutline& o, std::ostream* out) {
            *out << "NUMCHILD " << o.numChild << ", children:";
            for (const auto& [number, id] : o.children) *out << " " << number << "=" << id;
        }
    };
    RootOutline Outline() {
        RootOutline outline;
        auto tree = libtest::OpenTable(BookDir() / "tree");
        if (!tree) return outline;
        for (short at = tree->GotoFirstRec(lxd::tag::TREE); at == 0 && !tree->IsEndOfFile();
             at = tree->SkipRecs(lxd::tag::TREE, 1)) {
            DWORD id = 0, parent = 0, number = 0;
            tree->GetField(lxd::fld::ID, id);
            tree->GetField(lxd::fld::PARENTID, parent);
            tree->GetField(lxd::fld::CHILDNUM, number);
            if (id == 1) tree->GetField(lxd::fld::NUMCHILD, outline.numChild);
            if (parent == 1) outline.children[number] = outline.children.count(number) ? 0 : id;
        }
        return outline;
    }

    Row BookRow() {
        Row row;
        auto table = libtest::OpenTable(DataFolder() / "library");
        if (!table) return row;
        std::wstring isbn = L"X1";
        table->PadField(lxd::fld::ISBN, isbn);
        if (table->Find(isbn, lxd::tag::ISBN, true) != 0) return row;
        unsigned char status = 0;
        table->GetField(lxd::fld::NAME, row.name);
        table->GetField(lxd::fld::TEMPNAME, row.templateName);
        table->GetField(lxd::fld::BOOKSTAT, status);
        row.status = status;
        return row;
    }
    BookState State() {
        BookState state;
        for (auto& [name, bytes] : installtest::Snapshot(BookDir()))
            if (name != "query" && name.rfind("query/", 0) != 0) state.files[name] = bytes;
        state.row = BookRow();
        state.version = Version();
        return state;
    }
    // Names in the book folder (and its "Update" folder) that end in the packet number, or are
    // left over from a packet's transaction.
    std::vector<std::string> Leftovers(const std::string& n) {
        std::vector<std::string> left;
        for (const fs::path& folder : {BookDir(), BookDir() / "Update"}) {
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().stem().string();
                if (name.size() > n.size() && name.compare(name.size() - n.size(), n.size(), n) == 0) left.push_back(name);
                if (folder != BookDir() && name != "viewdata") left.push_back("Update/" + name);
            }
        }
        return left;
    }
    std::vector<std::uint32_t> Found(const std::string& word) {
        LxdBookDO* record = library_->GetBookDO(L"X1");
        std::uint32_t collection = 0;
        control_->OpenCollection(record->GetBook(), false, collection);
        return Find(collection, "(<WORD>" + word + ")");
    }
};

} // namespace updatetest
