// The web items' road to the briefcase's full-text collection.
#include "LxdBriefcaseCollection.h"

#include <utility>

namespace lxd {
namespace {
BriefcaseCollectionUpdate& Connected() {
    static BriefcaseCollectionUpdate update;
    return update;
}
} // namespace

bool UpdateBriefcaseCollection(LxdBriefCase* briefcase, LxdIdList& ids, eUpdateAction action) {
    const BriefcaseCollectionUpdate& update = Connected();
    return update ? update(briefcase, ids, action) : true;
}

BriefcaseCollectionUpdate ConnectBriefcaseCollectionUpdate(BriefcaseCollectionUpdate update) {
    return std::exchange(Connected(), std::move(update));
}

} // namespace lxd
