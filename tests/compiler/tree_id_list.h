#pragma once
// Ids read from tables through the table layer: a list field (REFLIST, EMBEDLIST) of one record of
// a tree table, and a table's ids checked against its "ID" tag.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "library_fixture.h"
#include "storage/LxdFieldNames.h"

namespace lxdtest {

inline std::vector<DWORD> TreeIdList(const std::filesystem::path& tree, DWORD id, const char* field) {
    auto table = libtest::OpenTable(tree);
    if (!table || table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return {99999};
    std::string bytes(table->GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table->GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    std::vector<DWORD> ids(bytes.size() / 4);
    if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * 4);
    return ids;
}

// The ids of a table's records in record order; empty when the table does not open or one of them
// is not found again on the "ID" tag.
inline std::vector<std::uint32_t> IdsFoundOnTheirTag(const std::filesystem::path& table) {
    std::vector<std::uint32_t> ids;
    auto opened = libtest::OpenTable(table);
    if (!opened) return ids;
    for (short at = opened->GotoFirstRec(nullptr); at == 0 && !opened->IsEndOfFile(); at = opened->SkipRecs(nullptr, 1)) {
        std::uint32_t id = 0;
        opened->GetField(lxd::fld::ID, id);
        ids.push_back(id);
    }
    for (std::uint32_t id : ids) {
        std::uint32_t found = 0;
        if (opened->Find(id, "ID", true) != 0 || opened->GetField(lxd::fld::ID, found) != 0 || found != id) return {};
    }
    return ids;
}

} // namespace lxdtest
