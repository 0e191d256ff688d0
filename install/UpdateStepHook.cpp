/*
 * Holds one process-wide hook in an atomic pointer; the call runs synchronously on the thread
 * reaching the step.
 */
#include "UpdateStepHook.h"

#include <atomic>

namespace lxd::update {
namespace {
std::atomic<UpdateStepHook> g_hook{nullptr};
}

UpdateStepHook SetUpdateStepHook(UpdateStepHook hook) { return g_hook.exchange(hook); }

void ReachedUpdateStep(UpdateStep step, std::int32_t detail) {
    if (const UpdateStepHook hook = g_hook.load()) hook(step, detail);
}

} // namespace lxd::update
