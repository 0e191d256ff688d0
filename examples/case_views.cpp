// The sample host's views of a bookcase and a briefcase.
#include "case_views.h"

#include "LxdBriefCase.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "LxdUrlMediaDO.h"

#include <iostream>
#include <map>
#include <memory>

namespace host {
namespace {

constexpr eDSType kUrlItems = static_cast<eDSType>(22);
// Deeper than any tree the host makes: a damaged table cannot make the walk go on for ever.
constexpr int kDeepest = 16;

const char* KindName(eDOType kind) {
    switch (kind) {
    case LXD_DO_BOOK:
        return "book";
    case LXD_DO_BINDER:
        return "binder";
    case LXD_DO_BOOKSHELF:
        return "shelf";
    case LXD_DO_LQMEDIA:
        return "article";
    case LXD_DO_URL_MEDIA:
        return "URL item";
    case LXD_DO_SAVED_URL_MEDIA:
        return "saved URL item";
    default:
        return "node";
    }
}

// Walks depth first and stores a node before its children, so the entries are already in print
// order. Depths 0 to 16 are stored, and a call at depth 17 returns at once.
void Walk(LxdHierarchicalDS& tree, LxdDO& parent, int depth, std::vector<TreeEntry>& entries) {
    if (depth > kDeepest) return;
    // Child numbers start at 1 and have no gaps for this walk: the first number without a child
    // ends the siblings.
    for (DWORD number = 1;; ++number) {
        // The child is owned here and must outlive the recursive call, which uses it as the
        // parent.
        std::unique_ptr<LxdDO> child(tree.GetChild(parent, number));
        if (!child) return;
        const LxdBookID* book = child->GetBookID();
        // A node without a book id is stored with 0.
        entries.push_back({depth, child->GetDOType(), child->GetName(0), book ? book->GetID() : 0});
        Walk(tree, *child, depth + 1, entries);
    }
}

// The addresses of the URL items of the briefcase table by item name.
std::map<std::wstring, std::wstring> StoredAddresses(LxdLibrary& library) {
    std::map<std::wstring, std::wstring> addresses;
    // The opened table is owned here and goes away on return. Without a briefcase the map is
    // empty.
    std::unique_ptr<LxdTable> table(library.GetBriefCase() ? library.GetBriefCase()->OpenBriefCaseTable()
                                                           : nullptr);
    if (!table) return addresses;
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(nullptr, 1)) {
        // Declared inside the loop so that no value of the previous record carries over.
        unsigned char kind = 0;
        std::wstring name, address;
        table->GetField("DOTYPE", kind);
        table->GetField("NAME", name);
        table->GetField("URL", address);
        // Saved URL items are left out. When two records share a name, the later one's address
        // replaces the earlier one's.
        if (kind == LXD_DO_URL_MEDIA) addresses[name] = address;
    }
    return addresses;
}

} // namespace

std::vector<TreeEntry> PrintTree(LxdLibrary& library, eDSType kind) {
    std::vector<TreeEntry> entries;
    LxdDS* supplier = library.GetDS(kind, nullptr);
    // The cast of a null supplier is null too, so a missing supplier and one of another type both
    // end as "no tree".
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    std::unique_ptr<LxdDO> root(tree ? tree->GetRoot() : nullptr);
    if (root) Walk(*tree, *root, 0, entries);
    // Released whether or not it was a tree. The entries hold copies of the names, so they can be
    // printed afterwards.
    if (supplier) library.ReleaseDS(supplier);
    for (const TreeEntry& entry : entries) {
        // Two blanks for each level: a node at depth 3 gets six after the fixed four.
        std::cout << "    " << std::string(2 * entry.depth, ' ') << KindName(entry.kind) << " \""
                  << Narrow(entry.name) << "\"";
        if (entry.kind == LXD_DO_BOOK) std::cout << " (book " << entry.bookID << ")";
        std::cout << "\n";
    }
    // Depends on the root and not on the entries: a tree with a root but no children prints
    // nothing.
    if (!root) std::cout << "    no tree\n";
    return entries;
}

std::vector<UrlItem> PrintUrlItems(LxdLibrary& library) {
    std::vector<UrlItem> items;
    LxdDS* supplier = library.GetDS(kUrlItems, nullptr);
    // The addresses come from the table and are matched to the supplier's items by name alone, so
    // items of the same name show the same address.
    const std::map<std::wstring, std::wstring> addresses = StoredAddresses(library);
    if (auto* list = dynamic_cast<LxdListDS*>(supplier)) {
        LxdUrlMediaDO scratch;
        for (std::unique_ptr<LxdDO> item{list->GetStart()}; item; item.reset(list->GetNext(scratch))) {
            const auto stored = addresses.find(item->GetName(0));
            // An item without a stored record stays in the list with an empty address.
            items.push_back({item->GetName(0), stored == addresses.end() ? L"" : stored->second});
        }
    }
    if (supplier) library.ReleaseDS(supplier);
    for (const UrlItem& item : items)
        std::cout << "    \"" << Narrow(item.name) << "\" " << Narrow(item.address) << "\n";
    return items;
}

} // namespace host
