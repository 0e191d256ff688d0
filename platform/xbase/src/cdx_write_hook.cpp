// The test seam before index writes.
#include "cdx_write_hook.h"

#include <atomic>

namespace xbase_internal::cdx {
namespace {

std::atomic<WriteHook> gHook{nullptr};
std::atomic<std::uint64_t> gWrites{0};

} // namespace

void SetWriteHook(WriteHook hook) {
    gWrites.store(0);
    gHook.store(hook);
}

bool WriteAllowed() {
    const WriteHook hook = gHook.load(std::memory_order_relaxed);
    return !hook || hook(gWrites.fetch_add(1) + 1);
}

} // namespace xbase_internal::cdx
