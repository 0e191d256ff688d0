#pragma once
// Objects and flags published once per process, so that every module of the process finds the
// same ones: the engine settings object, the registry of open tables and the publishing flag.
#include "lxu/export.h"
#include <string>

class LxdSettings; // the table layer's engine settings base (virtual destructor)

// Base of a registry of open tables. The operations keep this slot order.
class LXU_API LxuTableManager {
public:
    virtual ~LxuTableManager() = default;
    // Closes every parked table whose path begins with the prefix (case-insensitive).
    virtual void CloseTablesFromPath(const std::wstring& prefix) = 0;
    // The same for a narrow (code page 1252) prefix; nothing for null.
    virtual void CloseTablesFromPath(const char* prefix) = 0;
    // Closes every parked table.
    virtual void CloseAllTables() = 0;
};

// The published engine settings object (null when none); the publisher keeps ownership.
LXU_API void SetDatabaseObject(LxdSettings* settings);
LXU_API LxdSettings* GetDatabaseObject();

// The published registry of open tables (null when none); the publisher keeps ownership.
LXU_API void SetTableManager(LxuTableManager* manager);
LXU_API LxuTableManager* GetTableManager();
// Forgets the published registry when it is `manager`, or whatever it is when `manager` is null;
// true when one was forgotten.
LXU_API bool ResetTableManager(LxuTableManager* manager = nullptr);

// Closes every table that the published registry keeps open under the path, before files under
// it are copied, replaced or deleted. Nothing without a registry (true); false for null.
LXU_API bool CloseAllTablesFromPath(const std::wstring& path);
LXU_API bool CloseAllTablesFromPath(const char* path);

// Set by the publishing host (the book compiler): its tables are never parked.
LXU_API void SetFromBookCompiler(bool fromBookCompiler);
LXU_API bool GetFromBookCompiler();
