// Codec of the 512-byte nodes: interior nodes with whole keys, compact leaves with packed
// record numbers and duplicate/trailing byte counts.
#include "cdx_format.h"

#include <algorithm>
#include <cstring>

namespace xbase_internal::cdx {
namespace {

constexpr std::uint32_t kLeafArea = kNodeSize - kLeafHeaderSize;

// Bits needed to hold every value from 0 to v.
unsigned BitsFor(std::uint64_t v) {
    unsigned bits = 0;
    while (v) {
        ++bits;
        v >>= 1;
    }
    return bits;
}

// Both scans run eight bytes at a time: wide text keys are mostly blanks and shared prefixes.
std::size_t TrailingBlanks(std::string_view key) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    std::size_t n = 0;
    while (key.size() - n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, key.data() + key.size() - n - 8, 8);
        if (w != kBlanks) break;
        n += 8;
    }
    while (n < key.size() && key[key.size() - 1 - n] == ' ') ++n;
    return n;
}

std::size_t SharedPrefix(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    const std::size_t limit = std::min(a.size(), b.size());
    while (limit - n >= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + n, 8);
        std::memcpy(&y, b.data() + n, 8);
        if (x != y) break;
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// The bytes a leaf key takes over from the key before it: their shared prefix, but never a
// byte that is a trailing blank of either key. Other readers of this format rebuild a key's
// trailing part with zero bytes before they copy the shared prefix, so a count that reached
// into the previous key's blanks would give them zero bytes in place of those blanks (with
// "AB" before "AB C" they would read "AB\0C"). Our reader takes any count that fits.
std::size_t DuplicateCount(std::size_t shared, std::size_t keyLength, std::size_t previousTrail, std::size_t trail) {
    return std::min(shared, keyLength - std::max(previousTrail, trail));
}

struct LeafLayout {
    unsigned recBits = 0, dupBits = 0, trailBits = 0, entryBytes = 0;
};

LeafLayout LayoutFor(std::uint16_t keyLength, std::uint32_t maxRecNo) {
    LeafLayout l;
    l.dupBits = l.trailBits = BitsFor(keyLength);
    const unsigned need = std::max(1u, BitsFor(maxRecNo)) + l.dupBits + l.trailBits;
    l.entryBytes = std::max(3u, (need + 7) / 8);
    l.recBits = std::min(32u, l.entryBytes * 8 - l.dupBits - l.trailBits);
    return l;
}

std::uint32_t MaxRecNo(const Node& node, std::size_t first, std::size_t last) {
    std::uint32_t m = 0;
    for (std::size_t i = first; i < last; ++i) m = std::max(m, node.recNos[i]);
    return m;
}

} // namespace

void Node::Recount(std::size_t i) {
    dups[i] = i == 0 ? 0
                     : static_cast<std::uint8_t>(DuplicateCount(SharedPrefix(Key(i - 1), Key(i)), keyLength, trails[i - 1], trails[i]));
}

void Node::Insert(std::size_t i, std::string_view key, std::uint32_t recNo, std::uint32_t child) {
    keys.insert(i * keyLength, key.data(), keyLength);
    recNos.insert(recNos.begin() + static_cast<std::ptrdiff_t>(i), recNo);
    if (!IsLeaf()) {
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), child);
        return;
    }
    trails.insert(trails.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::uint8_t>(TrailingBlanks(Key(i))));
    dups.insert(dups.begin() + static_cast<std::ptrdiff_t>(i), 0);
    Recount(i);
    if (i + 1 < Size()) Recount(i + 1);
}

void Node::Erase(std::size_t i) {
    keys.erase(i * keyLength, keyLength);
    recNos.erase(recNos.begin() + static_cast<std::ptrdiff_t>(i));
    if (!IsLeaf()) {
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    trails.erase(trails.begin() + static_cast<std::ptrdiff_t>(i));
    dups.erase(dups.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < Size()) Recount(i);
}

void Node::Set(std::size_t i, std::string_view key, std::uint32_t recNo) {
    keys.replace(i * keyLength, keyLength, key.data(), keyLength);
    recNos[i] = recNo;
    if (!IsLeaf()) return;
    trails[i] = static_cast<std::uint8_t>(TrailingBlanks(Key(i)));
    Recount(i);
    if (i + 1 < Size()) Recount(i + 1);
}

void Node::Clear() {
    keys.clear();
    recNos.clear();
    children.clear();
    dups.clear();
    trails.clear();
}

void Node::SplitInto(std::size_t from, Node& to) {
    to.keyLength = keyLength;
    to.keys.assign(keys, from * keyLength, std::string::npos);
    to.recNos.assign(recNos.begin() + static_cast<std::ptrdiff_t>(from), recNos.end());
    keys.resize(from * keyLength);
    recNos.resize(from);
    if (!IsLeaf()) {
        to.children.assign(children.begin() + static_cast<std::ptrdiff_t>(from), children.end());
        children.resize(from);
        return;
    }
    to.trails.assign(trails.begin() + static_cast<std::ptrdiff_t>(from), trails.end());
    to.dups.assign(dups.begin() + static_cast<std::ptrdiff_t>(from), dups.end());
    trails.resize(from);
    dups.resize(from);
    if (!to.dups.empty()) to.dups[0] = 0;
}

std::size_t LeafEntryBytes(std::uint16_t keyLength, std::uint32_t maxRecNo) {
    return LayoutFor(keyLength, maxRecNo).entryBytes;
}

std::size_t StoredKeyBytes(std::string_view previous, std::string_view key) {
    const std::size_t trail = TrailingBlanks(key);
    const std::size_t dup = DuplicateCount(SharedPrefix(previous, key), key.size(), TrailingBlanks(previous), trail);
    return key.size() - dup - trail;
}

std::size_t InteriorCapacity(std::uint16_t keyLength) {
    return (kNodeSize - kInteriorHeaderSize) / (static_cast<std::size_t>(keyLength) + 8);
}

std::size_t LeafBytes(const Node& node, std::size_t first, std::size_t last) {
    const LeafLayout l = LayoutFor(node.keyLength, MaxRecNo(node, first, last));
    std::size_t bytes = (last - first) * l.entryBytes;
    for (std::size_t i = first; i < last; ++i)
        bytes += StoredKeyBytes(i == first ? std::string_view() : node.Key(i - 1), node.Key(i));
    return bytes;
}

bool EncodeNode(const Node& node, std::uint8_t* page) {
    // One pass: the keys are laid out from the end until they would meet the entries.
    if (!node.IsLeaf() && node.Size() > InteriorCapacity(node.keyLength)) return false;
    std::memset(page, 0, kNodeSize);
    PutLE16(page, node.attributes);
    PutLE16(page + 2, static_cast<std::uint16_t>(node.Size()));
    PutLE32(page + 4, node.left);
    PutLE32(page + 8, node.right);
    const std::size_t n = node.Size();
    const std::uint16_t kl = node.keyLength;
    if (!node.IsLeaf()) {
        std::uint8_t* p = page + kInteriorHeaderSize;
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(p, node.keys.data() + i * kl, kl);
            PutBE32(p + kl, node.recNos[i]);
            PutBE32(p + kl + 4, node.children[i]);
            p += kl + 8;
        }
        return true;
    }
    const LeafLayout l = LayoutFor(kl, MaxRecNo(node, 0, n));
    const std::size_t infoEnd = kLeafHeaderSize + n * l.entryBytes;
    if (infoEnd > kNodeSize) return false;
    const std::uint32_t recMask = l.recBits >= 32 ? 0xFFFFFFFFu : ((1u << l.recBits) - 1);
    PutLE32(page + 14, recMask);
    page[18] = static_cast<std::uint8_t>((1u << l.dupBits) - 1);
    page[19] = static_cast<std::uint8_t>((1u << l.trailBits) - 1);
    page[20] = static_cast<std::uint8_t>(l.recBits);
    page[21] = static_cast<std::uint8_t>(l.dupBits);
    page[22] = static_cast<std::uint8_t>(l.trailBits);
    page[23] = static_cast<std::uint8_t>(l.entryBytes);
    std::size_t keyPos = kNodeSize;
    std::uint8_t* info = page + kLeafHeaderSize;
    const bool counted = node.dups.size() == n && node.trails.size() == n;
    std::size_t previousTrail = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view key = node.Key(i);
        std::size_t trail, dup;
        if (counted) {
            trail = node.trails[i];
            dup = node.dups[i];
        } else {
            trail = TrailingBlanks(key);
            dup = i == 0 ? 0 : SharedPrefix(node.Key(i - 1), key);
        }
        // Counts decoded from a file written elsewhere may still reach into blanks.
        dup = DuplicateCount(dup, kl, previousTrail, trail);
        previousTrail = trail;
        const std::size_t stored = key.size() - dup - trail;
        if (keyPos < infoEnd + stored) return false;
        keyPos -= stored;
        std::memcpy(page + keyPos, key.data() + dup, stored);
        std::uint64_t v = node.recNos[i] | (static_cast<std::uint64_t>(dup) << l.recBits) |
                          (static_cast<std::uint64_t>(trail) << (l.recBits + l.dupBits));
        for (unsigned b = 0; b < l.entryBytes; ++b) {
            info[b] = static_cast<std::uint8_t>(v & 0xFF);
            v >>= 8;
        }
        info += l.entryBytes;
    }
    PutLE16(page + 12, static_cast<std::uint16_t>(keyPos - infoEnd));
    return true;
}

bool DecodeNode(const std::uint8_t* page, std::uint16_t keyLength, Node& out, std::string& error) {
    out = Node{};
    out.keyLength = keyLength;
    out.attributes = GetLE16(page);
    const std::size_t n = GetLE16(page + 2);
    out.left = GetLE32(page + 4);
    out.right = GetLE32(page + 8);
    if (out.attributes > (kAttrRoot | kAttrLeaf)) {
        error = "node attributes " + std::to_string(out.attributes) + " are not those of a node";
        return false;
    }
    if (keyLength == 0 || keyLength > kMaxKeyLength) {
        error = "key length " + std::to_string(keyLength) + " out of range";
        return false;
    }
    out.keys.reserve(n * keyLength);
    out.recNos.reserve(n);
    if (!out.IsLeaf()) {
        if (n > InteriorCapacity(keyLength)) {
            error = "interior node claims " + std::to_string(n) + " keys";
            return false;
        }
        out.children.reserve(n);
        const std::uint8_t* p = page + kInteriorHeaderSize;
        for (std::size_t i = 0; i < n; ++i) {
            out.keys.append(reinterpret_cast<const char*>(p), keyLength);
            out.recNos.push_back(GetBE32(p + keyLength));
            out.children.push_back(GetBE32(p + keyLength + 4));
            p += keyLength + 8;
        }
        return true;
    }
    const std::uint32_t recMask = GetLE32(page + 14);
    const unsigned dupMask = page[18], trailMask = page[19];
    const unsigned recBits = page[20], dupBits = page[21], trailBits = page[22], entryBytes = page[23];
    if (entryBytes == 0 || entryBytes > 8 || recBits > 32 || dupBits > 8 || trailBits > 8 ||
        recBits + dupBits + trailBits > entryBytes * 8) {
        error = "leaf bit layout is not sound";
        return false;
    }
    if (n * entryBytes > kLeafArea) {
        error = "leaf claims " + std::to_string(n) + " keys";
        return false;
    }
    const std::size_t infoEnd = kLeafHeaderSize + n * entryBytes;
    std::size_t keyPos = kNodeSize;
    // Each key is built in place after the previous one, whose first bytes it shares.
    out.keys.resize(n * keyLength);
    char* key = out.keys.data();
    out.dups.reserve(n);
    out.trails.reserve(n);
    const std::uint8_t* info = page + kLeafHeaderSize;
    for (std::size_t i = 0; i < n; ++i, key += keyLength) {
        std::uint64_t v = 0;
        for (unsigned b = 0; b < entryBytes; ++b) v |= static_cast<std::uint64_t>(info[b]) << (8 * b);
        info += entryBytes;
        const std::uint32_t recNo = static_cast<std::uint32_t>(v) & recMask;
        const std::size_t dup = (v >> recBits) & dupMask;
        const std::size_t trail = (v >> (recBits + dupBits)) & trailMask;
        if (dup + trail > keyLength || (i == 0 && dup != 0)) {
            error = "leaf key " + std::to_string(i) + " has impossible byte counts";
            return false;
        }
        const std::size_t stored = keyLength - dup - trail;
        if (keyPos < infoEnd + stored) {
            error = "leaf key " + std::to_string(i) + " runs past its node";
            return false;
        }
        keyPos -= stored;
        if (dup != 0) std::memcpy(key, key - keyLength, dup);
        std::memcpy(key + dup, page + keyPos, stored);
        std::memset(key + dup + stored, ' ', trail);
        out.recNos.push_back(recNo);
        out.dups.push_back(static_cast<std::uint8_t>(dup));
        out.trails.push_back(static_cast<std::uint8_t>(trail));
    }
    return true;
}

std::uint32_t GetLE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t GetLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t GetBE32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
void PutLE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutLE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutBE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

} // namespace xbase_internal::cdx
