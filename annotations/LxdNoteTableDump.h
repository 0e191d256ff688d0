#pragma once
// The text dump of the note and packet tables: one line per record, every column followed by a
// tab and the last by a line end. Ids in decimal, the paragraph number as its byte value, every
// other field as its stored text.
#include <fstream>
#include <span>

#include "LxdTable.h"
#include "library/LxdCaseDump.h"

namespace lxd::note {

enum class DumpKind { Number, Byte, Text };

struct DumpColumn {
    const char* field;
    DumpKind kind;
};

inline void DumpColumns(std::ofstream& out, LxdTable& table, std::span<const DumpColumn> columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const char end = i + 1 == columns.size() ? '\n' : '\t';
        const DumpColumn& column = columns[i];
        switch (column.kind) {
        case DumpKind::Number:
            DumpNumberColumn(out, table, column.field, end);
            break;
        case DumpKind::Byte:
            DumpByteColumn(out, table, column.field, end);
            break;
        case DumpKind::Text:
            DumpTextColumn(out, table, column.field, end);
            break;
        }
    }
}

} // namespace lxd::note
