#pragma once
// A book's metadata as the book compiler reads it from the book's input: what the library needs
// to list the book.
#include "LxdExport.h"
#include <string>

#include "LxdTypes.h"

class LXD_API LxdMetaData {
public:
    LxdMetaData() = default;
    LxdMetaData(const LxdMetaData&) = default;
    LxdMetaData& operator=(const LxdMetaData&) = default;
    virtual ~LxdMetaData();

    // Reads the metadata from the book's input; true on success.
    virtual bool LoadMetaData() = 0;
    virtual std::wstring GetTitle() = 0;
    virtual std::wstring GetTemplateName() = 0;
    // The book's id (the value the library keeps in its ISBN column).
    virtual std::wstring GetLexiquillID() = 0;
    virtual eBookType GetBookType() = 0;
};
