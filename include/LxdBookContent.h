#pragma once
// The source of a book's content for the book compiler.
#include "LxdExport.h"
#include <string>

class LXD_API LxdBookContent {
public:
    LxdBookContent() = default;
    LxdBookContent(const LxdBookContent&) = default;
    LxdBookContent& operator=(const LxdBookContent&) = default;
    virtual ~LxdBookContent();

    // The relative path ("/" separators, perhaps beginning with "./") of the next item of the
    // input that no article used, marked used as it is handed out; false when none is left.
    virtual bool GetNextUnusedItem(std::wstring& path) = 0;
};
