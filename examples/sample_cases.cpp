// The sample host's bookcase and briefcase: tables made with the table classes, nodes added the
// way a reader's program adds them, through the tree suppliers the library hands out.
#include "sample_cases.h"

#include "LxdBinderDO.h"
#include "LxdBook.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdBookShelfDO.h"
#include "LxdBooksVector.h"
#include "LxdBriefCase.h"
#include "LxdBriefCaseTable.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "LxdUrlMediaDO.h"
#include "lxu/paths.h"

#include <iostream>
#include <memory>
#include <utility>

namespace host {
namespace {

// These values choose the tree that GetDS hands out: the first for the reference shelf, the second
// for both functions that add to the briefcase.
constexpr eDSType kBookcaseTree = static_cast<eDSType>(2);
constexpr eDSType kBriefcaseTree = static_cast<eDSType>(7);

// The tree supplier of one kind, held for the life of the object and given back at its end.
class HeldTree {
public:
    // Members are initialised in the order they are declared, so `supplier_` must stay declared
    // before `tree_`, which is cast from it.
    HeldTree(LxdLibrary& library, eDSType kind)
        : library_(library), supplier_(library.GetDS(kind, nullptr)),
          tree_(dynamic_cast<LxdHierarchicalDS*>(supplier_)) {}
    // A copy would give the same supplier back twice.
    HeldTree(const HeldTree&) = delete;
    HeldTree& operator=(const HeldTree&) = delete;
    ~HeldTree() {
        // Releases the supplier rather than the cast pointer, so one of an unexpected type is
        // still given back. The library must outlive this object.
        if (supplier_) library_.ReleaseDS(supplier_);
    }
    // Borrowed, and null when there is no supplier or it is not hierarchical; callers test it
    // before use.
    LxdHierarchicalDS* get() const { return tree_; }

private:
    LxdLibrary& library_;
    LxdDS* supplier_;
    LxdHierarchicalDS* tree_;
};

// Returns 0 both for a node without children and for one that is not hierarchical.
DWORD ChildCount(const LxdDO& node) {
    const auto* tree = dynamic_cast<const LxdHierarchicalDO*>(&node);
    return tree ? tree->GetNumberOfChildren() : 0;
}

// A new table of the library at `type`, made by the table class (with its first rows, if any).
template <class TableClass> bool CreateLibraryTable(LxdLibrary& library, eFileType type) {
    std::wstring path;
    if (!library.GetPath(path, type, LXD_DRIVE_HARD_DISK, true)) return false;
    // This overload throws if the folders cannot be made, unlike the other failures here, which
    // return false. Folders that already exist are fine.
    fs::create_directories(lxu::ToOsPath(path).parent_path());
    TableClass table;
    table.Init(path, LXD_DB_CODEBASE, nullptr);
    if (table.CreateTable()) return true;
    std::cerr << "cannot create " << Narrow(path) << "\n";
    return false;
}

} // namespace

// Appends to `rows` without clearing it, so pass an empty vector: the test for a leading binder
// and the final result both look at its size. After a failure it may hold the rows read so far.
bool ReadBriefcaseRows(const HostContext& ctx, std::vector<BriefcaseRow>& rows) {
    LxdInputFile in;
    if (!in.Open(lxu::FromOsPath(ctx.data / "library" / "briefcase.txt"))) return false;
    while (in.NextLine()) {
        BriefcaseRow row;
        std::wstring kind;
        in.GetField(kind);
        in.GetField(row.name);
        in.GetField(row.text);
        row.binder = kind == L"binder";
        // An unknown kind ends the reading. As the first accepted row must be a binder, each later
        // URL item has one above it.
        if (!row.binder && (kind != L"url" || rows.empty())) return false;
        rows.push_back(row);
    }
    return !rows.empty();
}

// Rows binder A, url x, url y, binder B become ids 2 to 5 under root 1: A is child 1 of the root
// with two children, x and y are children 1 and 2 of A, and B is child 2 of the root.
std::vector<BriefcaseNode> LayOutBriefcase(const std::vector<BriefcaseRow>& rows) {
    std::vector<BriefcaseNode> nodes{{1, 0, 1, 0, 2, L"", L""}};
    // An index, because push_back may move the nodes and leave a pointer or reference dangling.
    std::size_t binder = 0;
    for (const BriefcaseRow& row : rows) {
        const DWORD id = static_cast<DWORD>(nodes.size() + 1);
        if (row.binder) {
            // One increment serves twice: it updates the parent's child count and yields the new
            // node's child number. The binder's description is not carried into the node.
            nodes.push_back({id, 1, ++nodes.front().children, 0, 2, row.name, L""});
            binder = nodes.size() - 1;
        } else {
            nodes.push_back({id, nodes[binder].id, ++nodes[binder].children, 0, 9, row.name, row.text});
        }
    }
    return nodes;
}

// The briefcase is not attempted when the bookcase fails.
bool CreateCaseTables(LxdLibrary& library) {
    return CreateLibraryTable<LxdBookCaseTable>(library, LXD_FT_BOOKCASE) &&
           CreateLibraryTable<LxdBriefCaseTable>(library, LXD_FT_BRIEFCASE);
}

bool CreateUserPreferences(LxdLibrary& library) {
    return CreateLibraryTable<LxdPreferencesTable>(library, LXD_FT_USER_PREFERENCES);
}

bool AddReferenceShelf(LxdLibrary& library) {
    HeldTree tree(library, kBookcaseTree);
    LxdBooksVector* books = library.GetBooksList();
    if (!tree.get() || !books) return false;
    std::unique_ptr<LxdDO> root(tree.get()->GetRoot());
    if (!root) return false;
    // The shelf is inserted at the place of the current last child: with two shelves ChildCount
    // gives 2, and the former second moves to 3. The same object then serves as parent for the
    // books.
    LxdBookShelfDO shelf;
    shelf.SetName(L"Reference");
    shelf.SetInternalName(L"Reference");
    shelf.SetDescription(L"Every book of the sample library");
    // After "Librarian", before "Recycle Bin", which stays the last shelf.
    if (!tree.get()->AddChild(*root, shelf, ChildCount(*root))) return false;
    DWORD position = 0;
    for (LxdBook* book = books->GetFirst(); book; book = books->GetNext()) {
        // Skipped books do not advance `position`, so the places on the shelf have no gaps.
        if (!book->GetBookDO()) continue;
        // Adds a copy, leaving the book's own record object out of the tree call.
        LxdBookDO node(*book->GetBookDO());
        if (!tree.get()->AddChild(shelf, node, ++position)) return false;
    }
    return true;
}

bool FillBriefcase(LxdLibrary& library, const std::vector<BriefcaseRow>& rows) {
    HeldTree tree(library, kBriefcaseTree);
    if (!library.GetBriefCase() || !tree.get()) return false;
    std::unique_ptr<LxdDO> root(tree.get()->GetRoot());
    if (!root) return false;
    // Counting starts from the binders already there, so new ones go after them; the pre-increment
    // below makes places start at 1.
    DWORD binders = ChildCount(*root), items = 0;
    LxdBinderDO binder;
    for (const BriefcaseRow& row : rows) {
        if (row.binder) {
            // Starts from a fresh object so that nothing from the previous binder carries over.
            // The variable lives outside the loop because the URL rows that follow use it as their
            // parent, which is why the first row must be a binder.
            binder = LxdBinderDO();
            binder.SetName(row.name);
            binder.SetDescription(row.text);
            if (!tree.get()->AddChild(*root, binder, ++binders)) return false;
            items = 0;
            continue;
        }
        LxdUrlMediaDO item;
        item.SetName(row.name);
        item.SetURL(row.text);
        if (!tree.get()->AddChild(binder, item, ++items)) return false;
    }
    return true;
}

bool AddUrlItemToFirstBinder(LxdLibrary& library, LxdUrlMediaDO& item) {
    HeldTree tree(library, kBriefcaseTree);
    if (!library.GetBriefCase() || !tree.get()) return false;
    std::unique_ptr<LxdDO> root(tree.get()->GetRoot());
    // Without this test there might be no child 1 to fetch below.
    if (!root || ChildCount(*root) == 0) return false;
    std::unique_ptr<LxdDO> binder(tree.get()->GetChild(*root, 1));
    // The place is one past the last, so a binder with three items gets the new one at 4. The
    // caller's own object is passed on, and SaveWebPage goes on working with it.
    return binder && tree.get()->AddChild(*binder, item, ChildCount(*binder) + 1);
}

// Works in two stages: a first table object creates the file and is destroyed at the end of its
// block, then a second one opens the same path to append the rows.
bool CreateOldBriefcase(const std::wstring& path, const std::vector<BriefcaseRow>& rows) {
    fs::create_directories(lxu::ToOsPath(path).parent_path());
    {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        if (!table) return false;
        for (const char* field : {"ID", "PARENTID", "NUMCHILD", "CHILDNUM"})
            table->AddField(field, 'C', 4, 0);
        table->AddField("NAME", 'M', 10, 0);
        table->AddField("DOTYPE", 'C', 1, 0);
        table->AddField("BOOKID", 'C', 4, 0);
        table->AddField("MOID", 'C', 4, 0);
        table->AddField("DESCRIPT", 'M', 10, 0);
        table->AddField("URL", 'M', 10, 0);
        table->AddIndex("ID", "ID", nullptr, true, false, false);
        table->AddIndex("TREE", "PARENTID+CHILDNUM", nullptr, true, false, false);
        if (table->InitFile(path, true, false, false, true) != 0) return false;
    }
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(path, false, false, true, false) != 0) return false;
    // The layout is complete before the first append, so each NUMCHILD is already final and no row
    // needs a second visit.
    for (const BriefcaseNode& node : LayOutBriefcase(rows)) {
        if (table->StartAppend() != 0) return false;
        // BOOKID, MOID and DESCRIPT are not set below and stay as Blank leaves them.
        table->Blank();
        table->SetField("ID", static_cast<std::uint32_t>(node.id));
        table->SetField("PARENTID", static_cast<std::uint32_t>(node.parent));
        table->SetField("CHILDNUM", static_cast<std::uint32_t>(node.childNumber));
        table->SetField("NUMCHILD", static_cast<std::uint32_t>(node.children));
        table->SetField("DOTYPE", node.doType);
        table->SetField("NAME", node.name);
        table->SetField("URL", node.url);
        if (table->Append() != 0) return false;
    }
    return true;
}

} // namespace host
