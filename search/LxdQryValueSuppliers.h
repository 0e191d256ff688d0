#pragma once
// The book's road to the value suppliers of tree- and id-valued query types.
#include <string>

#include "LxdObjectTypes.h"
#include "LxdQryTypeDO.h"

class LxdDS;

namespace lxd::qry {

// A new value supplier of the kind for a query type of implementation type 2 (a tree) or 3 and 4
// (id values), reading the template's value table at `templatePath`; null for other types. The
// caller gives it its own table (the book's value table), its factory and its book id.
LxdDS* NewValueSupplier(eDSType kind, eQryImpType type, const std::wstring& templatePath);

} // namespace lxd::qry
