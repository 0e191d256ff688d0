#pragma once
// Query value tables written through the table layer, in the layouts the template compiler and
// the book compiler give them: the query-type list, a template tree, a template id list and a
// book's value table.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdTable.h"
#include "lxu/types.h"

namespace qrytest {

namespace fs = std::filesystem;

struct QueryTypeRow {
    std::wstring name;
    std::wstring queryName;
    BYTE type;
};

struct TreeRow {
    DWORD id;
    DWORD parent;
    DWORD childNumber;
    DWORD children;
    std::wstring name;
};

struct IdRow {
    DWORD id;
    std::wstring name;
};

// "query": NAME, QRYNAME, QRYTYPE; tags "NAME" and "QRYNAME". The table is handed back open.
std::unique_ptr<LxdTable> MakeQueryTypes(const fs::path& path, const std::vector<QueryTypeRow>& rows);
// A template tree: ID, PARENTID, CHILDNUM, NUMCHILD, NAME (memo); tags "ID" and "TREE".
void MakeTemplateTree(const fs::path& path, const std::vector<TreeRow>& rows);
// A template id list: ID, NAME; tags "ID" and caseless "NAME".
void MakeTemplateIds(const fs::path& path, const std::vector<IdRow>& rows);
// A book's value table: ID, COUNT (2 for every id, so that a value counts more than once); tag "ID".
void MakeBookValues(const fs::path& path, const std::vector<DWORD>& ids);
// The number of records of the table at `path`, those marked deleted included.
std::int32_t RecordCount(const fs::path& path);

} // namespace qrytest
