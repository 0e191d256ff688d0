#pragma once
// Unpacking archive entries into folders, safely: every selected entry's path, the way to it on
// disk, the room it needs and the archive's layout are checked before anything is written;
// links are never made; an entry that expands past its declared size is stopped; files appear
// under their names only once every entry is whole, and a run that fails leaves its
// destinations as they were.
#include <vector>
#include <zip.h>

#include "archive_bytes.h"
#include "progress.h"
#include "requests.h"

namespace cxm {

// kOk, kNothingMatched when no request matched an entry; nothing written: kUnsafeEntry when a
// selected entry could leave its destination or an existing link is on its way, kCorrupt when
// entries overlap in `bytes` (the archive's raw bytes), kNoRoom when the entries would not fit;
// or another negative result, with the destinations as they were.
short Extract(zip_t* archive, const ArchiveBytes& bytes, const std::vector<ExtractRequest>& requests,
              Progress& progress);

} // namespace cxm
