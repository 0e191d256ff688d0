// The tree-valued query table's template: its layout, its dump, and the tree built from an
// indented text file, one node per line in tree order.
#include "LxdQryHierarchicalTable.h"

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"
#include "search/LxdQryTableMessages.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdIndexExpressions.h"
#include "storage/LxdTableDeclare.h"

namespace {

// PARENTID, CHILDNUM and NUMCHILD of a node outside the tree.
constexpr DWORD kOutsideTree = 0xFFFFFFFF;

constexpr lxd::FieldDecl kTemplateFields[] = {
    {lxd::fld::ID, 'C', 4},       {lxd::fld::PARENTID, 'C', 4}, {lxd::fld::CHILDNUM, 'C', 4},
    {lxd::fld::NUMCHILD, 'C', 4}, {lxd::fld::NAME, 'M', 10},
};

constexpr lxd::TagDecl kTemplateTags[] = {
    {lxd::tag::ID, lxd::fld::ID, true, false},
    {lxd::tag::TREE, lxd::TreeIndexExpression(), true, false},
};

} // namespace

bool LxdQryHierarchicalTable::CreateTemplateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kTemplateFields)) return false;
    CreateTemplateIndex();
    return MakeTableFile(false);
}

bool LxdQryHierarchicalTable::CreateTemplateIndex() {
    if (!m_pTable) return false;
    lxd::DeclareTags(*m_pTable, kTemplateTags);
    return true;
}

bool LxdQryHierarchicalTable::StartTemplateFill() {
    m_parentIds.fill(0);
    m_childCounts.fill(0);
    m_depth = 0;
    return true;
}

/*
 * Tree building. Entry k of the parent ids is the most recent node at level k - 1 (entry 0 stays
 * 0, the parent of a root); entry k of the child counts is how many nodes level k has had so far
 * under that node; the depth is the level of the most recent node. A line that comes back up
 * closes the levels below it: the node that opened each closed level gets that level's count as
 * its NUMCHILD. Every other node is written with NUMCHILD 0 and keeps it while it has no child.
 */
bool LxdQryHierarchicalTable::AddTemplateRecord(LxdInputFile& input) {
    if (!m_pTable) return false;
    const DWORD line = ++m_recordCounter;
    std::wstring field;
    input.GetField(field);
    const WORD level = WstrToWORD(field);
    input.GetField(field);
    const DWORD id = WstrToDWORD(field);

    if (id == 0)
        SendMsg(lxd::qrymsg::kZeroId, line, 0, field);
    else if (line == 1 && (id != 1 || level != 0))
        SendMsg(lxd::qrymsg::kFirstNotRoot, line, id);
    else if (line != 1 && level == 0)
        SendMsg(lxd::qrymsg::kSecondRoot, line, id);

    m_pTable->SetField(lxd::fld::ID, id);
    if (level < kLevels) {
        if (level > m_depth) {
            if (level > m_depth + 1) SendMsg(lxd::qrymsg::kLevelSkipped, line, id);
            m_childCounts[level] = 1;
            m_depth = level;
        } else {
            ++m_childCounts[level];
            for (; m_depth > level; --m_depth)
                SetFieldByID(m_parentIds[m_depth], lxd::fld::NUMCHILD, m_childCounts[m_depth]);
        }
        // A node at the last level has no children in the tree.
        if (level + 1 < kLevels) m_parentIds[level + 1] = id;
        m_pTable->SetField(lxd::fld::PARENTID, m_parentIds[level]);
        m_pTable->SetField(lxd::fld::CHILDNUM, m_childCounts[level]);
        m_pTable->SetField(lxd::fld::NUMCHILD, DWORD{0});
    } else {
        m_pTable->SetField(lxd::fld::PARENTID, kOutsideTree);
        m_pTable->SetField(lxd::fld::CHILDNUM, kOutsideTree);
        m_pTable->SetField(lxd::fld::NUMCHILD, kOutsideTree);
    }

    input.GetField(field);
    m_pTable->SetField(lxd::fld::NAME, field);
    if (field.empty()) SendMsg(lxd::qrymsg::kEmptyName, line, id);
    return true;
}

bool LxdQryHierarchicalTable::FinishTemplateFill() {
    for (; m_depth > 0; --m_depth) SetFieldByID(m_parentIds[m_depth], lxd::fld::NUMCHILD, m_childCounts[m_depth]);
    StartTemplateFill();
    return true;
}

bool LxdQryHierarchicalTable::DumpTemplateFieldTitles(std::ofstream& out) {
    out << "Id\tParent ID\tChild Num\tNum Children\tName\n\n";
    return true;
}

bool LxdQryHierarchicalTable::DumpTemplateRecord(std::ofstream& out) {
    for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD}) {
        DWORD value = 0;
        m_pTable->GetField(field, value);
        out << value << '\t';
    }
    std::wstring name;
    m_pTable->GetField(lxd::fld::NAME, name);
    lxd::WriteDumpText(out, name);
    out << "\t\n";
    return true;
}
