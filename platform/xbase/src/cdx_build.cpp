// Bulk writing of whole trees from sorted keys: leaves filled in order, then each interior
// level above them, all written in long sequential runs.
#include "cdx_build.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "cdx_tree.h"

namespace xbase_internal::cdx {
namespace {

constexpr std::size_t kLeafArea = kNodeSize - kLeafHeaderSize;

// Collects encoded pages that follow each other and writes them in large pieces.
class PageWriter {
public:
    explicit PageWriter(File& file) : file_(file) {}
    int Put(std::uint32_t offset, const Node& node) {
        if (!buffer_.empty() && offset != start_ + buffer_.size())
            if (int rc = Flush(); rc != kOk) return rc;
        if (buffer_.empty()) start_ = offset;
        const std::size_t at = buffer_.size();
        buffer_.resize(at + kNodeSize);
        if (!EncodeNode(node, buffer_.data() + at)) return file_.Fail(kDamaged, "a built node overflows");
        if (buffer_.size() >= (1u << 20)) return Flush();
        return kOk;
    }
    int Flush() {
        if (buffer_.empty()) return kOk;
        const int rc = file_.WritePages(start_, buffer_.data(), buffer_.size());
        buffer_.clear();
        return rc;
    }

private:
    File& file_;
    std::uint32_t start_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// The greatest entry of each node of a level, with the node's offset: the level above.
struct Level {
    std::string keys;
    std::vector<std::uint32_t> recNos;
    std::vector<std::uint32_t> children;
};

void TakeLast(Level& up, const Node& node, std::uint32_t offset) {
    const std::size_t last = node.Size() - 1;
    up.keys.append(node.Key(last));
    up.recNos.push_back(node.recNos[last]);
    up.children.push_back(offset);
}

int BuildLeaves(File& file, PageWriter& out, const KeyList& list, Level& up) {
    const std::uint16_t kl = list.keyLength;
    Node cur;
    cur.keyLength = kl;
    cur.attributes = kAttrLeaf;
    std::uint32_t curOffset = 0, prevOffset = kNone;
    if (int rc = file.Extend(kNodeSize, curOffset); rc != kOk) return rc;
    std::size_t stored = 0;
    std::uint32_t maxRec = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string_view key(list.keys.data() + i * kl, kl);
        const std::uint32_t rec = list.recNos[i];
        std::size_t s = StoredKeyBytes(cur.Size() ? cur.Key(cur.Size() - 1) : std::string_view(), key);
        const std::size_t need = (cur.Size() + 1) * LeafEntryBytes(kl, std::max(maxRec, rec)) + stored + s;
        if (cur.Size() > 0 && need > kLeafArea) {
            std::uint32_t next = 0;
            if (int rc = file.Extend(kNodeSize, next); rc != kOk) return rc;
            cur.left = prevOffset;
            cur.right = next;
            if (int rc = out.Put(curOffset, cur); rc != kOk) return rc;
            TakeLast(up, cur, curOffset);
            prevOffset = curOffset;
            curOffset = next;
            cur.Clear();
            stored = 0;
            maxRec = 0;
            s = StoredKeyBytes(std::string_view(), key);
        }
        cur.Insert(cur.Size(), key, rec, 0);
        stored += s;
        maxRec = std::max(maxRec, rec);
    }
    cur.left = prevOffset;
    cur.right = kNone;
    if (prevOffset == kNone) cur.attributes = kAttrLeaf | kAttrRoot;
    if (int rc = out.Put(curOffset, cur); rc != kOk) return rc;
    if (cur.Size() > 0)
        TakeLast(up, cur, curOffset);
    else
        up.children.push_back(curOffset); // the empty root leaf of an empty tag
    return kOk;
}

int BuildInterior(File& file, PageWriter& out, std::uint16_t kl, const Level& below, Level& up) {
    const std::size_t m = below.children.size();
    const std::size_t cap = InteriorCapacity(kl);
    const std::size_t nodes = (m + cap - 1) / cap;
    const std::size_t per = (m + nodes - 1) / nodes; // spread evenly rather than leave a tiny last node
    std::uint32_t base = 0;
    if (int rc = file.Extend(static_cast<std::uint32_t>(nodes * kNodeSize), base); rc != kOk) return rc;
    for (std::size_t j = 0; j < nodes; ++j) {
        Node node;
        node.keyLength = kl;
        node.attributes = nodes == 1 ? kAttrRoot : 0;
        const std::uint32_t offset = base + static_cast<std::uint32_t>(j * kNodeSize);
        node.left = j == 0 ? kNone : offset - kNodeSize;
        node.right = j + 1 == nodes ? kNone : offset + kNodeSize;
        const std::size_t first = j * per, last = std::min(m, first + per);
        node.keys.assign(below.keys, first * kl, (last - first) * kl);
        node.recNos.assign(below.recNos.begin() + static_cast<std::ptrdiff_t>(first),
                           below.recNos.begin() + static_cast<std::ptrdiff_t>(last));
        node.children.assign(below.children.begin() + static_cast<std::ptrdiff_t>(first),
                             below.children.begin() + static_cast<std::ptrdiff_t>(last));
        if (int rc = out.Put(offset, node); rc != kOk) return rc;
        TakeLast(up, node, offset);
    }
    return kOk;
}

// Writes the tree of `list` at the end of the file; gives its root.
int BuildTree(File& file, const KeyList& list, std::uint32_t& root) {
    PageWriter out(file);
    Level level;
    if (int rc = BuildLeaves(file, out, list, level); rc != kOk) return rc;
    while (level.children.size() > 1) {
        Level up;
        if (int rc = BuildInterior(file, out, list.keyLength, level, up); rc != kOk) return rc;
        level = std::move(up);
    }
    root = level.children.front();
    return out.Flush();
}

} // namespace

void SortKeys(KeyList& list, bool unique) {
    const std::size_t n = list.Size();
    const std::uint16_t kl = list.keyLength;
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    const char* keys = list.keys.data();
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = std::memcmp(keys + static_cast<std::size_t>(a) * kl, keys + static_cast<std::size_t>(b) * kl, kl);
        if (c != 0) return c < 0;
        return list.recNos[a] < list.recNos[b];
    });
    KeyList sorted;
    sorted.keyLength = kl;
    sorted.keys.reserve(list.keys.size());
    sorted.recNos.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char* key = keys + static_cast<std::size_t>(order[i]) * kl;
        if (unique && i > 0 && std::memcmp(key, keys + static_cast<std::size_t>(order[i - 1]) * kl, kl) == 0) continue;
        sorted.Add(key, list.recNos[order[i]]);
    }
    list = std::move(sorted);
}

std::string DirectoryKey(const std::string& name) {
    std::string key = name.substr(0, kTagNameLength);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key.resize(kTagNameLength, ' ');
    return key;
}

int WriteIndex(File& file, const std::vector<TagLayout>& tags, const std::vector<KeyList>& keys,
               std::vector<std::uint32_t>& headerOffsets) {
    // Everything is written anew: a file a writer left part way is no obstacle.
    File::Session session(file, File::Session::Kind::kRepair);
    if (session.Status() != kOk) return session.Status();
    if (int rc = file.Reset(); rc != kOk) return rc;
    std::uint32_t at = 0;
    if (int rc = file.Extend(static_cast<std::uint32_t>(kHeaderSize * (1 + tags.size())), at); rc != kOk) return rc;
    // The definitions go first and stay readable at every instant: the tag directory right after
    // the headers, then each tag's header (with no tree yet), then the directory's header, and
    // only then the trees, which may overwrite any node of the old file. A rebuild with the same
    // tags rewrites the directory and the definitions with the bytes they had, so that a writer
    // that dies part way leaves them for the repair (index_repair.cpp).
    headerOffsets.clear();
    KeyList directory;
    directory.keyLength = kTagNameLength;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        headerOffsets.push_back(static_cast<std::uint32_t>(kHeaderSize * (1 + i)));
        directory.Add(DirectoryKey(tags[i].name).data(), headerOffsets.back());
    }
    SortKeys(directory, false);
    Header dir;
    dir.keyLength = kTagNameLength;
    dir.options = kOptCompact | kOptCompound | kOptDirectory;
    if (int rc = BuildTree(file, directory, dir.root); rc != kOk) return rc;
    std::vector<Header> headers;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Header h = tags[i].header;
        h.keyLength = keys[i].keyLength;
        h.freeList = kNone;
        h.root = kNone;
        if (int rc = file.WriteHeader(headerOffsets[i], h); rc != kOk) return rc;
        headers.push_back(std::move(h));
    }
    if (int rc = file.WriteHeader(0, dir); rc != kOk) return rc;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (int rc = BuildTree(file, keys[i], headers[i].root); rc != kOk) return rc;
        if (int rc = file.WriteHeader(headerOffsets[i], headers[i]); rc != kOk) return rc;
    }
    return kOk;
}

int ReadDirectory(File& file, std::vector<std::pair<std::string, std::uint32_t>>& tags) {
    return file.Read([&] {
        tags.clear();
        Header dir;
        if (int rc = file.ReadHeader(0, dir); rc != kOk) return rc;
        if (dir.keyLength != kTagNameLength) return file.Fail(kDamaged, "the tag directory's keys are not tag names");
        Tree tree(file, 0);
        Entry e;
        int rc = tree.First(e);
        while (rc == kOk) {
            std::string name = e.key;
            while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
            tags.emplace_back(std::move(name), e.recNo);
            Entry next;
            rc = tree.After(e, next);
            e = std::move(next);
        }
        if (rc != kEnd) return rc;
        std::sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return int(kOk);
    });
}

} // namespace xbase_internal::cdx
