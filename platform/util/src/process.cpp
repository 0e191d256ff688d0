#include "lxu/process.h"

#include <atomic>

namespace {

std::atomic<LxdSettings*>& DatabaseObject() {
    static std::atomic<LxdSettings*> object{nullptr};
    return object;
}

std::atomic<LxuTableManager*>& TableManager() {
    static std::atomic<LxuTableManager*> manager{nullptr};
    return manager;
}

std::atomic<bool>& FromBookCompiler() {
    static std::atomic<bool> flag{false};
    return flag;
}

} // namespace

void SetDatabaseObject(LxdSettings* settings) {
    DatabaseObject() = settings;
}

LxdSettings* GetDatabaseObject() {
    return DatabaseObject();
}

void SetTableManager(LxuTableManager* manager) {
    TableManager() = manager;
}

LxuTableManager* GetTableManager() {
    return TableManager();
}

bool ResetTableManager(LxuTableManager* manager) {
    if (!manager) return TableManager().exchange(nullptr) != nullptr;
    return TableManager().compare_exchange_strong(manager, nullptr);
}

bool CloseAllTablesFromPath(const std::wstring& path) {
    if (LxuTableManager* manager = GetTableManager()) manager->CloseTablesFromPath(path);
    return true;
}

bool CloseAllTablesFromPath(const char* path) {
    if (!path) return false;
    if (LxuTableManager* manager = GetTableManager()) manager->CloseTablesFromPath(path);
    return true;
}

void SetFromBookCompiler(bool fromBookCompiler) {
    FromBookCompiler() = fromBookCompiler;
}

bool GetFromBookCompiler() {
    return FromBookCompiler();
}
