#pragma once
// The one place where kind codes become objects. Made as a local object around each use; every
// Create operation gives a new object that the caller owns, or null for a kind it does not know
// (or whose class is not built) and when the object cannot be made.
#include "LxdTable.h"
#include "LxdTypes.h"

class LxdFactory {
public:
    LxdFactory() = default;
    LxdFactory(const LxdFactory&) = default;
    LxdFactory& operator=(const LxdFactory&) = default;
    virtual ~LxdFactory() = default;

    // A new table object of the engine kind, not yet opened (LXD_DB_CODEBASE: the xBase table).
    LxdTable* CreateTable(eDBType kind);
};
