#pragma once
// What the query value suppliers share: whether the book uses a value of the template, that is,
// whether the book's value table of the query type has a row for the value's id.
#include "LxdDO.h"
#include "LxdTable.h"

namespace lxd::qry {

// The id a value table knows the object by: a query id value's media-type id, any other
// object's own id. False when the object has none.
bool ValueID(LxdDO& object, DWORD& id);
// Whether the table (the book's value table, tag "ID") has a row for the object; the table then
// stands on it.
bool IsUsedByBook(LxdTable* bookTable, LxdDO& object);

} // namespace lxd::qry
