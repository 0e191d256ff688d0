#pragma once
// The book's outline as the site shows it: the tree's records from the root down, each parent
// before its children and children in their CHILDNUM order.
#include <string>
#include <vector>

#include "lxu/types.h"

class LxdBook;

namespace site {

struct OutlineItem {
    DWORD id;
    unsigned level;     // 0 for a root
    std::wstring name;  // the stored NAME (page text)
};

// Records outside the outline (NUMCHILD 0xFFFFFFFF: embedded objects, closing pages) and embedded
// objects (MOTYPE 4) are left out with whatever hangs below them; a record met a second time (a
// damaged tree whose parents run in a circle) is left out too. False when the tree cannot be read.
bool ReadOutline(LxdBook& book, std::vector<OutlineItem>& outline);

} // namespace site
