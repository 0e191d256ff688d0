// The one table from record kinds to data-object classes, and the id classes of the kinds.
#include "LxdFactoryKinds.h"

#include <array>
#include <atomic>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationPacketDO.h"
#include "LxdBinderDO.h"
#include "LxdBookRightsDO.h"
#include "LxdBookShelfDO.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdMediaDBDO.h"
#include "LxdNetworkUserDO.h"
#include "LxdQryDateDO.h"
#include "LxdQryFixedDO.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdSwapDO.h"
#include "LxdUrlMediaDO.h"

namespace {

using lxd::DOCreator;

template <class T, class... Args> T* MakeNew(Args... args) {
    try {
        return new T(args...);
    } catch (...) {
        return nullptr;
    }
}

template <class T> LxdDO* MakeDO() { return MakeNew<T>(); }
template <class T> LxdDOID* MakeDOID(DWORD value) { return MakeNew<T>(value); }

struct DOKind {
    eDOType kind;
    DOCreator create;
};

// The record classes. Kind 13 has no class. A packet (15) is made with no book record.
constexpr DOKind kDOKinds[] = {
    {LXD_DO_BOOK, &MakeDO<LxdBookDO>},
    {LXD_DO_BINDER, &MakeDO<LxdBinderDO>},
    {LXD_DO_BOOKSHELF, &MakeDO<LxdBookShelfDO>},
    {LXD_DO_LQMEDIA, &MakeDO<LxdLQMediaDO>},
    {LXD_DO_LQMEDIA_UPDATE, &MakeDO<LxdLQMediaUpdateDO>},
    {LXD_DO_BOOK_RIGHTS, &MakeDO<LxdBookRightsDO>},
    {LXD_DO_QRY_HIERARCHICAL, &MakeDO<LxdQryHierarchicalDO>},
    {LXD_DO_QRY_STRING, &MakeDO<LxdQryStringDO>},
    {LXD_DO_QRY_ID, &MakeDO<LxdQryIDDO>},
    {LXD_DO_QRY_TYPE, &MakeDO<LxdQryTypeDO>},
    {LXD_DO_URL_MEDIA, &MakeDO<LxdUrlMediaDO>},
    {LXD_DO_MEDIADB, &MakeDO<LxdMediaDBDO>},
    {LXD_DO_ANNOTATION, &MakeDO<LxdAnnotationDO>},
    {LXD_DO_ANNOTATION_PACKET, &MakeDO<LxdAnnotationPacketDO>},
    {LXD_DO_SAVED_URL_MEDIA, &MakeDO<LxdUrlMediaDO>}, // same class as 9
    {LXD_DO_QRY_DATE, &MakeDO<LxdQryDateDO>},
    {LXD_DO_QRY_FIXED, &MakeDO<LxdQryFixedDO>},
    {LXD_DO_SWAP, &MakeDO<LxdSwapDO>},
    {LXD_DO_NETWORK_USER, &MakeDO<LxdNetworkUserDO>},
};

struct CreatorTable {
    CreatorTable() {
        for (const DOKind& entry : kDOKinds) slots[entry.kind].store(entry.create);
    }
    // Atomic, so that a test standing in a class does not race with suppliers on other threads.
    std::array<std::atomic<DOCreator>, LXD_DO_LAST + 1> slots{};
};

CreatorTable& Creators() {
    static CreatorTable table;
    return table;
}

bool IsKind(eDOType kind) { return kind >= 1 && kind <= LXD_DO_LAST; }

struct IDKind {
    eDOType kind;
    LxdDOID* (*create)(DWORD);
};

constexpr IDKind kIDKinds[] = {
    {LXD_DO_BOOK, &MakeDOID<LxdBookID>},
    {LXD_DO_BINDER, &MakeDOID<LxdBinderID>},
    {LXD_DO_BOOKSHELF, &MakeDOID<LxdBookShelfID>},
    {LXD_DO_LQMEDIA, &MakeDOID<LxdLocalMOID>},
    {LXD_DO_QRY_HIERARCHICAL, &MakeDOID<LxdDOID>},
};

} // namespace

namespace lxd {

LxdDO* CreateDOOfKind(eDOType kind) {
    if (!IsKind(kind)) return nullptr;
    DOCreator create = Creators().slots[kind].load();
    return create ? create() : nullptr;
}

LxdDOID* CreateDOIDOfKind(eDOType kind, DWORD value) {
    for (const IDKind& entry : kIDKinds)
        if (entry.kind == kind) return entry.create(value);
    return nullptr;
}

DOCreator ReplaceDOCreator(eDOType kind, DOCreator creator) {
    if (!IsKind(kind)) return nullptr;
    return Creators().slots[kind].exchange(creator);
}

} // namespace lxd
