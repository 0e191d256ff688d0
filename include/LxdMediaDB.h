#pragma once
// The library's media database: its handle on the "media" table of media items shared by the
// books. It opens, closes and reopens the table; it never creates or fills it.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

class LxdLibrary;
class LxdTable;
enum eFileType : std::int32_t;

class LXD_API LxdMediaDB {
public:
    // No library, no table.
    LxdMediaDB();
    // A copy would share the library's table.
    LxdMediaDB(const LxdMediaDB&) = delete;
    LxdMediaDB& operator=(const LxdMediaDB&) = delete;
    // Deletes the table object, which closes the table.
    virtual ~LxdMediaDB();

    // Keeps the library and opens the table; false only for a null library (a table that does
    // not open is tried again by GetMediaDBTable).
    bool Init(LxdLibrary* library);
    // The open media table, opened first when there is none yet; null when it cannot be opened.
    LxdTable* GetMediaDBTable();
    // A new table object, owned by the caller, opened on the library's file of the type (the
    // hard disk's, else the product disk's); null when it is missing or does not open.
    LxdTable* GetTable(eFileType type);
    // With a table: deletes it, then closes every table under the product disk's media table.
    void CloseMediaDBTable();
    // After a disk change, with a table: closes it and the tables under the product disk's media
    // table, and opens the media table again where it is now; a table that does not open is
    // dropped, for GetMediaDBTable to try again. True.
    bool ReOpenTables();

    LxdLibrary* GetLibrary() const;

protected:
    // The path of the library's file of the type as GetTable opens it; false when it is missing.
    bool TablePath(std::wstring& path, eFileType type);
    // The product disk's media table path, whether or not it exists; empty when the library
    // cannot name one.
    std::wstring DiskTablePath();

    LxdLibrary* m_library = nullptr;
    std::unique_ptr<LxdTable> m_table;
};
