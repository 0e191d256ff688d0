// The tree part of an update packet: its four passes in order, the first walk that collects the
// deletions and the additions under the root, the deletions, and the tree supplier the passes
// share.
#include "LxdBookUpdater.h"
#include "UpdateIdLists.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdBriefCase.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "UpdatePacketWork.h"
#include "UpdateStepHook.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kTagListSupplier = static_cast<eDSType>(0);
constexpr eDSType kTreeSupplier = static_cast<eDSType>(5);
constexpr eContextProgressIndicator kPassStart{6};
constexpr eContextProgressIndicator kPassStep{0};
constexpr DWORD kRootID = 1;
constexpr DWORD kOutsideOutline = 0xFFFFFFFF;
void MakeIdList(std::unique_ptr<LxdIdList>& list) {
    if (!list) list = lxd::update::NewIdList();
}

} // namespace

bool LxdBookUpdater::UpdateTree(std::wstring& packetTree, std::wstring& bookTree) {
    MakeIdLists();
    // The ids stay in the members: the run submits them once the packet is committed.
    return SortDOs(packetTree) && ProcessDeletedDOs() && ProcessFirstLevelAddedDOs() &&
           UpdateTreeExceptFirstLevel(packetTree, bookTree);
}

void LxdBookUpdater::MakeIdLists() {
    MakeIdList(m_deletedIds);
    MakeIdList(m_updatedIds);
    MakeIdList(m_addedIds);
}

bool LxdBookUpdater::ReportPassStart(DWORD first, DWORD total) {
    m_passStart = static_cast<std::int32_t>(std::time(nullptr));
    return Progress(first, total, kPassStart, m_passStart);
}

bool LxdBookUpdater::ReportPassStep(DWORD current, DWORD total) {
    return Progress(current, total, kPassStep, m_passStart);
}

// The first walk, in update sequence: additions directly under the root are kept in descending
// sequence (each at the front), deletions in ascending sequence.
bool LxdBookUpdater::SortDOs(std::wstring& packetTree) {
    m_firstLevelAdditions = std::make_unique<LxuDOList>();
    m_deletions = std::make_unique<LxuDOList>();
    std::vector<std::unique_ptr<LxdLQMediaUpdateDO>> additions;
    auto supplier = std::make_unique<LxdTagListDS>(kTagListSupplier);
    supplier->SetInitPointer(m_book);
    supplier->SetTable(packetTree, m_tableEngine, false, LXD_DO_NONE, true);
    supplier->SetTag(lxd::tag::UPDTSEQ);
    const DWORD total = supplier->GetNumRecs();
    if (!ReportPassStart(1, total)) return false;
    std::unique_ptr<LxdDO> current(supplier->GetStart());
    for (DWORD i = 1; current; ++i) {
        auto* record = dynamic_cast<LxdLQMediaUpdateDO*>(current.get());
        if (!record) break;
        if (!ReportPassStep(i, total)) return false;
        if (record->GetUpdateAction() == LXD_UPD_ADD && IsFirstLevelDO(record))
            additions.emplace_back(record->clone());
        else if (record->GetUpdateAction() == LXD_UPD_DELETE)
            m_deletions->Add(record->clone());
        if (i == 1) lxd::update::ReachedUpdateStep(lxd::update::UpdateStep::InTreePass, 1);
        current.reset(supplier->GetNext(*current));
    }
    for (auto at = additions.rbegin(); at != additions.rend(); ++at) m_firstLevelAdditions->Add(at->release());
    return true;
}

bool LxdBookUpdater::IsFirstLevelDO(LxdHierarchicalDO* object) {
    if (!object || !object->GetParentID()) return false;
    auto* media = dynamic_cast<LxdLQMediaDO*>(object);
    if (!media) return false;
    const eMOType kind = media->GetMOType();
    return kind != LXD_MO_EMBEDDED && kind != LXD_MO_AMI && object->GetParentID()->GetID() == kRootID;
}

bool LxdBookUpdater::ProcessDeletedDOs() {
    OpenHierarchicalDS();
    std::unique_ptr<LxdLQMediaDO> root(LoadStored(kRootID));
    std::unique_ptr<LxuDOList> deletions = std::move(m_deletions);
    if (!deletions || !root) return true;
    const DWORD count = static_cast<DWORD>(deletions->GetCount());
    if (count == 0) return true;
    if (!ReportPassStart(0, count)) return false;
    for (DWORD i = 1; i <= count; ++i) {
        auto* copy = dynamic_cast<LxdLQMediaUpdateDO*>(deletions->GetAt(i - 1));
        if (!copy || !ReportPassStep(i, count)) return false;
        std::unique_ptr<LxdLQMediaDO> stored(LoadStored(copy->GetIdAsDWORD()));
        DeleteDO(copy, stored.get());
        if (i == 1) lxd::update::ReachedUpdateStep(lxd::update::UpdateStep::InTreePass, 2);
    }
    deletions.reset();
    ReindexTree();
    return true;
}

// The children go first, deepest first, so that each deletion is one record.
bool LxdBookUpdater::DeleteDO(LxdLQMediaUpdateDO*, LxdLQMediaDO* stored) {
    if (!stored || !m_treeSupplier) return false;
    // Embedded objects and media-database items lie outside the outline: no parent, no children.
    LxdDOID* parentID = stored->GetParentID();
    const bool embedded = stored->GetMOType() == LXD_MO_EMBEDDED || !parentID || parentID->GetID() == kOutsideOutline;
    if (!embedded) {
        for (DWORD n = stored->LxdHierarchicalDO::GetNumberOfChildren(); n >= 1 && n != kOutsideOutline; --n) {
            std::unique_ptr<LxdDO> child(m_treeSupplier->GetChild(*stored, n));
            if (auto* article = dynamic_cast<LxdLQMediaDO*>(child.get())) DeleteDO(nullptr, article);
        }
    }
    const DWORD id = stored->GetIdAsDWORD();
    UpdateQueryEntries(stored, LXD_UPD_DELETE);
    m_deletedIds->Add(id);
    m_addedIds->Remove(id);
    m_updatedIds->Remove(id);
    std::vector<std::wstring> files;
    stored->GetExternalFiles(files);
    DropExternalFiles(files, nullptr);
    if (!embedded) {
        std::unique_ptr<LxdLQMediaDO> parent(LoadStored(parentID->GetID()));
        if (parent) m_treeSupplier->DeleteChild(*parent, stored->GetChildNum());
    } else {
        m_treeSupplier->Delete(id);
    }
    if (m_updateViewdata && m_updateViewdata->IsTableOpen() &&
        m_updateViewdata->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) {
        m_updateViewdata->DeleteRec(-1);
        m_updateViewdata->FlushFile();
    }
    // The briefcase is the whole library's: inside a packet its references go only once the
    // packet is committed.
    if (m_work) {
        m_work->briefcaseIds.push_back(id);
        return true;
    }
    LxdBookDO* record = m_book ? m_book->GetBookDO() : nullptr;
    LxdBriefCase* briefcase = m_library ? m_library->GetBriefCase() : nullptr;
    if (!record || !record->GetBookID() || !briefcase) return false;
    return briefcase->DeleteReferencesToDO(id, record->GetBookID()->GetID());
}

bool LxdBookUpdater::OpenHierarchicalDS() {
    if (m_treeSupplier || !m_book) return true;
    std::wstring path;
    m_book->GetPath(path, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK, true);
    auto supplier = std::make_unique<LxdHierarchicalDS>(kTreeSupplier);
    supplier->SetInitPointer(m_book);
    if (LxdBookDO* record = m_book->GetBookDO()) supplier->SetBookID(record->GetBookID());
    supplier->SetTable(path, LXD_DB_CODEBASE, false, LXD_DO_NONE, true);
    supplier->SetPackOnEveryDelete(false);
    m_treeSupplier = std::move(supplier);
    return true;
}

void LxdBookUpdater::ReindexTree() {
    const bool wasOpen = m_treeSupplier != nullptr;
    m_treeSupplier.reset();
    if (!m_bookPath.empty()) CloseAllTablesFromPath(m_bookPath);
    std::wstring path;
    if (m_library) m_library->GetPath(path, LXD_FT_BOOK_TREE, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!path.empty()) {
        LxdTreeTable tree;
        tree.Init(path, LXD_DB_CODEBASE, nullptr);
        tree.ReBuildIndexFile(false);
    }
    if (!m_bookPath.empty()) CloseAllTablesFromPath(m_bookPath);
    if (wasOpen) OpenHierarchicalDS();
}

LxdLQMediaDO* LxdBookUpdater::LoadStored(DWORD id) {
    if (!m_treeSupplier || id == 0) return nullptr;
    LxdLocalMOID key(id);
    std::unique_ptr<LxdDO> object(m_treeSupplier->GetDO(key));
    auto* article = dynamic_cast<LxdLQMediaDO*>(object.get());
    if (article) object.release();
    return article;
}

// The book's tables stay open from one record to the next within a pass (nothing replaces their
// files meanwhile); each pass ends with them closed, and so do the commit and the rollback.
void LxdBookUpdater::UpdateQueryEntries(LxdLQMediaDO* object, std::int32_t action) {
    if (!m_compiler || !object) return;
    m_compiler->UpdateQryTables(m_queryTypes, m_queryTables, object, static_cast<eUpdateAction>(action));
}

void LxdBookUpdater::DropExternalFiles(const std::vector<std::wstring>& files, LxdLQMediaDO* kept) {
    std::vector<std::wstring> still;
    if (kept) kept->GetExternalFiles(still);
    for (const std::wstring& file : files) {
        if (std::find(still.begin(), still.end(), file) != still.end()) continue;
        // The files stay until the packet is committed: a rolled-back packet still needs them.
        if (m_work)
            m_work->externalFiles.push_back(file);
        else
            DeleteOneFile(file);
    }
}
