#pragma once
// Lets a host end the process-wide engine objects (the engine settings and the registry of open
// tables) without holding a table object of its own.
#include "LxdExport.h"
#include "LxdTypes.h"

class LXD_API LxdDatabaseObject {
public:
    // Ends the objects of the xBase tables.
    LxdDatabaseObject();
    LxdDatabaseObject(const LxdDatabaseObject&) = default;
    LxdDatabaseObject& operator=(const LxdDatabaseObject&) = default;
    virtual ~LxdDatabaseObject() = default;

    // Closes the parked tables, ends and withdraws the registry and the settings object, through
    // a short-lived table object of the kind held; false when no table object can be made.
    bool DestroyDatabaseObject();

private:
    eDBType m_type;
};
