#pragma once
// Enumerations shared by the classes of the data engine.
#include <cstdint>

// The engine kind of a table: which implementation of LxdTable a factory makes.
enum eDBType : std::int32_t {
    LXD_DB_CODEBASE = 1 // the xBase (FoxPro files) table, LxdTableCodebase
};
