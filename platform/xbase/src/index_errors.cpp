// Failures of the index layer: engine codes for the index file's statuses, and the message of
// the latest failure.
#include "index_internal.h"

namespace xbase_internal {

int IndexCode(int status) {
    switch (status) {
    case cdx::kDamaged: return XB_ERR_INDEX;
    case cdx::kIoError: return XB_ERR_WRITE;
    case cdx::kReadOnly: return XB_ERR_READONLY;
    default: return status < 0 ? XB_ERR_INDEX : XB_OK;
    }
}

namespace {
std::string& LastMessage() {
    static thread_local std::string message;
    return message;
}
} // namespace

const std::string& IndexLastMessage() { return LastMessage(); }

int IndexFail(const DATA4* d, int status, const std::string& message) {
    LastMessage() = message;
    const int code = status < 0 && status > -10 ? IndexCode(status) : status;
    return SetError(d ? d->c4 : nullptr, code);
}

} // namespace xbase_internal
