#pragma once
// The bookcase and briefcase the sample host makes for its libraries: the tables made with the
// library's table classes, the nodes added through the libraries' tree suppliers, and a
// briefcase table of the previous layout for a library that still has one.
#include <string>
#include <vector>

#include "host_commands.h"
#include "lxu/types.h"

class LxdUrlMediaDO;

namespace host {

// One line of "briefcase.txt": "binder|name|description", or "url|name|address" for a URL item
// of the binder above it.
struct BriefcaseRow {
    bool binder = false;
    std::wstring name, text;
};

// One record of a briefcase table as the rows lay it out: binders under the root (id 1), each
// row's id one more than the row before.
struct BriefcaseNode {
    DWORD id, parent, childNumber, children;
    unsigned char doType;
    std::wstring name, url;
};

// The rows of the sample "briefcase.txt"; false when it cannot be read, is empty or a URL item
// comes before any binder.
bool ReadBriefcaseRows(const HostContext& ctx, std::vector<BriefcaseRow>& rows);
// The root and the rows' records, in the order the rows come.
std::vector<BriefcaseNode> LayOutBriefcase(const std::vector<BriefcaseRow>& rows);

// A new "bookcase" (its root and seed shelves) and "briefcase" (its root binder) for the library.
bool CreateCaseTables(LxdLibrary& library);
// A new, empty user "preferences" table for a library that has none.
bool CreateUserPreferences(LxdLibrary& library);
// The shelf "Reference" between the seed shelves, holding every opened book of the library.
bool AddReferenceShelf(LxdLibrary& library);
// The rows as binders and URL items under the briefcase's root.
bool FillBriefcase(LxdLibrary& library, const std::vector<BriefcaseRow>& rows);
// Adds the URL item at the end of the briefcase's first binder; the item takes its record's id.
bool AddUrlItemToFirstBinder(LxdLibrary& library, LxdUrlMediaDO& item);
// A briefcase table of the previous layout (no sort name, tags ID and TREE) at `path` holding
// the root and the rows.
bool CreateOldBriefcase(const std::wstring& path, const std::vector<BriefcaseRow>& rows);

} // namespace host
