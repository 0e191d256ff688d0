#pragma once
// A book record of the library (kind 1). This is the part the merged supplier list relies on
// (its opened book, its status, its identity); the record fields join it with the
// library-and-books subsystem.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdBook.h"
#include "LxdDO.h"

class LxdLibrary;

class LXD_API LxdBookDO : public LxdHierarchicalDO {
public:
    // Kind 1, no book id, no ISBN, no library, status 0.
    LxdBookDO();
    // Its own copy of the book id; the same library.
    LxdBookDO(const LxdBookDO& other);
    LxdBookDO& operator=(const LxdBookDO& other);
    ~LxdBookDO() override;

    LxdBookDO* clone() const override;
    // The same ISBN and the base's test (same kind and name).
    bool IsSameDO(LxdDO& other) override;
    // Keeps the library when the factory is one.
    void Init(LxdDSFactory* factory) override;
    // The book id the record owns, or null.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    LxdBookID* GetBookID() const override;
    // The record's status: the book counts as active exactly when it is 0.
    virtual eBookStatus GetActiveStatus();

    // The opened book of the record, found through its library by its book id; null without a
    // library, a book id or such a book.
    LxdBook* GetBook();

protected:
    std::unique_ptr<LxdBookID> m_bookID;
    std::wstring m_isbn;
    LxdLibrary* m_library = nullptr;
    eBookStatus m_status = LXD_BOOK_STATUS_OK;
};
