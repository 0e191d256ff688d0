#pragma once
// Enumerations shared by the classes of the data engine.
#include <cstdint>

// The engine kind of a table: which implementation of LxdTable a factory makes.
enum eDBType : std::int32_t {
    LXD_DB_CODEBASE = 1 // the xBase (FoxPro files) table, LxdTableCodebase
};

// The kind of a book, stored as one byte (BOOKTYPE); 1 the native book. Other values are kept as
// they are read.
enum eBookType : std::int32_t {
    LXD_BOOK_TYPE_NONE = 0,
    LXD_BOOK_TYPE_NATIVE = 1
};
