#pragma once
// Every table open and every start of a neighbouring object (preferences, attribute records,
// suppliers opened by path) in the library goes through OpenOrFail. The table layer raises
// LxuException type 9 when a file cannot be opened at all; here that is an ordinary failed open,
// reported by the caller's own failure result. Every other exception goes on to the host.
#include "lxu/exception.h"

#include <utility>

namespace lxd {

// Runs `open` (returning something testable as bool) and gives its result; false when it raised
// the "table cannot be opened" exception.
template <class Open>
bool OpenOrFail(Open&& open) {
    try {
        return static_cast<bool>(std::forward<Open>(open)());
    } catch (const LxuException& e) {
        if (e.GetType() != LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED) throw;
        return false;
    }
}

} // namespace lxd
