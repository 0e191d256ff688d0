#pragma once
// The supplier kinds of the query objects: 10 for values, 11 for query types.
#include "LxdObjectTypes.h"

namespace lxd::qry {

constexpr eDSType kValueSupplier = static_cast<eDSType>(10);
constexpr eDSType kQueryTypeSupplier = static_cast<eDSType>(11);

} // namespace lxd::qry
