// The structural checker: a level-by-level walk of every tree of the file.
#include "cdx_check.h"

#include <unordered_map>
#include <unordered_set>

#include "cdx_build.h"
#include "cdx_tree.h"

namespace xbase_internal::cdx {
namespace {

struct Walk {
    File& file;
    std::unordered_set<std::uint32_t> used;

    int Fail(const std::string& where, const std::string& what) { return file.Fail(kDamaged, where + ": " + what); }

    int Claim(std::uint32_t offset, const std::string& where) {
        if (!file.ValidNodeOffset(offset)) return Fail(where, "node offset " + std::to_string(offset) + " outside the file");
        if (!used.insert(offset).second) return Fail(where, "node " + std::to_string(offset) + " reached twice");
        return kOk;
    }

    int Tree(const std::string& name, std::uint32_t headerOffset, TagCheck& out) {
        Header h;
        if (int rc = file.ReadHeader(headerOffset, h); rc != kOk) return rc;
        const bool unique = (h.options & kOptUnique) != 0;
        struct Bound {
            std::string key;
            std::uint32_t recNo;
        };
        std::unordered_map<std::uint32_t, Bound> expected; // child -> its parent's entry
        std::vector<std::uint32_t> level{h.root};
        bool havePrevious = false;
        std::string previousKey;
        std::uint32_t previousRec = 0;
        std::uint64_t entries = 0;
        for (std::uint32_t depth = 0; !level.empty(); ++depth) {
            if (depth >= static_cast<std::uint32_t>(kMaxDepth)) return Fail(name, "deeper than any sound index");
            std::vector<std::uint32_t> next;
            bool leafLevel = false;
            for (std::size_t j = 0; j < level.size(); ++j) {
                const std::uint32_t off = level[j];
                const std::string where = name + " node " + std::to_string(off);
                if (int rc = Claim(off, name); rc != kOk) return rc;
                NodePtr node;
                if (int rc = file.ReadNode(off, h.keyLength, node); rc != kOk) return rc;
                if (j == 0) leafLevel = node->IsLeaf();
                if (node->IsLeaf() != leafLevel) return Fail(where, "leaves at different depths");
                if (node->IsRoot() != (depth == 0)) return Fail(where, "root flag out of place");
                if (node->left != (j == 0 ? kNone : level[j - 1])) return Fail(where, "left sibling link broken");
                if (node->right != (j + 1 == level.size() ? kNone : level[j + 1]))
                    return Fail(where, "right sibling link broken");
                if (node->Size() == 0 && !(depth == 0 && node->IsLeaf())) return Fail(where, "empty node");
                for (std::size_t i = 1; i < node->Size(); ++i) {
                    const int c = node->Key(i - 1).compare(node->Key(i));
                    if (c > 0 || (c == 0 && node->recNos[i - 1] >= node->recNos[i]))
                        return Fail(where, "entries out of order");
                }
                if (auto it = expected.find(off); it != expected.end()) {
                    const std::size_t last = node->Size() - 1;
                    if (node->Key(last) != it->second.key || node->recNos[last] != it->second.recNo)
                        return Fail(where, "parent key differs from the node's greatest entry");
                }
                if (node->IsLeaf()) {
                    for (std::size_t i = 0; i < node->Size(); ++i) {
                        const std::string_view key = node->Key(i);
                        if (havePrevious) {
                            const int c = std::string_view(previousKey).compare(key);
                            if (c > 0 || (c == 0 && previousRec >= node->recNos[i]))
                                return Fail(where, "entries out of order across nodes");
                            if (unique && c == 0) return Fail(where, "a key repeats in a unique tag");
                        }
                        previousKey.assign(key);
                        previousRec = node->recNos[i];
                        havePrevious = true;
                    }
                    entries += node->Size();
                } else {
                    for (std::size_t i = 0; i < node->Size(); ++i) {
                        expected[node->children[i]] = Bound{std::string(node->Key(i)), node->recNos[i]};
                        next.push_back(node->children[i]);
                    }
                }
            }
            out.depth = depth + 1;
            if (leafLevel) break;
            level = std::move(next);
        }
        out.entries = static_cast<std::uint32_t>(entries);
        return kOk;
    }
};

int CheckAll(File& file, std::vector<TagCheck>* tags);

} // namespace

int CheckIndex(File& file, std::vector<TagCheck>* tags) {
    return file.Read([&] { return CheckAll(file, tags); });
}

namespace {

int CheckAll(File& file, std::vector<TagCheck>* tags) {
    Walk walk{file, {}};
    std::vector<std::pair<std::string, std::uint32_t>> directory;
    if (int rc = ReadDirectory(file, directory); rc != kOk) return rc;
    // Headers take two pages each; no tree may use them.
    walk.used.insert(0);
    walk.used.insert(kNodeSize);
    for (const auto& [name, offset] : directory) {
        if (!walk.used.insert(offset).second || !walk.used.insert(offset + kNodeSize).second)
            return walk.Fail(name, "header shared with another tag");
    }
    TagCheck dirCheck;
    if (int rc = walk.Tree("tag directory", 0, dirCheck); rc != kOk) return rc;
    if (tags) tags->clear();
    for (const auto& [name, offset] : directory) {
        TagCheck check;
        check.name = name;
        if (int rc = walk.Tree("tag " + name, offset, check); rc != kOk) return rc;
        if (tags) tags->push_back(check);
    }
    Header dir;
    if (int rc = file.ReadHeader(0, dir); rc != kOk) return rc;
    for (std::uint32_t off = dir.freeList; off != kNone;) {
        if (int rc = walk.Claim(off, "free list"); rc != kOk) return rc;
        if (int rc = file.ReadFreeLink(off, off); rc != kOk) return rc;
    }
    return kOk;
}

} // namespace

} // namespace xbase_internal::cdx
