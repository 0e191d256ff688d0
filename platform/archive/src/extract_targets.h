#pragma once
// Checks where the entries of a run will go, before anything is written: an existing link on
// the way is never followed, and what stands in the way of an entry is found now rather than
// after earlier entries were written.
#include <vector>

#include "extract_job.h"

namespace cxm {

// kOk; kUnsafeEntry when an existing part of a target path below its destination is a link
// (a file's own name may be a link: the file replaces the link, never writes through it);
// kIoError when a file stands where a folder must go or a folder where a file must go, on disk
// or among the jobs themselves, or when a part cannot be looked at.
short CheckTargets(const std::vector<ExtractJob>& jobs);

} // namespace cxm
