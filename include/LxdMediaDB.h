#pragma once
// The library's media database: the "media" table of media items shared by the books. In this
// form it keeps its library and opens nothing yet; the table and its operations come with the
// media database itself, and these operations then close and reopen it.
#include "LxdExport.h"

class LxdLibrary;
class LxdTable;

class LXD_API LxdMediaDB {
public:
    LxdMediaDB();
    // A copy would share the library's table.
    LxdMediaDB(const LxdMediaDB&) = delete;
    LxdMediaDB& operator=(const LxdMediaDB&) = delete;
    // Closes the table.
    virtual ~LxdMediaDB();

    // Keeps the library; false only for a null one.
    bool Init(LxdLibrary* library);
    // Closes the table and opens it again after a disk change; true.
    bool ReOpenTables();
    // Closes the table.
    void CloseMediaDBTable();

    LxdLibrary* GetLibrary() const;
    // The open media table; null while the library has none.
    LxdTable* GetMediaDBTable() const;

protected:
    LxdLibrary* m_library = nullptr;
};
