#include "lxu/compress_progress.h"

#include <memory>
#include <mutex>
#include <utility>

#include "cx/cx_api.h"

namespace {

using Receiver = std::shared_ptr<const lxu::CompressProgressCallback>;

std::mutex& ReceiverMutex() {
    static std::mutex m;
    return m;
}

Receiver& CurrentReceiver() {
    static Receiver r;
    return r;
}

Receiver GetReceiver() {
    std::lock_guard<std::mutex> lock(ReceiverMutex());
    return CurrentReceiver();
}

// The total of the run at work on this thread, given by the run's first event.
thread_local DWORD t_total = 0;

int OnArchiveProgress(cxHeader_tag*, int event, std::uint32_t value) {
    if (event == cx::kProgressBegin) t_total = value;
    if (event == cx::kProgressEnd) return 1;
    Receiver receiver = GetReceiver();
    if (!receiver || !*receiver) return 1;
    DWORD done = event == cx::kProgressBegin ? 0 : value;
    return (*receiver)(done, t_total) ? 1 : 0;
}

} // namespace

CompressProgressFunction GetCompressProgressFunction() { return &OnArchiveProgress; }

namespace lxu {

CompressProgressCallback SetCompressProgressCallback(CompressProgressCallback callback) {
    Receiver next = callback ? std::make_shared<const CompressProgressCallback>(std::move(callback)) : nullptr;
    std::lock_guard<std::mutex> lock(ReceiverMutex());
    Receiver previous = std::exchange(CurrentReceiver(), std::move(next));
    return previous ? *previous : CompressProgressCallback();
}

} // namespace lxu
