#pragma once
// What applying one update packet leaves for after its commit: the changes to stores the whole
// library shares, which are made only once the book's own tables hold the packet for good.
#include <string>
#include <vector>

#include "lxu/types.h"

namespace lxd::update {

struct PacketWork {
    // The book's row in the library table: the packet entry's NAME and TEMPNAME when given.
    bool setRowName = false;
    std::wstring rowName;
    bool setRowTemplate = false;
    std::wstring rowTemplate;
    // The template to install from the book folder (its name without the packet number); empty
    // when the packet brings none.
    std::wstring templateName;
    // Objects deleted from the book: the briefcase's references to them go.
    std::vector<DWORD> briefcaseIds;
    // Files outside the tables of objects deleted or replaced.
    std::vector<std::wstring> externalFiles;
    // The ids the search handler re-indexes: deleted (mode 2), added (1), updated (3).
    std::vector<DWORD> deletedIds;
    std::vector<DWORD> addedIds;
    std::vector<DWORD> updatedIds;

    bool operator==(const PacketWork&) const = default;
};

} // namespace lxd::update
