// The update-packet builder's walks over a new edition's tree: by update sequence, and the
// embedded objects in id order.
#include "LxdBookDeltaBuilder.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr auto kListSupplier = static_cast<eDSType>(0);

// The object as an update record, deleted when it is of another class.
LxdLQMediaUpdateDO* AsUpdateRecord(LxdDO* object) {
    auto* update = dynamic_cast<LxdLQMediaUpdateDO*>(object);
    if (!update) delete object;
    return update;
}

} // namespace

LxdLQMediaUpdateDO* LxdBookDeltaBuilder::GetFirstDOFromTreeDS(LxdBook* book) {
    CloseTreeDS();
    if (!book) return nullptr;
    std::wstring path;
    book->GetPath(path, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK, true);
    m_treeWalk = std::make_unique<LxdTagListDS>(kListSupplier);
    m_treeWalk->SetInitPointer(book);
    m_treeWalk->SetBookID(book->GetID());
    // Each record's DOTYPE decides its class: 11, the update record, in an update-mode tree.
    if (!m_treeWalk->SetTable(path, LXD_DB_CODEBASE, false, LXD_DO_NONE, true)) return nullptr;
    m_treeWalk->SetTag(lxd::tag::UPDTSEQ);
    return AsUpdateRecord(m_treeWalk->GetStart());
}

LxdLQMediaUpdateDO* LxdBookDeltaBuilder::GetNextDOFromTreeDS() {
    if (!m_treeWalk) return nullptr;
    return AsUpdateRecord(m_treeWalk->GetNext());
}

void LxdBookDeltaBuilder::CloseTreeDS() { m_treeWalk.reset(); }

LxdListDS* LxdBookDeltaBuilder::CreateIDList(LxdBookDO* book) {
    LxdBook* opened = book ? book->GetBook() : nullptr;
    if (!opened) return nullptr;
    LxdTable* tree = opened->GetTreeTable(true);
    if (!tree) return nullptr;
    auto list = std::make_unique<LxdTagListDS>(kListSupplier);
    list->SetInitPointer(opened);
    list->SetBookID(opened->GetID());
    list->SetTable(tree, LXD_DO_LQMEDIA_UPDATE);
    list->SetTag(lxd::tag::ID);
    return list.release();
}

/* The search loads plain media objects (kind 4) and skips every one that is not embedded; the
   found one is loaded again by its id as an update record (kind 11), which the list keeps. */
LxdLQMediaUpdateDO* LxdBookDeltaBuilder::GetNextEmbedded(LxdMediaDO* current, LxdListDS* list) {
    if (!list) return nullptr;
    list->SetDOType(LXD_DO_LQMEDIA);
    std::unique_ptr<LxdDO> found(current ? list->GetNext(*current) : list->GetStart());
    while (found) {
        auto* media = dynamic_cast<LxdMediaDO*>(found.get());
        if (media && media->GetMOType() == LXD_MO_EMBEDDED) break;
        LxdDO& passed = *found;
        found.reset(list->GetNext(passed));
    }
    if (!found) return nullptr;
    list->SetDOType(LXD_DO_LQMEDIA_UPDATE);
    LxdDOID* id = found->GetID(nullptr, false);
    if (!id) return nullptr;
    return AsUpdateRecord(list->GetDO(id));
}

bool LxdBookDeltaBuilder::FirstHasHigherID(LxdMediaDO* first, LxdMediaDO* second) {
    if (!first || !second) return false;
    LxdDOID* a = first->GetID(nullptr, false);
    LxdDOID* b = second->GetID(nullptr, false);
    return a && b && *a > *b;
}

void LxdBookDeltaBuilder::GetDOName(LxdDO* record, std::wstring& name) {
    LxdDOID* id = record ? record->GetID(nullptr, false) : nullptr;
    if (!id) return;
    std::wstring text;
    DWordToWstrDec(text, id->GetID(), true);
    name = text + L" " + record->GetName(0);
}
