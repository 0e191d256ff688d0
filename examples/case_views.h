#pragma once
// What the sample host shows of a library's bookcase and briefcase: a tree walked node by node
// through its supplier, and the briefcase's URL items with their stored addresses.
#include <string>
#include <vector>

#include "host_commands.h"
#include "LxdDS.h"
#include "LxdObjectTypes.h"
#include "lxu/types.h"

namespace host {

// One node of a tree as the walk met it (depth 0: a child of the root).
struct TreeEntry {
    int depth;
    eDOType kind;
    std::wstring name;
    DWORD bookID;
    bool operator==(const TreeEntry&) const = default;
};

// The tree of the library's supplier `kind` (2 the bookcase, 7 the briefcase) below its root,
// printed one line per node; empty when the library hands out no such tree.
std::vector<TreeEntry> PrintTree(LxdLibrary& library, eDSType kind);

// One URL item of the briefcase: its name and the address its record holds.
struct UrlItem {
    std::wstring name, address;
    bool operator==(const UrlItem&) const = default;
};

// The URL items (supplier kind 22) in the order the supplier gives them, printed.
std::vector<UrlItem> PrintUrlItems(LxdLibrary& library);

} // namespace host
