#pragma once
// What the bookcase and the briefcase share: their one tree supplier over their table, shared by
// reference count, and the removal of a list of nodes through it.
#include <string>
#include <vector>

#include "LxdDS.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdHierarchicalDS;
class LxdLibrary;

namespace lxd {

// A tree supplier of `kind` over the table at `path` (opened, never created; each record's DOTYPE
// chooses its object, which is initialised with the library). A table that does not open leaves
// the supplier without one: it then answers every request as empty.
LxdHierarchicalDS* MakeCaseTreeSupplier(eDSType kind, const std::wstring& path, eDBType engine, LxdLibrary* library);
// One reference of the cached supplier given back; at the last it is deleted and the cache
// cleared. True.
bool ReleaseCaseTreeSupplier(LxdHierarchicalDS*& cached);
// Removes the nodes (each with its subtree) of the table at `path` through the owner's tree
// supplier of `kind`; false without the supplier or when a node cannot be removed (the others are
// still removed).
bool DeleteCaseNodes(LxdDSFactory& owner, eDSType kind, const std::wstring& path, eDBType engine,
                     const std::vector<DWORD>& ids);

} // namespace lxd
