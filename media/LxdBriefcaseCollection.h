#pragma once
// The one road by which the web items update the briefcase's full-text collection. Until a
// search handler is connected there is nothing to update and every call gives true.
#include <functional>

#include "LxdLQTable.h"

class LxdBriefCase;
class LxdIdList;

namespace lxd {

using BriefcaseCollectionUpdate = std::function<bool(LxdBriefCase* briefcase, LxdIdList& ids, eUpdateAction action)>;

// Adds, deletes or updates the listed ids in the briefcase's collection.
bool UpdateBriefcaseCollection(LxdBriefCase* briefcase, LxdIdList& ids, eUpdateAction action);
// Connects the function that does the update (empty: none); gives the one it replaces.
BriefcaseCollectionUpdate ConnectBriefcaseCollectionUpdate(BriefcaseCollectionUpdate update);

} // namespace lxd
