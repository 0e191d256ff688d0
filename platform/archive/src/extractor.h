#pragma once
// Unpacking archive entries into folders, safely: every selected entry's path is checked before
// anything is written, links are never made, and a file appears under its name only once it is
// whole and its checksum is right.
#include <vector>
#include <zip.h>

#include "progress.h"
#include "requests.h"

namespace cxm {

// kOk, kNothingMatched when no request matched an entry, kUnsafeEntry (nothing written) when a
// selected entry could leave its destination, or another negative result.
short Extract(zip_t* archive, const std::vector<ExtractRequest>& requests, Progress& progress);

} // namespace cxm
