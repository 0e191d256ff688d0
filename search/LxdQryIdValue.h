#pragma once
// What the id-valued query objects (media-type ids and tree nodes) share: their id comparisons.
#include "LxdDO.h"
#include "LxdDOID.h"

namespace lxd::qry {

// Of class T, this one with an id, the other with one of the same value.
template <class T> bool SameIdValue(const LxdDOID* mine, LxdDO& other) {
    if (!mine || !dynamic_cast<T*>(&other)) return false;
    LxdDOID* theirs = other.GetID(nullptr, false);
    return theirs && theirs->GetID() == mine->GetID();
}

} // namespace lxd::qry
