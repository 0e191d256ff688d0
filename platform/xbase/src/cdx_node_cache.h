#pragma once
// The decoded nodes of one open .cdx file, kept within a budget of memory. Slots are indexed by
// node number (offset / 512), so a lookup is one array access; when the budget is exceeded, a
// clock sweep drops nodes not used since the hand last passed them. The budget holds the
// nodes a large tag's seeks keep visiting (the leaves of a million 4-byte keys take about 15 MB),
// so that the work of a seek grows with the depth of the tree, not with its size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cdx_format.h"

namespace xbase_internal::cdx {

using NodePtr = std::shared_ptr<const Node>;

class NodeCache {
public:
    // Memory the cached nodes may take, by the estimate of NodeBytes.
    static constexpr std::size_t kBudget = 32u << 20;

    // The cached node at `offset`, or null.
    const NodePtr* Find(std::uint32_t offset) {
        const std::size_t i = offset / kNodeSize;
        if (i >= slots_.size() || !slots_[i].node || slots_[i].offset != offset) return nullptr;
        slots_[i].used = true;
        return &slots_[i].node;
    }
    void Put(std::uint32_t offset, NodePtr node);
    // The cached node at `offset`, taken out of the cache to be changed in place, when `held`
    // is it and nothing but the cache and `held` refers to it (no cursor stands on it); `held`
    // is then cleared. Null otherwise.
    std::shared_ptr<Node> Take(std::uint32_t offset, NodePtr& held);
    void Forget(std::uint32_t offset);
    void Clear();

private:
    struct Slot {
        NodePtr node;
        std::uint32_t offset = 0;
        std::uint32_t bytes = 0;
        bool used = false;
    };
    void Drop(Slot& slot);
    void Evict();

    std::vector<Slot> slots_;
    std::size_t bytes_ = 0;
    std::size_t hand_ = 0;
};

} // namespace xbase_internal::cdx
