// The library's bookcase: the shared tree supplier over "bookcase" and the removal of a book's
// nodes.
#include "LxdBookCase.h"

#include <memory>
#include <string>
#include <vector>

#include "LibraryOpen.h"
#include "LxdBookDO.h"
#include "LxdCaseNodes.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kBookcaseKind = static_cast<eDSType>(2);

} // namespace

LxdBookCase::LxdBookCase() { m_dbType = LXD_DB_CODEBASE; }

LxdBookCase::~LxdBookCase() {
    if (m_treeDS) ReleaseDS(m_treeDS);
}

LxdDS* LxdBookCase::GetDS(eDSType, const LxdDO&, const LxdBookDO*) { return nullptr; }

LxdDS* LxdBookCase::GetDS(const LxdDO&, const LxdBookDO*) { return nullptr; }

LxdDS* LxdBookCase::GetDS(eDSType kind, const LxdBookDO*) {
    if (kind != kBookcaseKind || !m_library) return nullptr;
    if (!m_treeDS) {
        std::wstring path;
        if (!m_library->GetPath(path, LXD_FT_BOOKCASE, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return nullptr;
        m_treeDS = lxd::MakeCaseTreeSupplier(kind, path, m_dbType, m_library);
    }
    m_treeDS->IncRefCount();
    return m_treeDS;
}

bool LxdBookCase::ReleaseDS(LxdDS* supplier) {
    return supplier && supplier == m_treeDS && lxd::ReleaseCaseTreeSupplier(m_treeDS);
}

bool LxdBookCase::Init(LxdLibrary* library) {
    m_library = library;
    return true;
}

bool LxdBookCase::DeleteBook(LxdBookDO* book) {
    if (!m_library || !book || !book->GetBookID()) return false;
    std::wstring path;
    if (!m_library->GetPath(path, LXD_FT_BOOKCASE, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return false;
    // The book's nodes are gathered before the first is removed: the removal renumbers their
    // siblings under the list's feet.
    std::vector<DWORD> nodes;
    {
        LxdTagValueListDS list(kBookcaseKind);
        list.SetInitPointer(m_library);
        // A table that exists but does not open cannot be cleared: not a success.
        if (!lxd::OpenOrFail([&] { return list.SetTable(path, m_dbType, false, LXD_DO_NONE, true); })) return false;
        list.SetTag(lxd::tag::BOOKID);
        list.SetKey(book->GetBookID()->GetID(), LxdTagValueListDS::VALUE_DWORD);
        LxdBookDO scratch;
        for (std::unique_ptr<LxdDO> node{list.GetStart()}; node; node.reset(list.GetNext(scratch)))
            if (dynamic_cast<LxdBookDO*>(node.get())) nodes.push_back(list.GetCurrentID());
    }
    return lxd::DeleteCaseNodes(*this, kBookcaseKind, path, m_dbType, nodes);
}
