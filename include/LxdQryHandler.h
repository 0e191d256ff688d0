#pragma once
// The base of the query handlers: the engine behind one result supplier. Every handler that
// exists is known to its book's search control (it registers when made and unregisters when
// deleted), so that an article found by a handler can tell whether the handler is still alive
// before it asks it to mark the found words.
#include "LxdExport.h"
#include <string>

#include "lxu/types.h"

class LxdBook;

class LXD_API LxdQryHandler {
public:
    // Registers with the search control of the book's library (none without a book or control).
    explicit LxdQryHandler(LxdBook* book);
    LxdQryHandler(const LxdQryHandler&) = delete;
    LxdQryHandler& operator=(const LxdQryHandler&) = delete;
    // Unregisters from the search control of the book's library.
    virtual ~LxdQryHandler();

    // Marks the found words in an article's HTML; the base marks nothing and answers true.
    virtual bool MarkHits(DWORD id, std::wstring& html, bool flag, bool inGallery);

protected:
    LxdBook* m_book;
};
