// The tree-valued query table's book table: its layout, its dump, and the counting of nodes up
// the template tree.
#include "LxdQryHierarchicalTable.h"

#include <utility>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "search/LxdQryIdBookTable.h"
#include "search/LxdQryTableMessages.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kOutsideTree = 0xFFFFFFFF;

} // namespace

LxdQryHierarchicalTable::LxdQryHierarchicalTable() : LxdQryTable(true, true) {}

LxdQryHierarchicalTable::~LxdQryHierarchicalTable() = default;

void LxdQryHierarchicalTable::CreateIndex() {
    if (m_pTable) lxd::DeclareIdTag(*m_pTable);
}

bool LxdQryHierarchicalTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareIdCountFields(*m_pTable)) return false;
    CreateIndex();
    return MakeTableFile(false);
}

bool LxdQryHierarchicalTable::StartUpdateQryData(std::wstring queryName) {
    m_pTemplateTable.reset(LxdFactory().CreateTable(m_dbType));
    std::wstring treePath = m_templateDir;
    AddDirSeparator(treePath);
    treePath += queryName;
    // A tree that cannot be opened shows at the first value counted.
    if (m_pTemplateTable)
        lxd::OpenOrFail([&] { return m_pTemplateTable->InitFile(treePath, false, false, false, true) == 0; });
    return LxdQryTable::StartUpdateQryData(std::move(queryName));
}

bool LxdQryHierarchicalTable::FinishUpdateQryData() {
    m_pTemplateTable.reset();
    return true;
}

DWORD LxdQryHierarchicalTable::NodeOf(const std::wstring& value) {
    const DWORD id = WstrToDWORD(value);
    // No node has the id 0.
    if (id == 0) SendMsg(lxd::qrymsg::kValueNotInTree, m_currentID, 0);
    return id;
}

bool LxdQryHierarchicalTable::AddQryData(std::wstring value) {
    const DWORD id = NodeOf(value);
    return id != 0 && AddQryDataById(id);
}

bool LxdQryHierarchicalTable::DeleteQryData(std::wstring value) {
    const DWORD id = NodeOf(value);
    return id != 0 && DeleteQryDataById(id);
}

bool LxdQryHierarchicalTable::AddQryDataById(DWORD id) {
    return AddById(id, 0);
}

bool LxdQryHierarchicalTable::DeleteQryDataById(DWORD id) {
    return DeleteById(id, 0);
}

DWORD LxdQryHierarchicalTable::TemplateParent(DWORD id, bool& found) {
    DWORD parent = 0;
    found = FindId(m_pTemplateTable.get(), id) && m_pTemplateTable->GetField(lxd::fld::PARENTID, parent) == 0;
    if (!found) SendMsg(lxd::qrymsg::kValueNotInTree, m_currentID, id);
    // A node outside the tree stands alone.
    return found && parent != kOutsideTree ? parent : 0;
}

/*
 * A node's COUNT is the number of times it was counted itself plus the number of its children
 * that have a row: a node new to the book first counts in its parent (which, if new, counts in
 * its own parent ...), and a row that goes counts out of its parent. The climb stops after as
 * many levels as a tree has, so a damaged tree whose parents run in a circle cannot recurse for
 * ever.
 */
bool LxdQryHierarchicalTable::AddById(DWORD id, WORD climb) {
    if (FindId(m_pTable.get(), id)) return CountCurrentRow();
    bool found = false;
    const DWORD parent = TemplateParent(id, found);
    if (!found || !m_pTable) return false;
    if (parent != 0 && climb + 1 < kLevels) AddById(parent, climb + 1);
    return AppendCountedId(id);
}

bool LxdQryHierarchicalTable::DeleteById(DWORD id, WORD climb) {
    if (!FindId(m_pTable.get(), id)) return false;
    DWORD count = 0;
    m_pTable->GetField(lxd::fld::COUNT, count);
    if (!UncountCurrentRow()) return false;
    if (count > 1) return true;
    bool found = false;
    const DWORD parent = TemplateParent(id, found);
    if (!found) return false;
    if (parent != 0 && climb + 1 < kLevels) DeleteById(parent, climb + 1);
    return true;
}

bool LxdQryHierarchicalTable::DumpFieldTitles(std::ofstream& out) {
    lxd::DumpIdCountTitles(out);
    return true;
}

bool LxdQryHierarchicalTable::DumpRecord(std::ofstream& out) {
    lxd::DumpIdCountRecord(*m_pTable, out);
    return true;
}
