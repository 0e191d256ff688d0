// The test seam at the steps of a pack.
#include "pack_step_hook.h"

#include <atomic>

namespace xbase_internal {
namespace {

std::atomic<PackHook> gHook{nullptr};

} // namespace

void SetPackHookForTests(PackHook hook) {
    gHook.store(hook);
}

void PackStepReached(PackStep step) {
    if (const PackHook hook = gHook.load(std::memory_order_relaxed)) hook(step);
}

} // namespace xbase_internal
