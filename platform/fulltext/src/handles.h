#pragma once
// The module's table of handles: every session, collection, context and search the caller holds
// is a non-zero 32-bit number naming one shared object of its kind. A handle of the wrong kind
// names nothing. The table's lock is held only inside its own calls, never while an object
// works (the gateway and the callbacks call back into the module).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "lxft/vdk_api.h"

namespace lxft {

struct Session;
struct Collection;
struct Context;
struct SearchRun;

class HandleTable {
public:
    template <class T> VdkHandle Add(std::shared_ptr<T> object) {
        std::lock_guard<std::mutex> lock(mutex_);
        do {
            ++last_;
        } while (last_ == 0 || entries_.count(last_) != 0);
        entries_.emplace(last_, Entry(std::move(object)));
        return last_;
    }

    // The object of the handle, or null for an unknown handle or one of another kind.
    template <class T> std::shared_ptr<T> Get(VdkHandle handle) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(handle);
        if (it == entries_.end()) return nullptr;
        const auto* held = std::get_if<std::shared_ptr<T>>(&it->second);
        return held ? *held : nullptr;
    }

    // Takes the handle out of the table and hands its object back (null as Get gives it), so that
    // the caller lets it go outside the table's lock.
    template <class T> std::shared_ptr<T> Take(VdkHandle handle) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(handle);
        if (it == entries_.end()) return nullptr;
        auto* held = std::get_if<std::shared_ptr<T>>(&it->second);
        if (!held) return nullptr;
        std::shared_ptr<T> object = std::move(*held);
        entries_.erase(it);
        return object;
    }

private:
    using Entry = std::variant<std::shared_ptr<Session>, std::shared_ptr<Collection>, std::shared_ptr<Context>,
                               std::shared_ptr<SearchRun>>;
    mutable std::mutex mutex_;
    std::map<VdkHandle, Entry> entries_;
    VdkHandle last_ = 0;
};

// The one table of the process.
HandleTable& Handles();

} // namespace lxft
