#pragma once
// Helpers of the tree, grouped-tree and id-list tests: a book's "tree" table built from a list of
// nodes, an article class standing in for the record kind 4, and readers of the stored shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdDO.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdMediaDO.h"
#include "LxdTable.h"
#include "objects_fixture.h"
#include "storage/LxdFieldNames.h"

namespace treetest {

// An article of a book's tree: its id, its note count (USERNOTE) and media type (MEDIATYP). Its
// parent is loaded from a table object of its own on `treePath`, as a book's article does.
class Article : public LxdMediaDO {
public:
    Article() { m_doType = LXD_DO_LQMEDIA; }
    Article(const Article& other) = default;
    Article* clone() const override { return new Article(*this); }
    bool LoadData(LxdTable* table) override {
        if (!LxdHierarchicalDO::LoadData(table)) return false;
        DWORD id = 0;
        table->GetField(lxd::fld::ID, id);
        m_id = std::make_unique<LxdLocalMOID>(id);
        table->GetField(lxd::fld::USERNOTE, notes);
        table->GetField(lxd::fld::MEDIATYP, type);
        return true;
    }
    bool SetID(LxdDOID* id) override {
        if (!id) return false;
        m_id = std::make_unique<LxdLocalMOID>(id->GetID());
        return true;
    }
    int GetMediaType() const override { return type; }
    DWORD GetNumberOfAnnotations() const override { return notes; }
    LxdDO* GetParent() override;

    DWORD Id() const { return m_id ? m_id->GetID() : 0; }
    void SetId(DWORD id) { m_id = std::make_unique<LxdLocalMOID>(id); }

    static inline std::wstring treePath;
    DWORD notes = 0;
    unsigned char type = 0;
};

// Writes only what an update record writes: no place in the tree.
class UpdateRecord : public Article {
public:
    UpdateRecord* clone() const override { return new UpdateRecord(*this); }
    bool SaveData(LxdTable* table) override { return LxdDO::SaveData(table); }
};

inline LxdDO* MakeArticle() { return new Article; }

// The tree table's layout, as the book compiler declares it.
inline std::unique_ptr<LxdTable> CreateTreeTable(const std::wstring& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    struct F {
        const char* name;
        std::uint32_t width;
    } const fields[] = {{lxd::fld::ID, 4},        {lxd::fld::PARENTID, 4}, {lxd::fld::CHILDNUM, 4},
                        {lxd::fld::NUMCHILD, 4},  {lxd::fld::DOTYPE, 1},   {lxd::fld::NAME, 80},
                        {lxd::fld::NAMESORT, 80}, {lxd::fld::MEDIATYP, 1}, {lxd::fld::MEDIADBID, 4},
                        {lxd::fld::USERNOTE, 4}};
    for (const F& f : fields) table->AddField(f.name, 'C', f.width, 0);
    const char* live = ".NOT. DELETED()";
    table->AddIndex(lxd::tag::ID, "ID", live, false, false, false);
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", live, false, false, false);
    table->AddIndex(lxd::tag::MEDIA, "MEDIATYP + NAMESORT", live, false, false, false);
    table->AddIndex(lxd::tag::MEDIADBID, "MEDIADBID", live, false, false, false);
    table->AddIndex(lxd::tag::UMDBID, "MEDIADBID", live, false, false, false);
    EXPECT_EQ(0, table->InitFile(path, true, false, false, true));
    return table;
}

// One record: its parent and name; its place follows from the order of the list.
struct Node {
    DWORD id;
    DWORD parent;
    const wchar_t* name;
    DWORD notes = 0;
    unsigned char type = 0;
    DWORD mediaDB = 0;
};

// Appends the nodes; the children of a parent are numbered in the order they stand in the list.
inline void AddNodes(LxdTable& table, const std::vector<Node>& nodes) {
    std::map<DWORD, DWORD> children;
    std::vector<DWORD> number;
    for (const Node& n : nodes) number.push_back(++children[n.parent]);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        Article article;
        article.SetName(n.name);
        ASSERT_EQ(0, table.StartAppend());
        table.Blank();
        table.SetField(lxd::fld::ID, n.id);
        table.SetField(lxd::fld::PARENTID, n.parent);
        table.SetField(lxd::fld::CHILDNUM, number[i]);
        table.SetField(lxd::fld::NUMCHILD, children.count(n.id) ? children[n.id] : DWORD(0));
        table.SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(LXD_DO_LQMEDIA));
        table.SetField(lxd::fld::NAME, std::wstring(n.name));
        table.SetField(lxd::fld::NAMESORT, article.GetNormalizedLowerCaseName());
        table.SetField(lxd::fld::MEDIATYP, n.type);
        table.SetField(lxd::fld::MEDIADBID, n.mediaDB);
        table.SetField(lxd::fld::USERNOTE, n.notes);
        ASSERT_EQ(0, table.Append());
    }
}

// A tree supplier that lets the tests read its table.
class TreeDS : public LxdHierarchicalDS {
public:
    TreeDS() : LxdHierarchicalDS(LXD_DS_NONE) {}
    LxdTable* Table() { return m_table.get(); }
};

// One live record as stored.
struct Stored {
    DWORD parent, childNum, numChild;
};

// Every live record by id, read through `table` in record order.
inline std::map<DWORD, Stored> ReadAll(LxdTable& table) {
    std::map<DWORD, Stored> all;
    for (short r = table.GotoFirstRec(nullptr); r == 0 && !table.IsEndOfFile(); r = table.SkipRecs(nullptr, 1)) {
        DWORD id = 0;
        Stored s{};
        table.GetField(lxd::fld::ID, id);
        table.GetField(lxd::fld::PARENTID, s.parent);
        table.GetField(lxd::fld::CHILDNUM, s.childNum);
        table.GetField(lxd::fld::NUMCHILD, s.numChild);
        all[id] = s;
    }
    return all;
}

// The ids of a parent's children in the order of their child numbers.
inline std::vector<DWORD> ChildrenOf(const std::map<DWORD, Stored>& all, DWORD parent) {
    std::map<DWORD, DWORD> byNumber;
    for (const auto& [id, s] : all)
        if (s.parent == parent) byNumber[s.childNum] = id;
    std::vector<DWORD> ids;
    for (const auto& [number, id] : byNumber) ids.push_back(id);
    return ids;
}

// Every parent's child numbers run 1..NUMCHILD without gaps or doubles.
inline void ExpectContiguous(const std::map<DWORD, Stored>& all) {
    for (const auto& [id, s] : all) {
        std::vector<DWORD> numbers;
        for (const auto& [childId, c] : all)
            if (c.parent == id) numbers.push_back(c.childNum);
        std::sort(numbers.begin(), numbers.end());
        std::vector<DWORD> expected(s.numChild);
        for (DWORD k = 0; k < s.numChild; ++k) expected[k] = k + 1;
        EXPECT_EQ(expected, numbers) << "children of " << id;
    }
}

inline LxdDO* Article::GetParent() {
    const LxdDOID* parent = GetParentID();
    if (!parent || parent->GetID() == 0) return nullptr;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (table->InitFile(treePath, false, false, false, true) != 0) return nullptr;
    if (table->Find(parent->GetID(), lxd::tag::ID, true) != 0) return nullptr;
    auto loaded = std::make_unique<Article>();
    if (!loaded->LoadData(table.get())) return nullptr;
    return loaded.release();
}

// The id of a handed-out article (0 for null), and of each object of a list.
inline DWORD IdOf(const LxdDO* object) {
    const auto* article = dynamic_cast<const Article*>(object);
    return article ? article->Id() : 0;
}

inline std::vector<DWORD> Ids(LxuDOList* list) {
    std::vector<DWORD> ids;
    if (!list) return ids;
    for (std::size_t i = 0; i < list->GetCount(); ++i) ids.push_back(IdOf(list->GetAt(i)));
    delete list;
    return ids;
}

// A tree table in a temporary folder, the article class standing in for kind 4, and a tree
// supplier over the table.
class TreeTest : public ::testing::Test {
protected:
    void Build(const std::vector<Node>& nodes) {
        ds.reset();
        // A fresh folder per build: every book's table is named "tree".
        const std::wstring dir = folder.Path(L"book" + std::to_wstring(++builds));
        std::filesystem::create_directories(std::filesystem::path(dir));
        path = dir + L"/tree";
        Article::treePath = path;
        auto table = CreateTreeTable(path);
        AddNodes(*table, nodes);
        ds = std::make_unique<TreeDS>();
        ds->SetTable(table.release(), LXD_DO_NONE);
    }
    // An article standing for record `id` (only its id is set).
    static Article Ref(DWORD id) {
        Article a;
        a.SetId(id);
        return a;
    }
    std::unique_ptr<LxdDO> Load(DWORD id) {
        LxdLocalMOID key(id);
        return std::unique_ptr<LxdDO>(ds->LxdDS::GetDO(&key));
    }
    std::map<DWORD, Stored> Shape() { return ReadAll(*ds->Table()); }

    objtest::TableFolder folder;
    objtest::KindStandIn articles{LXD_DO_LQMEDIA, MakeArticle};
    std::wstring path;
    int builds = 0;
    std::unique_ptr<TreeDS> ds;
};

} // namespace treetest
