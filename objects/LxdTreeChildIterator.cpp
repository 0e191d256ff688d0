// The walker over the children of one node of a book's tree table.
#include "LxdBook.h"
#include "LxdHierarchicalDS.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kAllOnes = 0xFFFFFFFF;

} // namespace

LxdTreeChildIterator::LxdTreeChildIterator() = default;

LxdTreeChildIterator::~LxdTreeChildIterator() = default;

void LxdTreeChildIterator::Init(LxdBook* book, DWORD parentId) {
    Init(book ? book->GetTreeTable(true) : nullptr, parentId);
}

void LxdTreeChildIterator::Init(LxdTable* treeTable, DWORD parentId) {
    m_table.reset(treeTable);
    m_parentId = parentId;
    m_childCount = 0;
    m_nextChild = 1;
    if (!m_table) return;
    // A parent that is not found leaves nothing to walk.
    if (m_table->Find(parentId, lxd::tag::ID, true) == 0) m_table->GetField(lxd::fld::NUMCHILD, m_childCount);
}

LxdTable* LxdTreeChildIterator::GetNext() {
    if (!m_table) return nullptr;
    if (m_nextChild <= m_childCount && m_childCount != kAllOnes) {
        m_table->Find(m_parentId, m_nextChild, lxd::tag::TREE, true);
        ++m_nextChild;
        return m_table.get();
    }
    m_table.reset();
    return nullptr;
}
