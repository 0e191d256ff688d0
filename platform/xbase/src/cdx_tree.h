#pragma once
// The B+tree of one tag (or of the tag directory) inside a .cdx file. Entries are ordered by
// their key bytes and then by record number; every interior entry holds the greatest entry of
// its child, which also gives each entry's predecessor without walking sibling links. Walks
// go from entry to entry by key, so a damaged file can give an error but never a loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cdx_file.h"

namespace xbase_internal::cdx {

struct Entry {
    std::string key;
    std::uint32_t recNo = 0;
};

// Where a walk stands: the leaf of its last entry, valid while the file is unchanged. Steps
// from there need no descent from the root.
struct Cursor {
    std::uint64_t stamp = 0;
    std::uint32_t leaf = 0;
    NodePtr node;
    std::size_t index = 0;
    void Clear() { node.reset(); }
};

class Tree {
public:
    Tree(File& file, std::uint32_t headerOffset) : file_(file), header_(headerOffset) {}

    std::uint32_t HeaderOffset() const { return header_; }

    // Adds an entry. kOk, or kDuplicate (nothing added) when `unique` and the key is there.
    int Insert(std::string_view key, std::uint32_t recNo, bool unique);
    // Removes an entry. kOk, or kNotFound.
    int Remove(std::string_view key, std::uint32_t recNo);

    // Lookups: kOk with `out`, or kEnd when there is no such entry.
    // A cursor, when given, is left on the entry found, for quick steps from it.
    int First(Entry& out, Cursor* cursor = nullptr);
    int Last(Entry& out, Cursor* cursor = nullptr);
    // The first entry whose key begins with bytes not less than `prefix`.
    int FirstNotBelow(std::string_view prefix, Entry& out, Cursor* cursor = nullptr);
    // The last entry whose key begins with bytes not greater than `prefix`.
    int LastNotAbove(std::string_view prefix, Entry& out, Cursor* cursor = nullptr);
    // Neighbours of a position (which need not be an entry).
    int After(const Entry& at, Entry& out, Cursor* cursor = nullptr);
    int Before(const Entry& at, Entry& out, Cursor* cursor = nullptr);

    // Number of entries, entries before a position, and the entry of a rank from 0.
    int Count(std::uint32_t& count);
    int Rank(const Entry& at, std::uint32_t& rank);
    int Select(std::uint32_t rank, Entry& out);

private:
    struct Step {
        std::uint32_t offset;
        NodePtr node;
        std::size_t index;
    };
    using Path = std::vector<Step>;
    // Predicates (bool(std::string_view key, std::uint32_t recNo)) are true from some entry on
    // to the end of the order; the searches taking them are templates, so that the comparisons
    // of a descent are inlined.

    int LoadHeader(const Header*& h);
    int RankLocked(const Entry& at, std::uint32_t& rank);
    int SelectLocked(std::uint32_t rank, Entry& out);
    template <class Pred>
    int Descend(const Pred& pred, Path& path, bool forInsert, bool& found);
    int Predecessor(const Path& path, Entry& out);
    template <class Pred>
    int FirstWhere(const Pred& pred, Entry& out, Cursor* cursor);
    template <class Pred>
    int LastWhereNot(const Pred& pred, Entry& out, Cursor* cursor);
    // The step from a cursor standing on `at`: kOk, kEnd, or kNotFound when the cursor cannot
    // tell (stale, elsewhere, or at a leaf's edge without a usable sibling).
    int QuickStep(Cursor& cursor, const Entry& at, bool forward, Entry& out);
    int Store(Path& path, std::size_t level, std::shared_ptr<Node> node, std::size_t insertedAt, bool maxChanged);
    int Shrink(Path& path, std::size_t level, Node node, std::size_t erasedAt);
    int Relink(std::uint32_t offset, bool setLeft, std::uint32_t value, std::uint16_t keyLength);
    int SubtreeCount(std::uint32_t offset, std::uint16_t keyLength, int depth, std::uint32_t& count,
                     std::vector<std::uint32_t>& active);
    void ForgetCounts(const Path& path);

    File& file_;
    std::uint32_t header_;
};

// Maximum depth of a tree; deeper means a damaged file.
constexpr int kMaxDepth = 32;

} // namespace xbase_internal::cdx
