/*
 * Writes tree nodes into bookcase and briefcase tables and reads them back through the table
 * layer, so stored records can be set up and checked without the library's tree operations. Each
 * maker creates its table inside an inner scope and appends the nodes only after that object is
 * gone, through a second one from OpenTable. StoredNodes reads the records raw, and Children
 * derives one parent's order from them. A failed assertion returns from the helper it occurs in,
 * not from the test that called it.
 */
#include "cases_fixture.h"

#include <map>
#include <memory>

#include "LxdBookCaseTable.h"
#include "LxdBriefCaseTable.h"
#include "LxdFactory.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace libtest {

// Each record goes through the same four steps: start the append, blank the buffer, set the
// fields, append. Blanking comes first so that a field skipped below holds no value of the node
// before it. Counts and child numbers are stored as given, so a test can write an inconsistent
// tree.
void AppendNodes(const fs::path& path, const std::vector<Node>& nodes) {
    auto table = OpenTable(path);
    ASSERT_TRUE(table) << path;
    for (const Node& node : nodes) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, node.id);
        table->SetField(lxd::fld::PARENTID, node.parent);
        table->SetField(lxd::fld::CHILDNUM, node.childNumber);
        table->SetField(lxd::fld::NUMCHILD, node.children);
        table->SetField(lxd::fld::DOTYPE, node.doType);
        // An id of 0 means none: the field stays as Blank left it.
        if (node.bookID) table->SetField(lxd::fld::BOOKID, node.bookID);
        if (node.articleID) table->SetField(lxd::fld::MOID, node.articleID);
        table->SetField(lxd::fld::NAME, node.name);
        if (table->IsFieldInTable(lxd::fld::URL)) table->SetField(lxd::fld::URL, node.url);
        // The layout made by MakeOldBriefcase has no NAMESORT, so the sort name is derived only
        // where the table has a place for it.
        if (table->IsFieldInTable(lxd::fld::NAMESORT))
            table->SetField(lxd::fld::NAMESORT, GetNormalizedLowerCaseName(node.name));
        ASSERT_EQ(0, table->Append());
    }
}

void SetChildCounts(const fs::path& path, const std::vector<std::pair<DWORD, DWORD>>& counts) {
    auto table = OpenTable(path);
    ASSERT_TRUE(table) << path;
    for (const auto& [id, count] : counts) {
        // The record must be found first, since WriteRec rewrites the current record. An unknown
        // id stops here, with the earlier pairs already written.
        ASSERT_EQ(0, table->Find(id, lxd::tag::ID, true)) << id;
        table->SetField(lxd::fld::NUMCHILD, count);
        ASSERT_EQ(0, table->WriteRec());
    }
}

std::vector<Node> StoredNodes(const fs::path& path) {
    std::vector<Node> nodes;
    auto table = OpenTable(path);
    // A table that does not open gives the same empty list as a table without records.
    if (!table) return nodes;
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
        Node node{0, 0, 0, 0, 0};
        table->GetField(lxd::fld::ID, node.id);
        table->GetField(lxd::fld::PARENTID, node.parent);
        table->GetField(lxd::fld::CHILDNUM, node.childNumber);
        table->GetField(lxd::fld::NUMCHILD, node.children);
        table->GetField(lxd::fld::DOTYPE, node.doType);
        table->GetField(lxd::fld::BOOKID, node.bookID);
        table->GetField(lxd::fld::MOID, node.articleID);
        table->GetField(lxd::fld::NAME, node.name);
        table->GetField(lxd::fld::URL, node.url);
        nodes.push_back(node);
    }
    return nodes;
}

// The map sorts by child number and keeps every id that claims it. Numbers 1, 2, 2, 3 give the
// first id, 0, and the last id. After a gap the expected number stays behind, so 1, 3, 4 give the
// first id, 0, 0.
std::vector<DWORD> Children(const fs::path& path, DWORD parent) {
    std::map<DWORD, std::vector<DWORD>> byNumber;
    for (const Node& node : StoredNodes(path))
        if (node.parent == parent) byNumber[node.childNumber].push_back(node.id);
    std::vector<DWORD> children;
    DWORD expected = 1;
    for (const auto& [number, ids] : byNumber) {
        children.push_back(number == expected && ids.size() == 1 ? ids.front() : 0);
        ++expected;
    }
    return children;
}

void MakeOldBriefcase(const fs::path& path, const std::vector<Node>& nodes) {
    {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::NUMCHILD, lxd::fld::CHILDNUM})
            table->AddField(field, 'C', 4, 0);
        table->AddField(lxd::fld::NAME, 'M', 10, 0);
        table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
        table->AddField(lxd::fld::BOOKID, 'C', 4, 0);
        table->AddField(lxd::fld::MOID, 'C', 4, 0);
        table->AddField(lxd::fld::DESCRIPT, 'M', 10, 0);
        table->AddField(lxd::fld::URL, 'M', 10, 0);
        table->AddIndex(lxd::tag::ID, "ID", nullptr, true, false, false);
        table->AddIndex(lxd::tag::TREE, "PARENTID+CHILDNUM", nullptr, true, false, false);
        // The table object ends with this scope, so the new file is let go before AppendNodes
        // opens it again.
        ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    }
    AppendNodes(path, nodes);
}

void CasesTest::MakeBookcase(const std::vector<Node>& nodes) {
    {
        LxdBookCaseTable table;
        table.Init(Bookcase().wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    AppendNodes(Bookcase(), nodes);
}

void CasesTest::MakeBriefcase(const std::vector<Node>& nodes, const fs::path* path) {
    // Without a path the briefcase goes into the data folder; a path elsewhere may name a folder
    // that does not exist yet, hence the create_directories below.
    const fs::path at = path ? *path : Briefcase();
    fs::create_directories(at.parent_path());
    {
        LxdBriefCaseTable table;
        table.Init(at.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    AppendNodes(at, nodes);
}

void CasesTest::OpenWithCases() {
    Open();
    ASSERT_TRUE(library_->CreateBookCaseAndBriefCase());
}

} // namespace libtest
