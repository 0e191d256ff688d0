#pragma once
// The kind tables behind the factory's object operations: record kind -> data-object class and
// record kind -> id class. LxdFactory::CreateDO and CreateDOID answer from them; each subsystem's
// record classes join the one table (LxdFactoryKinds.cpp) as they are built.
#include "LxdExport.h"
#include "LxdObjectTypes.h"
#include "lxu/types.h"

class LxdDO;
class LxdDOID;

namespace lxd {

// Makes a new, empty object of one data-object class; null when it cannot be made.
using DOCreator = LxdDO* (*)();

// A new, empty data object of the kind's class, owned by the caller; null for a kind that has
// no class (13, kinds outside 1-20, classes not built yet) and when none can be made.
LXD_API LxdDO* CreateDOOfKind(eDOType kind);

// A new id holding `value` in the kind's id class (1 book, 2 binder, 3 bookshelf, 4 article,
// 5 plain id), owned by the caller; null for every other kind.
LXD_API LxdDOID* CreateDOIDOfKind(eDOType kind, DWORD value);

// Puts `creator` in the place of the kind's class (null: the kind makes nothing) and returns the
// creator it replaced, for the caller to put back. Kinds outside 1-20 are left alone (null is
// returned). Tests use it to stand a simple record class in for a kind.
LXD_API DOCreator ReplaceDOCreator(eDOType kind, DOCreator creator);

} // namespace lxd
