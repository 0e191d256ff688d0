// Whether a book uses a value of its template: a row for the value's id in the book's table.
#include "LxdQryUsedValues.h"

#include "LxdDOID.h"
#include "LxdQryIDDO.h"
#include "storage/LxdFieldNames.h"

namespace lxd::qry {

bool ValueID(LxdDO& object, DWORD& id) {
    LxdDOID* own = object.GetID(nullptr, false);
    if (!own) return false;
    auto* value = dynamic_cast<LxdQryIDDO*>(&object);
    id = value ? value->GetQueryID() : own->GetID();
    return true;
}

bool IsUsedByBook(LxdTable* bookTable, LxdDO& object) {
    DWORD id = 0;
    return bookTable && ValueID(object, id) && bookTable->Find(id, lxd::tag::ID, true) == 0;
}

} // namespace lxd::qry
