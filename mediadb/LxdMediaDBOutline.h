#pragma once
// The content slots of a book's outline as the media table's roads read them: a slot is named by
// a suffix of its fields, "" for the first and "2" for the second.
#include <cstdint>
#include <string>

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace lxd::mediadb {

// The field of a slot: LOCATION + "2" is the second slot's location.
inline std::string SlotField(const char* field, const char* suffix) {
    return std::string(field) + suffix;
}

// The media-database item a slot names: the tree record's MEDIADBID for the first slot, the
// viewdata record's VIEWDATA2 for the second.
inline std::uint32_t SlotItemNumber(LxdTable& viewdata, LxdTable& tree, const char* suffix) {
    std::uint32_t number = 0;
    if (*suffix == '\0')
        tree.GetField(lxd::fld::MEDIADBID, number);
    else
        viewdata.GetField(lxd::fld::VIEWDATA2, number);
    return number;
}

} // namespace lxd::mediadb
