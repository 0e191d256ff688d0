// The tree supplier's deletions (a node with its whole subtree, depth first) and moves of a node
// among its siblings.
#include <memory>

#include "LxdDO.h"
#include "LxdFactoryKinds.h"
#include "LxdHierarchicalDS.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kAllOnes = 0xFFFFFFFF;

// Counts the depth of the running deletion for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(DWORD& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    DWORD& depth_;
};

} // namespace

bool LxdHierarchicalDS::Delete(DWORD id) {
    DepthGuard depth(m_deleteDepth);
    // A subtree cannot be deeper than the table has records, unless a node is its own ancestor.
    if (m_deleteDepth > StepLimit() || !SeekID(id)) return false;
    const DWORD children = Read(lxd::fld::NUMCHILD);
    if (children != kAllOnes) {
        // The last child first: each child's deletion lowers this node's NUMCHILD by one.
        for (DWORD k = children; k >= 1; --k) {
            if (!SeekChild(id, k) || !Delete(Read(lxd::fld::ID))) return false;
        }
        if (!SeekID(id)) return false;
    }
    const DWORD parent = Read(lxd::fld::PARENTID);
    const DWORD number = Read(lxd::fld::CHILDNUM);
    unsigned char kind = 0;
    m_table->GetField(lxd::fld::DOTYPE, kind);
    if (kind == LXD_DO_SAVED_URL_MEDIA) {
        // An offline copy keeps files outside the table, which go first.
        std::unique_ptr<LxdDO> item(lxd::CreateDOOfKind(LXD_DO_SAVED_URL_MEDIA));
        if (item) {
            item->Init(m_initPointer);
            item->LoadData(m_table.get());
            item->AboutToDeleteDOFromDB();
        }
        if (!SeekID(id)) return false;
    }
    if (m_table->DeleteRec(-1) != 0) return false;
    // The root (PARENTID 0) and records outside the outline have no parent to update.
    if (parent == 0 || parent == kAllOnes) return true;
    if (!SeekID(parent)) return false;
    const DWORD siblings = Read(lxd::fld::NUMCHILD);
    if (siblings == 0 || siblings == kAllOnes) return false;
    Write(lxd::fld::NUMCHILD, siblings - 1);
    for (DWORD k = number + 1; k <= siblings && k > number; ++k)
        if (SeekChild(parent, k)) Write(lxd::fld::CHILDNUM, k - 1);
    return true;
}

bool LxdHierarchicalDS::DeleteChild(LxdDO& parent, DWORD childNumber) {
    DWORD parentId = 0;
    if (!m_table || !IdOf(parent, parentId) || !SeekChild(parentId, childNumber)) return false;
    const bool deleted = Delete(Read(lxd::fld::ID));
    m_table->WriteRec();
    if (m_packOnEveryDelete) m_table->PackFile(true);
    return deleted;
}

bool LxdHierarchicalDS::MoveDO(LxdDO* object, DWORD newPosition) {
    DWORD id = 0;
    if (!object || !m_table || !IdOf(*object, id) || !SeekID(id)) return false;
    const DWORD old = Read(lxd::fld::CHILDNUM);
    const DWORD parent = Read(lxd::fld::PARENTID);
    if (old == newPosition || newPosition == 0) return false;
    if (!SeekID(parent) || newPosition > Read(lxd::fld::NUMCHILD)) return false;
    if (!SeekID(id) || !Write(lxd::fld::CHILDNUM, kAllOnes)) return false;
    if (old < newPosition) {
        for (DWORD k = old + 1; k <= newPosition; ++k)
            if (SeekChild(parent, k)) Write(lxd::fld::CHILDNUM, k - 1);
    } else {
        for (DWORD k = old - 1; k >= newPosition; --k)
            if (SeekChild(parent, k)) Write(lxd::fld::CHILDNUM, k + 1);
    }
    if (!SeekID(id) || !Write(lxd::fld::CHILDNUM, newPosition)) return false;
    object->Init(m_initPointer);
    object->LoadData(m_table.get());
    return true;
}
