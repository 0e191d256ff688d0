#pragma once
// What a run was asked to do between cxOpenArchive and cxProcessArchive.
#include <string>
#include <vector>

#include "wildcard.h"

namespace cxm {

struct AddRequest {
    std::string folder;  // UTF-8 path of the folder whose tree is packed
    Wildcard wildcard;   // over the paths relative to that folder
};

struct ExtractRequest {
    Wildcard wildcard;        // over the entries' paths
    std::string destination;  // UTF-8 path of the folder to unpack into
};

struct Run {
    bool open = false;
    std::string archive;  // UTF-8 path
    std::vector<AddRequest> adds;
    std::vector<ExtractRequest> extracts;
};

} // namespace cxm
