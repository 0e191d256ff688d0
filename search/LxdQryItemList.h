#pragma once
// The list of query items that the packet and the object base share: owned items in order and a
// cursor that only the first step of a walk sets and that is lost once a step found nothing.
#include <cstddef>
#include <vector>

#include "LxdQryPacket.h"

namespace lxd::qry {

constexpr std::size_t kNoCursor = static_cast<std::size_t>(-1);

inline void DeleteAll(std::vector<LxdQryData*>& items, std::size_t& cursor) {
    for (LxdQryData* item : items) delete item;
    items.clear();
    cursor = kNoCursor;
}

inline void AppendCopies(std::vector<LxdQryData*>& items, const std::vector<LxdQryData*>& from) {
    items.reserve(items.size() + from.size());
    for (const LxdQryData* item : from) items.push_back(new LxdQryData(*item));
}

inline LxdQryData* At(const std::vector<LxdQryData*>& items, std::size_t index) {
    return index < items.size() ? items[index] : nullptr;
}

inline LxdQryData* First(const std::vector<LxdQryData*>& items, std::size_t& cursor) {
    cursor = items.empty() ? kNoCursor : 0;
    return At(items, 0);
}

inline LxdQryData* Next(const std::vector<LxdQryData*>& items, std::size_t& cursor) {
    if (cursor == kNoCursor) return nullptr;
    if (++cursor >= items.size()) cursor = kNoCursor;
    return At(items, cursor);
}

} // namespace lxd::qry
