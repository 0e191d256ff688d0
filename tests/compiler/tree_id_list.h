#pragma once
// The ids of a list field (REFLIST, EMBEDLIST) of one record of a tree table, read through the
// table layer; {99999} when the table does not open or has no such record.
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

} // namespace lxdtest
