#pragma once
// Installs one book into a library: from a package (decompressed or copied) or from a book folder
// already in place, and rebuilds a book's query data for the search engine. This is the face the
// library relies on. The road of a book folder already in place (in-place mode: the row written
// from the folder's own "libentry", the bookcase left alone) stands; the package steps join it
// with the installation subsystem, and until then they answer false and the library's package
// operations make no adder (see lxd::MakeBookAdder).
#include "LxdExport.h"
#include <string>

#include "LxdBookOperator.h"
#include "lxu/types.h"

class LxdLibrary;

class LXD_API LxdBookAdder : public LxdBookOperator {
public:
    // An adder for `library`, deleted by its caller after use.
    explicit LxdBookAdder(LxdLibrary* library);
    LxdBookAdder(const LxdBookAdder&) = delete;
    LxdBookAdder& operator=(const LxdBookAdder&) = delete;
    ~LxdBookAdder() override;

    // Prepares the adder for a package.
    virtual bool Initialize();
    // The package ("*.lqb") to read.
    virtual void SetArchivePath(std::wstring& path);
    // The size of the book recorded in the package when it was packed; false when unreadable.
    virtual bool GetOriginalBookFileSize(DWORD& size);
    // The package's present size (of `path` when given); false when unreadable.
    virtual bool GetBookFileSize(DWORD& size, std::wstring* path);
    // Opens the tables (LxdBookOperator::Init) and then the package's bookkeeping, of which
    // in-place mode needs none.
    virtual bool Init(std::wstring* archive);
    // Writes the book's row (new, or the current one when `existing`), hangs the book into the
    // bookcase when asked (never in in-place mode), lets the open library take the book and has
    // the book read its attributes again; true when the row is written and the library took it.
    virtual bool AddBookToLibrary(bool existing, bool addToBookcase, bool flag);
    // The library's book of the adder's id reads its attributes again; false without that book.
    bool EditAttributes();
    // Rebuilds the book's query data for the search engine.
    virtual bool InitBookForQry();
};

namespace lxd {

// Makes the adder the library's operations use: none (null) until installation provides one. A
// test may stand in its own maker and must put the old one back.
using BookAdderMaker = LxdBookAdder* (*)(LxdLibrary* library);
LXD_API BookAdderMaker& BookAdderMakerEntry();
// An adder from the entry, owned by the caller; null without one.
LXD_API LxdBookAdder* MakeBookAdder(LxdLibrary* library);
// The adder of a book folder already in place (LxdLibrary::BuildBookFromDir): the entry's when a
// maker stands in it, else this library's own in-place adder. Owned by the caller.
LXD_API LxdBookAdder* MakeInPlaceBookAdder(LxdLibrary* library);

} // namespace lxd
