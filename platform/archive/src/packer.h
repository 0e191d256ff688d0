#pragma once
// Packing folder trees into a zip archive.
#include <string>
#include <vector>

#include "progress.h"
#include "requests.h"

namespace cxm {

// Packs every file (and folder, for a wildcard of everything) that the requests select into the
// archive at `archive`, created when missing; entries of the same names are replaced. Links are
// not followed. Files are encrypted with AES-256 when `password` is not empty. kOk or negative;
// on failure or cancellation no new archive is left.
short Pack(const std::string& archive, const std::vector<AddRequest>& adds, const std::string& password,
           Progress& progress);

} // namespace cxm
