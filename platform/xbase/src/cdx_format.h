#pragma once
// On-disk layout of the compact compound index (.cdx): 512-byte nodes, 1024-byte headers.
//
// File layout as we write it: the tag directory's header at 0, then the headers of the tags
// in declaration order, then the nodes of every tree (the directory's included). The tag
// directory is itself a compact index whose keys are the tag names (10 bytes, blank padded)
// and whose record numbers are the offsets of the tag headers. Laying out the headers first
// keeps their offsets stable when the index is rebuilt with the same tags.
//
// Header (integers little-endian): 0 root node, 4 free node list (-1 none; used in the
// directory header only, for the whole file), 8 change counter (raised by every write, so that
// other handles know their cached nodes are stale), 12 key length, 14 options, 15 signature,
// 480..495 the tag's collation ("COLLATE\0" then "MACHINE" or "GENERAL", zero padded; a field
// of ours in the reserved area, which other readers skip), 502 descending (0/1), 504 length of
// both expressions, 506 length of the filter, 510 length of the key expression, 512.. the key
// expression and then the filter, each zero terminated.
//
// Interior node: 0 attributes, 2 key count, 4 left sibling, 8 right sibling (-1 none), then
// entries of key, record number and child offset (both big-endian). Each entry holds the
// greatest key of its child. Leaf node: the same first 12 bytes, then 12 the bytes left free, 14 record
// number mask, 18 duplicate count mask, 19 trailing count mask, 20..22 their bit counts, 23 the
// bytes per entry; from 24 the packed entries (record number in the low bits, then duplicate
// and trailing counts, little-endian), and the keys' remaining bytes stored from the end of the
// node backwards, without the bytes shared with the previous key and without trailing blanks.
// A node on the free list holds the offset of the next free node in its first 4 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xbase_internal::cdx {

constexpr std::uint32_t kNodeSize = 512;
constexpr std::uint32_t kHeaderSize = 1024;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::uint16_t kMaxKeyLength = 240;
constexpr std::uint16_t kTagNameLength = 10;
constexpr std::uint32_t kLeafHeaderSize = 24;
constexpr std::uint32_t kInteriorHeaderSize = 12;

constexpr std::uint16_t kAttrRoot = 1;
constexpr std::uint16_t kAttrLeaf = 2;

constexpr std::uint8_t kOptUnique = 0x01;
constexpr std::uint8_t kOptFilter = 0x08;
constexpr std::uint8_t kOptCompact = 0x20;
constexpr std::uint8_t kOptCompound = 0x40;
constexpr std::uint8_t kOptDirectory = 0x80;

enum class Collation : std::uint8_t { Machine = 0, General = 1 };

// A decoded node. Keys are kept in one buffer of count * keyLength bytes.
struct Node {
    std::uint16_t attributes = kAttrLeaf;
    std::uint32_t left = kNone;
    std::uint32_t right = kNone;
    std::uint16_t keyLength = 0;
    std::string keys;
    std::vector<std::uint32_t> recNos;
    std::vector<std::uint32_t> children; // interior nodes only
    // Leaves: bytes each key shares with the previous one and its trailing blanks, kept as the
    // entries change so that encoding does not scan every key again.
    std::vector<std::uint8_t> dups;
    std::vector<std::uint8_t> trails;

    bool IsLeaf() const { return (attributes & kAttrLeaf) != 0; }
    bool IsRoot() const { return (attributes & kAttrRoot) != 0; }
    std::size_t Size() const { return recNos.size(); }
    std::string_view Key(std::size_t i) const {
        return std::string_view(keys).substr(i * keyLength, keyLength);
    }
    void Insert(std::size_t i, std::string_view key, std::uint32_t recNo, std::uint32_t child);
    void Erase(std::size_t i);
    void Set(std::size_t i, std::string_view key, std::uint32_t recNo);
    // Removes every entry.
    void Clear();
    // Moves the entries from `from` on into an empty node `to`.
    void SplitInto(std::size_t from, Node& to);

private:
    void Recount(std::size_t i);
};

// Entries an interior node of this key length holds at most.
std::size_t InteriorCapacity(std::uint16_t keyLength);
// Bytes a leaf needs for entries [first, last) when they start a node.
std::size_t LeafBytes(const Node& node, std::size_t first, std::size_t last);
// Bytes of each packed leaf entry for this key length and greatest record number.
std::size_t LeafEntryBytes(std::uint16_t keyLength, std::uint32_t maxRecNo);
// Key bytes a leaf stores for `key` after `previous` (empty for the first key of a node).
std::size_t StoredKeyBytes(std::string_view previous, std::string_view key);

// Decodes a node; false with a message when the bytes are not a sound node.
bool DecodeNode(const std::uint8_t* page, std::uint16_t keyLength, Node& out, std::string& error);
// Encodes a node into 512 bytes; false when its entries do not fit (the page is then spoilt).
bool EncodeNode(const Node& node, std::uint8_t* page);

struct Header {
    std::uint32_t root = kNone;
    std::uint32_t freeList = kNone;
    std::uint32_t counter = 0;
    std::uint16_t keyLength = 0;
    std::uint8_t options = kOptCompact | kOptCompound;
    std::uint8_t signature = 1;
    bool descending = false;
    Collation collation = Collation::Machine;
    std::string expression;
    std::string filter;
};

constexpr std::uint32_t kCounterOffset = 8;

void EncodeHeader(const Header& header, std::uint8_t* page);
bool DecodeHeader(const std::uint8_t* page, Header& out, std::string& error);

// Little-endian and big-endian helpers.
std::uint32_t GetLE32(const std::uint8_t* p);
std::uint16_t GetLE16(const std::uint8_t* p);
std::uint32_t GetBE32(const std::uint8_t* p);
void PutLE32(std::uint8_t* p, std::uint32_t v);
void PutLE16(std::uint8_t* p, std::uint16_t v);
void PutBE32(std::uint8_t* p, std::uint32_t v);

} // namespace xbase_internal::cdx
