// The decoded-node cache of a .cdx file.
#include "cdx_node_cache.h"

namespace xbase_internal::cdx {
namespace {

// Heap taken by a decoded node: the object, its buffers and what the allocator adds to each.
std::size_t NodeBytes(const Node& n) {
    constexpr std::size_t kPerAllocation = 16;
    return sizeof(Node) + 2 * sizeof(void*) + n.keys.capacity() + sizeof(std::uint32_t) * (n.recNos.capacity() + n.children.capacity()) +
           n.dups.capacity() + n.trails.capacity() + 6 * kPerAllocation;
}

} // namespace

void NodeCache::Put(std::uint32_t offset, NodePtr node) {
    const std::size_t i = offset / kNodeSize;
    if (i >= slots_.size()) slots_.resize(i + 1 + i / 4);
    Slot& slot = slots_[i];
    if (slot.node) Drop(slot);
    slot.bytes = static_cast<std::uint32_t>(NodeBytes(*node));
    slot.node = std::move(node);
    slot.offset = offset;
    slot.used = true;
    bytes_ += slot.bytes;
    while (bytes_ > kBudget) Evict();
}

std::shared_ptr<Node> NodeCache::Take(std::uint32_t offset, NodePtr& held) {
    const std::size_t i = offset / kNodeSize;
    if (i >= slots_.size() || slots_[i].offset != offset || !held || slots_[i].node != held || held.use_count() != 2)
        return nullptr;
    auto node = std::const_pointer_cast<Node>(std::move(slots_[i].node));
    held.reset();
    bytes_ -= slots_[i].bytes;
    slots_[i].bytes = 0;
    slots_[i].used = false;
    return node;
}

void NodeCache::Forget(std::uint32_t offset) {
    const std::size_t i = offset / kNodeSize;
    if (i < slots_.size() && slots_[i].node && slots_[i].offset == offset) Drop(slots_[i]);
}

void NodeCache::Clear() {
    slots_.clear();
    bytes_ = 0;
    hand_ = 0;
}

void NodeCache::Drop(Slot& slot) {
    bytes_ -= slot.bytes;
    slot.node.reset();
    slot.bytes = 0;
    slot.used = false;
}

// One step of the clock: a node used since the hand last passed is spared once.
void NodeCache::Evict() {
    for (;;) {
        if (++hand_ >= slots_.size()) hand_ = 0;
        Slot& slot = slots_[hand_];
        if (!slot.node) continue;
        if (slot.used) {
            slot.used = false;
            continue;
        }
        Drop(slot);
        return;
    }
}

} // namespace xbase_internal::cdx
