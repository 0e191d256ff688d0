/*
 * Turns the book's flat tree table into a depth-first list of items with their levels. ReadRecords
 * copies the rows into memory, then ReadOutline groups pointers to them by parent id, sorts each
 * group and walks down from parent id 0 with a stack of its own instead of recursion. The groups
 * point into the record vector, so it has to be complete before grouping starts and must not grow
 * or move afterwards.
 */
#include "site_outline.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "LxdBook.h"
#include "LxdTable.h"

namespace site {

namespace {

constexpr std::uint32_t kOutsideOutline = 0xFFFFFFFF;
constexpr unsigned char kEmbedded = 4;

struct Record {
    std::uint32_t id = 0, parent = 0, childNumber = 0, children = 0;
    unsigned char moType = 0;
    std::wstring name;
    std::int32_t recordNumber = 0;
};

bool ReadRecords(LxdTable& tree, std::vector<Record>& records) {
    // A table without rows has no first record either, so a failure here still counts as success
    // when NumRecs is 0.
    if (tree.GotoFirstRec(nullptr) != 0) return tree.NumRecs() == 0;
    while (!tree.IsEndOfFile()) {
        Record r;
        if (tree.GetField("ID", r.id) != 0) return false;
        tree.GetField("PARENTID", r.parent);
        tree.GetField("CHILDNUM", r.childNumber);
        tree.GetField("NUMCHILD", r.children);
        tree.GetField("MOTYPE", r.moType);
        tree.GetField("NAME", r.name);
        r.recordNumber = tree.CurrentRecNum();
        records.push_back(std::move(r));
        if (tree.SkipRecs(nullptr, 1) != 0) break;
    }
    return true;
}

} // namespace

bool ReadOutline(LxdBook& book, std::vector<OutlineItem>& outline) {
    outline.clear();
    std::vector<Record> records;
    {
        std::unique_ptr<LxdTable> tree(book.GetTreeTable(false));
        if (!tree || !ReadRecords(*tree, records)) return false;
    }
    std::map<std::uint32_t, std::vector<const Record*>> children;
    for (const Record& r : records) {
        // The children of a dropped record stay in the map under its id, but the walk does not
        // reach them, because that id is never pushed.
        if (r.children == kOutsideOutline || r.moType == kEmbedded || r.id == r.parent) continue;
        children[r.parent].push_back(&r);
    }
    // Stable, so siblings with equal CHILDNUM keep their table order.
    for (auto& [parent, list] : children)
        std::stable_sort(list.begin(), list.end(),
                         [](const Record* a, const Record* b) { return a->childNumber < b->childNumber; });

    std::set<std::uint32_t> seen;
    struct Step {
        const Record* record;
        unsigned level;
    };
    std::vector<Step> pending;
    const auto pushChildren = [&](std::uint32_t parent, unsigned level) {
        const auto found = children.find(parent);
        if (found == children.end()) return;
        // Pushed last to first because the stack pops from the end: children 1, 2, 3 go in as 3,
        // 2, 1, and 1 comes out with its whole subtree before 2.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) pending.push_back({*it, level});
    };
    pushChildren(0, 0);
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        // Tested on popping, so the place reached first in walk order wins; as an id is expanded
        // once at most, the loop ends even on circular parents.
        if (!seen.insert(step.record->id).second) continue;
        outline.push_back({step.record->id, step.level, step.record->name});
        pushChildren(step.record->id, step.level + 1);
    }
    return true;
}

} // namespace site
