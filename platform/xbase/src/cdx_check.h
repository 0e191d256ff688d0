#pragma once
// Structural check of a whole .cdx file: every node of the tag directory and of every tag.
#include <cstdint>
#include <string>
#include <vector>

#include "cdx_file.h"

namespace xbase_internal::cdx {

struct TagCheck {
    std::string name;
    std::uint32_t entries = 0;
    std::uint32_t depth = 0;
};

// Walks every node once: offsets inside the file, sound nodes, no node reached twice, the root
// flagged at the top only, leaves all at one depth, sibling links that chain each level from
// end to end, entries in strictly rising order, interior keys equal to their child's greatest
// entry, no repeated key in a unique tag, and a free list of unused nodes without a cycle.
// kOk, or kDamaged with the first fault in file.Error().
int CheckIndex(File& file, std::vector<TagCheck>* tags = nullptr);

} // namespace xbase_internal::cdx
