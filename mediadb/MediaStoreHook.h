#pragma once
// A hook called at the steps of placing a large media file, for tests that stop the process there.
#include <cstdint>

namespace lxd::mediadb {

enum class MediaStoreStep : std::int32_t {
    CopyWritten, // the copy is complete under its temporary name, not yet in place
    FilePlaced,  // the file has its final name; the record is not yet appended
};

using MediaStoreHook = void (*)(MediaStoreStep step);
// Installs the hook (null: none); gives the previous one.
MediaStoreHook SetMediaStoreHook(MediaStoreHook hook);
// Calls the hook when one is installed.
void ReachedMediaStoreStep(MediaStoreStep step);

} // namespace lxd::mediadb
