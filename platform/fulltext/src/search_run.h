#pragma once
// A search over one collection, run to completion when it is made: its results in the asked
// order, bounded by the maximum, and the terms whose positions mark its hits.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collection.h"
#include "lxft/vdk_api.h"

namespace lxft {

struct SearchResult {
    std::uint32_t docId;
    std::uint8_t score; // percent
};

struct SearchRun {
    std::shared_ptr<Collection> collection;
    std::vector<SearchResult> results;
    std::uint32_t found = 0; // every match, before the maximum
    std::vector<std::string> positiveTerms;

    bool Holds(std::uint32_t docId) const;
};

VdkStatus RunSearch(const std::shared_ptr<Collection>& collection, const VdkSearchOptions& options,
                    std::shared_ptr<SearchRun>& run);

} // namespace lxft
