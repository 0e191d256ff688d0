// Search, insertion and removal in the B+tree of one tag.
#include "cdx_tree.h"

#include <algorithm>
#include <cstring>

namespace xbase_internal::cdx {
namespace {

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

int Compare(std::string_view key, std::uint32_t recNo, const Entry& at) {
    if (int c = key.compare(at.key); c != 0) return c;
    return recNo < at.recNo ? -1 : (recNo > at.recNo ? 1 : 0);
}

std::string Normalized(std::string_view key, std::uint16_t keyLength) {
    std::string k(key.substr(0, keyLength));
    k.resize(keyLength, ' ');
    return k;
}

std::string_view Prefix(std::string_view key, std::string_view prefix) {
    return key.substr(0, std::min(key.size(), prefix.size()));
}

} // namespace

int Tree::LoadHeader(const Header*& h) { return file_.HeaderRef(header_, h); }

template <class Pred>
int Tree::Descend(const Pred& pred, Path& path, bool forInsert, bool& found) {
    path.clear();
    path.reserve(8);
    found = false;
    const Header* h = nullptr;
    if (int rc = LoadHeader(h); rc != kOk) return rc;
    const std::uint16_t keyLength = h->keyLength;
    std::uint32_t offset = h->root;
    bool chosenBySearch = true; // every interior step took an entry that satisfies pred
    for (int depth = 0;; ++depth) {
        if (depth >= kMaxDepth) return file_.Fail(kDamaged, "tree deeper than any sound index");
        for (const auto& s : path)
            if (s.offset == offset) return file_.Fail(kDamaged, "node " + std::to_string(offset) + " is its own descendant");
        NodePtr node;
        if (int rc = file_.ReadNode(offset, keyLength, node); rc != kOk) return rc;
        std::size_t lo = 0, hi = node->Size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (pred(node->Key(mid), node->recNos[mid]))
                hi = mid;
            else
                lo = mid + 1;
        }
        if (node->IsLeaf()) {
            path.push_back({offset, node, lo});
            found = lo < node->Size();
            if (!found && chosenBySearch && path.size() > 1)
                return file_.Fail(kDamaged, "an interior key does not match its child at " + std::to_string(offset));
            return kOk;
        }
        if (node->Size() == 0) return file_.Fail(kDamaged, "empty interior node at " + std::to_string(offset));
        if (lo == node->Size()) {
            if (!forInsert) {
                path.push_back({offset, node, lo});
                return kOk;
            }
            lo = node->Size() - 1;
            chosenBySearch = false;
        }
        path.push_back({offset, node, lo});
        offset = node->children[lo];
    }
}

int Tree::Predecessor(const Path& path, Entry& out) {
    for (std::size_t level = path.size(); level-- > 0;) {
        const Step& s = path[level];
        if (s.index == 0) continue;
        out.key = std::string(s.node->Key(s.index - 1));
        out.recNo = s.node->recNos[s.index - 1];
        return kOk;
    }
    return kEnd;
}

namespace {

void SetCursor(Cursor* cursor, std::uint64_t stamp, const NodePtr& node, std::uint32_t leaf, std::size_t index) {
    if (!cursor) return;
    cursor->stamp = stamp;
    cursor->node = node;
    cursor->leaf = leaf;
    cursor->index = index;
}

} // namespace

template <class Pred>
int Tree::FirstWhere(const Pred& pred, Entry& out, Cursor* cursor) {
    return file_.Read([&] {
        if (cursor) cursor->Clear();
        Path path;
        bool found = false;
        if (int rc = Descend(pred, path, false, found); rc != kOk) return rc;
        if (!found) return int(kEnd);
        const Step& leaf = path.back();
        out.key = std::string(leaf.node->Key(leaf.index));
        out.recNo = leaf.node->recNos[leaf.index];
        SetCursor(cursor, file_.Stamp(), leaf.node, leaf.offset, leaf.index);
        return int(kOk);
    });
}

template <class Pred>
int Tree::LastWhereNot(const Pred& pred, Entry& out, Cursor* cursor) {
    return file_.Read([&] {
        if (cursor) cursor->Clear();
        Path path;
        bool found = false;
        if (int rc = Descend(pred, path, false, found); rc != kOk) return rc;
        const int rc = Predecessor(path, out);
        const Step& leaf = path.back();
        if (rc == kOk && leaf.node->IsLeaf() && leaf.index > 0)
            SetCursor(cursor, file_.Stamp(), leaf.node, leaf.offset, leaf.index - 1);
        return rc;
    });
}

int Tree::QuickStep(Cursor& cursor, const Entry& at, bool forward, Entry& out) {
    if (!cursor.node || cursor.stamp != file_.Stamp() || cursor.index >= cursor.node->Size()) return kNotFound;
    const Node& node = *cursor.node;
    if (node.Key(cursor.index) != at.key || node.recNos[cursor.index] != at.recNo) return kNotFound;
    if (forward ? cursor.index + 1 < node.Size() : cursor.index > 0) {
        cursor.index = forward ? cursor.index + 1 : cursor.index - 1;
    } else {
        const std::uint32_t sibling = forward ? node.right : node.left;
        if (sibling == kNone) return kNotFound; // the descent tells the end for sure
        NodePtr next;
        if (file_.ReadNode(sibling, node.keyLength, next) != kOk || !next->IsLeaf() || next->Size() == 0)
            return kNotFound;
        cursor.node = next;
        cursor.leaf = sibling;
        cursor.index = forward ? 0 : next->Size() - 1;
    }
    out.key = std::string(cursor.node->Key(cursor.index));
    out.recNo = cursor.node->recNos[cursor.index];
    // A sibling link of a damaged file must still move on; otherwise the descent decides.
    const int c = Compare(out.key, out.recNo, at);
    if (forward ? c <= 0 : c >= 0) {
        cursor.Clear();
        return kNotFound;
    }
    return kOk;
}

int Tree::First(Entry& out, Cursor* cursor) {
    return FirstWhere([](std::string_view, std::uint32_t) { return true; }, out, cursor);
}

int Tree::Last(Entry& out, Cursor* cursor) {
    return LastWhereNot([](std::string_view, std::uint32_t) { return false; }, out, cursor);
}

int Tree::FirstNotBelow(std::string_view prefix, Entry& out, Cursor* cursor) {
    return FirstWhere([prefix](std::string_view key, std::uint32_t) { return Prefix(key, prefix).compare(prefix.substr(0, key.size())) >= 0; }, out, cursor);
}

int Tree::LastNotAbove(std::string_view prefix, Entry& out, Cursor* cursor) {
    return LastWhereNot([prefix](std::string_view key, std::uint32_t) { return Prefix(key, prefix).compare(prefix.substr(0, key.size())) > 0; }, out, cursor);
}

// Walks rely on every step moving on, so a damaged order is reported rather than followed.
int Tree::After(const Entry& at, Entry& out, Cursor* cursor) {
    return file_.Read([&] {
        if (cursor && QuickStep(*cursor, at, true, out) == kOk) return int(kOk);
        const int rc = FirstWhere([&at](std::string_view key, std::uint32_t recNo) { return Compare(key, recNo, at) > 0; }, out, cursor);
        if (rc == kOk && Compare(out.key, out.recNo, at) <= 0) return file_.Fail(kDamaged, "entries out of order");
        return rc;
    });
}

int Tree::Before(const Entry& at, Entry& out, Cursor* cursor) {
    return file_.Read([&] {
        if (cursor && QuickStep(*cursor, at, false, out) == kOk) return int(kOk);
        const int rc = LastWhereNot([&at](std::string_view key, std::uint32_t recNo) { return Compare(key, recNo, at) >= 0; }, out, cursor);
        if (rc == kOk && Compare(out.key, out.recNo, at) >= 0) return file_.Fail(kDamaged, "entries out of order");
        return rc;
    });
}

int Tree::SubtreeCount(std::uint32_t offset, std::uint16_t keyLength, int depth, std::uint32_t& count,
                       std::vector<std::uint32_t>& active) {
    if (file_.CachedCount(offset, count)) return kOk;
    if (depth >= kMaxDepth) return file_.Fail(kDamaged, "tree deeper than any sound index");
    if (std::find(active.begin(), active.end(), offset) != active.end())
        return file_.Fail(kDamaged, "node " + std::to_string(offset) + " is its own descendant");
    NodePtr node;
    if (int rc = file_.ReadNode(offset, keyLength, node); rc != kOk) return rc;
    std::uint64_t total = 0;
    if (node->IsLeaf()) {
        total = node->Size();
    } else {
        active.push_back(offset);
        for (std::uint32_t child : node->children) {
            std::uint32_t c = 0;
            if (int rc = SubtreeCount(child, keyLength, depth + 1, c, active); rc != kOk) return rc;
            total += c;
        }
        active.pop_back();
        if (total > 0xFFFFFFFFu) return file_.Fail(kDamaged, "more entries than records can be");
    }
    count = static_cast<std::uint32_t>(total);
    file_.RememberCount(offset, count);
    return kOk;
}

int Tree::Count(std::uint32_t& count) {
    return file_.Read([&] {
        const Header* h = nullptr;
        if (int rc = LoadHeader(h); rc != kOk) return rc;
        std::vector<std::uint32_t> active;
        return SubtreeCount(h->root, h->keyLength, 0, count, active);
    });
}

int Tree::Rank(const Entry& at, std::uint32_t& rank) {
    return file_.Read([&] { return RankLocked(at, rank); });
}

int Tree::RankLocked(const Entry& at, std::uint32_t& rank) {
    Path path;
    bool found = false;
    if (int rc = Descend([&at](std::string_view key, std::uint32_t recNo) { return Compare(key, recNo, at) >= 0; },
                         path, false, found);
        rc != kOk)
        return rc;
    std::uint64_t total = 0;
    std::vector<std::uint32_t> active;
    for (const Step& s : path) {
        if (s.node->IsLeaf()) {
            total += s.index;
            continue;
        }
        for (std::size_t c = 0; c < s.index && c < s.node->Size(); ++c) {
            std::uint32_t n = 0;
            if (int rc = SubtreeCount(s.node->children[c], s.node->keyLength, 1, n, active); rc != kOk) return rc;
            total += n;
        }
    }
    rank = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    return kOk;
}

int Tree::Select(std::uint32_t rank, Entry& out) {
    return file_.Read([&] { return SelectLocked(rank, out); });
}

int Tree::SelectLocked(std::uint32_t rank, Entry& out) {
    const Header* h = nullptr;
    if (int rc = LoadHeader(h); rc != kOk) return rc;
    const std::uint16_t keyLength = h->keyLength;
    std::uint32_t offset = h->root;
    std::vector<std::uint32_t> visited, active;
    for (int depth = 0;; ++depth) {
        if (depth >= kMaxDepth || std::find(visited.begin(), visited.end(), offset) != visited.end())
            return file_.Fail(kDamaged, "the tree's nodes form a cycle");
        visited.push_back(offset);
        NodePtr node;
        if (int rc = file_.ReadNode(offset, keyLength, node); rc != kOk) return rc;
        if (node->IsLeaf()) {
            if (rank >= node->Size()) return kEnd;
            out.key = std::string(node->Key(rank));
            out.recNo = node->recNos[rank];
            return kOk;
        }
        std::size_t c = 0;
        for (; c < node->Size(); ++c) {
            std::uint32_t n = 0;
            if (int rc = SubtreeCount(node->children[c], keyLength, depth + 1, n, active); rc != kOk) return rc;
            if (rank < n) break;
            rank -= n;
        }
        if (c == node->Size()) return kEnd;
        offset = node->children[c];
    }
}

void Tree::ForgetCounts(const Path& path) {
    for (const Step& s : path) file_.ForgetCount(s.offset);
}

int Tree::Relink(std::uint32_t offset, bool setLeft, std::uint32_t value, std::uint16_t keyLength) {
    NodePtr node;
    if (int rc = file_.ReadNode(offset, keyLength, node); rc != kOk) return rc;
    Node copy = *node;
    (setLeft ? copy.left : copy.right) = value;
    return file_.WriteNode(offset, copy);
}

int Tree::Insert(std::string_view keyIn, std::uint32_t recNo, bool unique) {
    File::Session session(file_);
    if (session.Status() != kOk) return session.Status();
    const Header* h = nullptr;
    if (int rc = LoadHeader(h); rc != kOk) return rc;
    const std::string key = Normalized(keyIn, h->keyLength);
    Path path;
    bool found = false;
    if (unique) {
        const std::string_view k(key);
        if (int rc = Descend([k](std::string_view e, std::uint32_t) { return e.compare(k) >= 0; }, path, false, found);
            rc != kOk)
            return rc;
        if (found && path.back().node->Key(path.back().index) == k) return kDuplicate;
    }
    const Entry at{key, recNo};
    if (int rc = Descend([&at](std::string_view e, std::uint32_t r) { return Compare(e, r, at) >= 0; }, path, true, found);
        rc != kOk)
        return rc;
    const Step& leafStep = path.back();
    if (found && Compare(leafStep.node->Key(leafStep.index), leafStep.node->recNos[leafStep.index], at) == 0)
        return kOk; // already there
    const std::size_t index = leafStep.index;
    const std::size_t level = path.size() - 1;
    auto leaf = file_.NodeToChange(path[level].offset, path[level].node);
    leaf->Insert(index, key, recNo, 0);
    ForgetCounts(path);
    const bool maxChanged = index == leaf->Size() - 1;
    return Store(path, level, std::move(leaf), index, maxChanged);
}

// Writes a changed node of the path (taken with NodeToChange: no other holder sees it change)
// and carries the change up: a new greatest entry to the parent's key, a split to a new parent
// entry.
int Tree::Store(Path& path, std::size_t level, std::shared_ptr<Node> written, std::size_t insertedAt, bool maxChanged) {
    const std::uint32_t offset = path[level].offset;
    // Written as it is, the node itself becomes the cached one.
    bool fitted = false;
    if (int rc = file_.WriteNodeIfFits(offset, written, fitted); rc != kOk) return rc;
    if (fitted) {
        if (!maxChanged || level == 0) return kOk;
        auto parent = file_.NodeToChange(path[level - 1].offset, path[level - 1].node);
        const std::size_t pidx = path[level - 1].index;
        const std::size_t last = written->Size() - 1;
        parent->Set(pidx, written->Key(last), written->recNos[last]);
        const bool parentMaxChanged = pidx == parent->Size() - 1;
        return Store(path, level - 1, std::move(parent), kNoIndex, parentMaxChanged);
    }
    Node node = std::move(*written);

    // Split. Keys that arrive in rising order (new records) fill nodes completely: the right
    // node starts with the new entry alone.
    const std::size_t n = node.Size();
    std::size_t k = n / 2;
    if (insertedAt == n - 1 && node.right == kNone) {
        k = n - 1;
    } else if (node.IsLeaf()) {
        constexpr std::size_t area = kNodeSize - kLeafHeaderSize;
        auto fits = [&](std::size_t at) { return LeafBytes(node, 0, at) <= area && LeafBytes(node, at, n) <= area; };
        if (!fits(k)) {
            std::size_t best = kNoIndex;
            for (std::size_t at = 1; at < n && best == kNoIndex; ++at)
                if (fits(at)) best = at;
            if (best == kNoIndex) return file_.Fail(kDamaged, "a node cannot be split");
            k = best;
        }
    }
    Node right;
    right.attributes = static_cast<std::uint16_t>(node.attributes & ~kAttrRoot);
    node.SplitInto(k, right);
    std::uint32_t rightOffset = 0;
    if (int rc = file_.AllocNode(rightOffset); rc != kOk) return rc;
    right.left = offset;
    right.right = node.right;
    node.right = rightOffset;
    if (right.right != kNone)
        if (int rc = Relink(right.right, true, rightOffset, node.keyLength); rc != kOk) return rc;
    const std::size_t lastLeft = node.Size() - 1, lastRight = right.Size() - 1;

    if (level == 0) {
        node.attributes = static_cast<std::uint16_t>(node.attributes & ~kAttrRoot);
        std::uint32_t rootOffset = 0;
        if (int rc = file_.AllocNode(rootOffset); rc != kOk) return rc;
        Node root;
        root.attributes = kAttrRoot;
        root.keyLength = node.keyLength;
        root.Insert(0, node.Key(lastLeft), node.recNos[lastLeft], offset);
        root.Insert(1, right.Key(lastRight), right.recNos[lastRight], rightOffset);
        if (int rc = file_.WriteNode(offset, node); rc != kOk) return rc;
        if (int rc = file_.WriteNode(rightOffset, right); rc != kOk) return rc;
        if (int rc = file_.WriteNode(rootOffset, root); rc != kOk) return rc;
        const Header* current = nullptr;
        if (int rc = LoadHeader(current); rc != kOk) return rc;
        Header h = *current;
        h.root = rootOffset;
        return file_.WriteHeader(header_, h);
    }
    if (int rc = file_.WriteNode(offset, node); rc != kOk) return rc;
    if (int rc = file_.WriteNode(rightOffset, right); rc != kOk) return rc;
    auto parent = file_.NodeToChange(path[level - 1].offset, path[level - 1].node);
    const std::size_t pidx = path[level - 1].index;
    parent->Set(pidx, node.Key(lastLeft), node.recNos[lastLeft]);
    parent->Insert(pidx + 1, right.Key(lastRight), right.recNos[lastRight], rightOffset);
    const bool parentMaxChanged = pidx + 1 == parent->Size() - 1;
    return Store(path, level - 1, std::move(parent), pidx + 1, parentMaxChanged);
}

int Tree::Remove(std::string_view keyIn, std::uint32_t recNo) {
    File::Session session(file_);
    if (session.Status() != kOk) return session.Status();
    const Header* h = nullptr;
    if (int rc = LoadHeader(h); rc != kOk) return rc;
    const Entry at{Normalized(keyIn, h->keyLength), recNo};
    Path path;
    bool found = false;
    if (int rc = Descend([&at](std::string_view e, std::uint32_t r) { return Compare(e, r, at) >= 0; }, path, false, found);
        rc != kOk)
        return rc;
    if (!found) return kNotFound;
    const Step& leafStep = path.back();
    if (Compare(leafStep.node->Key(leafStep.index), leafStep.node->recNos[leafStep.index], at) != 0) return kNotFound;
    Node leaf = *leafStep.node;
    const std::size_t index = leafStep.index;
    leaf.Erase(index);
    ForgetCounts(path);
    const std::size_t level = path.size() - 1;
    return Shrink(path, level, std::move(leaf), index);
}

int Tree::Shrink(Path& path, std::size_t level, Node node, std::size_t erasedAt) {
    const std::uint32_t offset = path[level].offset;
    if (level == 0) {
        if (node.IsLeaf() || node.Size() > 1) return file_.WriteNode(offset, node);
        if (node.Size() == 0) {
            node.attributes = kAttrRoot | kAttrLeaf;
            node.children.clear();
            return file_.WriteNode(offset, node);
        }
        // One child left: it becomes the root, as often as that repeats.
        const Header* current = nullptr;
        if (int rc = LoadHeader(current); rc != kOk) return rc;
        Header h = *current;
        std::uint32_t old = offset;
        std::uint32_t child = node.children[0];
        for (int depth = 0;; ++depth) {
            if (depth >= kMaxDepth) return file_.Fail(kDamaged, "tree deeper than any sound index");
            NodePtr c;
            if (int rc = file_.ReadNode(child, h.keyLength, c); rc != kOk) return rc;
            if (int rc = file_.FreeNode(old); rc != kOk) return rc;
            Node copy = *c;
            copy.attributes = static_cast<std::uint16_t>(copy.attributes | kAttrRoot);
            copy.left = copy.right = kNone;
            if (copy.IsLeaf() || copy.Size() != 1) {
                if (int rc = file_.WriteNode(child, copy); rc != kOk) return rc;
                h.root = child;
                return file_.WriteHeader(header_, h);
            }
            old = child;
            child = copy.children[0];
        }
    }
    if (node.Size() == 0) {
        if (node.left != kNone)
            if (int rc = Relink(node.left, false, node.right, node.keyLength); rc != kOk) return rc;
        if (node.right != kNone)
            if (int rc = Relink(node.right, true, node.left, node.keyLength); rc != kOk) return rc;
        if (int rc = file_.FreeNode(offset); rc != kOk) return rc;
        Node parent = *path[level - 1].node;
        const std::size_t pidx = path[level - 1].index;
        parent.Erase(pidx);
        return Shrink(path, level - 1, std::move(parent), pidx);
    }
    if (int rc = file_.WriteNode(offset, node); rc != kOk) return rc;
    if (erasedAt != node.Size()) return kOk;
    // The greatest entry went: the parent's key for this node follows.
    Node parent = *path[level - 1].node;
    const std::size_t pidx = path[level - 1].index;
    const std::size_t last = node.Size() - 1;
    parent.Set(pidx, node.Key(last), node.recNos[last]);
    const bool parentMaxChanged = pidx == parent.Size() - 1;
    return Store(path, level - 1, std::make_shared<Node>(std::move(parent)), kNoIndex, parentMaxChanged);
}

} // namespace xbase_internal::cdx
