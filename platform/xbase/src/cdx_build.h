#pragma once
// Writing a whole index at once (creation and rebuilds) and reading its tag directory.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cdx_file.h"

namespace xbase_internal::cdx {

// Keys of one tag: count * keyLength bytes and the record number of each.
struct KeyList {
    std::uint16_t keyLength = 0;
    std::string keys;
    std::vector<std::uint32_t> recNos;
    std::size_t Size() const { return recNos.size(); }
    void Add(const char* key, std::uint32_t recNo) {
        keys.append(key, keyLength);
        recNos.push_back(recNo);
    }
};

// Puts the keys in tree order; for a unique tag only the first record of each key stays.
void SortKeys(KeyList& list, bool unique);

// One tag to write: its name and its header (root and counter are filled in).
struct TagLayout {
    std::string name;
    Header header;
};

// Empties the file and writes the directory and one tree per tag from its sorted keys;
// `headerOffsets` receives where each tag's header went. Opens its own write session, also on
// a file whose last writer stopped part way.
int WriteIndex(File& file, const std::vector<TagLayout>& tags, const std::vector<KeyList>& keys,
               std::vector<std::uint32_t>& headerOffsets);

// Tag names (without padding) and header offsets, in the order the headers lie in the file.
int ReadDirectory(File& file, std::vector<std::pair<std::string, std::uint32_t>>& tags);

// The directory key of a tag name: upper case, blank padded to 10 bytes.
std::string DirectoryKey(const std::string& name);

} // namespace xbase_internal::cdx
