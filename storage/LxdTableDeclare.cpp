#include "LxdTableDeclare.h"

#include "LxdTable.h"

namespace lxd {

bool DeclareFields(LxdTable& table, std::span<const FieldDecl> fields) {
    for (const FieldDecl& f : fields)
        if (table.AddField(f.name, f.type, f.width, 0) != 0) return false;
    return true;
}

void DeclareTags(LxdTable& table, std::span<const TagDecl> tags) {
    for (const TagDecl& t : tags) table.AddIndex(t.name, t.expression, nullptr, t.unique, false, t.caseless);
}

} // namespace lxd
