#pragma once
// The module's table of operations, as its entry hands it out.
#include <cstdint>

#include "lxft/vdk_api.h"

namespace lxft {

// The table of the version the caller speaks, or null.
const LxdFullTextApi* FullTextApi(std::uint32_t version);

} // namespace lxft
