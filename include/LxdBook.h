#pragma once
// A book of the library, as a supplier factory. This is the part the data objects rely on (its
// tree table, the paths of its files, its engine kind, its availability and hyper-query status);
// the book's own operations join it with the library-and-books subsystem.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "LxdDS.h"
#include "LxdLibrary.h"
#include "LxdTypes.h"

class LxdTable;

// A book's status in a book set: it takes part exactly when it is 0.
enum eBookStatus : std::int32_t {
    LXD_BOOK_STATUS_OK = 0
};

class LXD_API LxdBook : public LxdDSFactory {
public:
    // Tables of the engine kind 1.
    LxdBook();
    ~LxdBook() override;

    // A new table object opened on the book's "tree" table, owned by the caller; null when the
    // book cannot be reached or the table cannot be opened. Null in the base.
    virtual LxdTable* GetTreeTable(bool shared);
    // The path of one of the book's files into `path` (file type 35: the notes table
    // "annotation"); with `noCheck` false, whether the file is there. False in the base.
    virtual bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck);
    // Whether the book's files can be reached; false in the base.
    virtual bool GetIsAvailable();
    // The book's status for the hyper-query book set; 0 in the base.
    virtual eBookStatus GetHyperQueryStatus();
    // The engine kind of the book's tables.
    eDBType GetDBType() const;

protected:
    eDBType m_dbType = LXD_DB_CODEBASE;
};
