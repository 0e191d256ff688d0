#pragma once
// Reading a field of a table's current record where a missing or unreadable value counts as 0.
#include "LxdTable.h"
#include "lxu/types.h"

namespace lxd {

inline BYTE ByteField(LxdTable& table, const char* field) {
    BYTE value = 0;
    table.GetField(field, value);
    return value;
}

} // namespace lxd
