#pragma once
// A library with its bookcase and briefcase over real tables: nodes written into "bookcase" and
// "briefcase" through the table layer, and the stored tree read back record by record.
#include <string>
#include <vector>

#include "book_list_fixture.h"

namespace libtest {

// One node of a bookcase or briefcase table; fields the table lacks are not written.
struct Node {
    DWORD id, parent, childNumber, children;
    unsigned char doType;
    DWORD bookID = 0;
    DWORD articleID = 0;
    std::wstring name = L"";
    std::wstring url = L"";
};

// Appends the nodes to the table at `path` (asserted).
void AppendNodes(const fs::path& path, const std::vector<Node>& nodes);
// Sets the stored NUMCHILD of each node (id, count).
void SetChildCounts(const fs::path& path, const std::vector<std::pair<DWORD, DWORD>>& counts);
// The live records of the table at `path`, in record order.
std::vector<Node> StoredNodes(const fs::path& path);
// The ids of `parent`'s children in CHILDNUM order, from the stored records; a gap or a repeated
// child number shows as 0 in its place.
std::vector<DWORD> Children(const fs::path& path, DWORD parent);
// A briefcase table of the previous layout (no NAMESORT, tags ID and TREE) holding the nodes.
void MakeOldBriefcase(const fs::path& path, const std::vector<Node>& nodes);

class CasesTest : public BookListTest {
protected:
    fs::path Bookcase() const { return DataFolder() / "bookcase"; }
    fs::path Briefcase() const { return DataFolder() / "briefcase"; }
    // A new "bookcase" with its seed rows, then the nodes.
    void MakeBookcase(const std::vector<Node>& nodes = {});
    // A new "briefcase" at `path` with its root, then the nodes.
    void MakeBriefcase(const std::vector<Node>& nodes = {}, const fs::path* path = nullptr);
    // Opens the library (mode 3, list of books) and makes its bookcase and briefcase.
    void OpenWithCases();
};

} // namespace libtest
