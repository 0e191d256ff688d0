#pragma once
// Installs one book into a library: from a package (decompressed or copied) or from a book folder
// already in place, and rebuilds a book's query data for the search engine. This is the face the
// library relies on; the install steps join it with the installation subsystem. Until then the
// library makes no adder (see lxd::MakeBookAdder) and every operation here answers false.
#include "LxdExport.h"
#include <string>

#include "lxu/types.h"

class LxdLibrary;

class LXD_API LxdBookAdder {
public:
    // An adder for `library`, deleted by its caller after use.
    explicit LxdBookAdder(LxdLibrary* library);
    LxdBookAdder(const LxdBookAdder&) = delete;
    LxdBookAdder& operator=(const LxdBookAdder&) = delete;
    virtual ~LxdBookAdder();

    // The book's folder and id the following steps work on.
    virtual void SetBookPathAndID(std::wstring folder, DWORD id);
    // Prepares the adder for a package.
    virtual bool Initialize();
    // The package ("*.lqb") to read.
    virtual void SetArchivePath(std::wstring& path);
    // The size of the book recorded in the package when it was packed; false when unreadable.
    virtual bool GetOriginalBookFileSize(DWORD& size);
    // The package's present size (of `path` when given); false when unreadable.
    virtual bool GetBookFileSize(DWORD& size, std::wstring* path);
    // Reads the book's entry (from `folder` when given, else from the book folder set before).
    virtual bool Init(std::wstring* folder);
    // Adds the book of the folder set before to the library; true on success.
    virtual bool AddBookToLibrary(bool fromPackage, bool inPlace, bool update);
    // Rebuilds the book's query data for the search engine.
    virtual bool InitBookForQry();

protected:
    LxdLibrary* m_library;
    std::wstring m_bookFolder;
    DWORD m_bookID = 0;
    std::wstring m_archivePath;
};

namespace lxd {

// Makes the adder the library's operations use: none (null) until installation provides one. A
// test may stand in its own maker and must put the old one back.
using BookAdderMaker = LxdBookAdder* (*)(LxdLibrary* library);
LXD_API BookAdderMaker& BookAdderMakerEntry();
// An adder from the entry, owned by the caller; null without one.
LXD_API LxdBookAdder* MakeBookAdder(LxdLibrary* library);

} // namespace lxd
