/*
 * Keeps one process-wide hook in an atomic, so that installing and calling it may happen on
 * different threads.
 */
#include "mediadb/MediaStoreHook.h"

#include <atomic>

namespace lxd::mediadb {
namespace {
std::atomic<MediaStoreHook> g_hook{nullptr};
}

MediaStoreHook SetMediaStoreHook(MediaStoreHook hook) {
    return g_hook.exchange(hook);
}

void ReachedMediaStoreStep(MediaStoreStep step) {
    if (const MediaStoreHook hook = g_hook.load()) hook(step);
}

} // namespace lxd::mediadb
