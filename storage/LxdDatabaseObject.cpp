#include "LxdDatabaseObject.h"

#include <memory>

#include "LxdFactory.h"

LxdDatabaseObject::LxdDatabaseObject() : m_type(LXD_DB_CODEBASE) {}

bool LxdDatabaseObject::DestroyDatabaseObject() {
    LxdFactory factory;
    std::unique_ptr<LxdTable> table(factory.CreateTable(m_type));
    if (!table) return false;
    table->DestroyTableManager();
    table->DestroyDatabaseObject();
    return true;
}
