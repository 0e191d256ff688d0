// The supplier base: its table, kinds, book id, init pointer and reference count.
#include "LxdDS.h"

#include "LxdFactory.h"
#include "LxdTable.h"

LxdDS::LxdDS(eDSType kind) : m_dsType(kind) {}

LxdDS::~LxdDS() = default;

bool LxdDS::SetDOType(eDOType kind) {
    m_fixedDOType = kind;
    return true;
}

eDOType LxdDS::GetDOType() { return m_fixedDOType; }

bool LxdDS::SetTable(LxdTable* table, eDOType kind) {
    // Handing the supplier its own table again must not delete it.
    if (table != m_table.get()) m_table.reset(table);
    m_fixedDOType = kind;
    InitDSAfterTableSet();
    return true;
}

bool LxdDS::SetTable(std::wstring name, eDBType engine, bool unused, eDOType kind, bool shared) {
    m_fixedDOType = kind;
    m_table.reset();
    m_dbType = engine;
    LxdFactory factory;
    m_table.reset(factory.CreateTable(engine));
    if (!m_table) return false;
    m_tableName = name;
    // The table is ours before the open, so that it stays with the supplier when the open
    // fails or raises.
    if (m_table->InitFile(name, false, unused, false, shared) != 0) return false;
    InitDSAfterTableSet();
    return true;
}

void LxdDS::InitDSAfterTableSet() {}

void LxdDS::SetInitPointer(LxdDSFactory* factory) { m_initPointer = factory; }

void LxdDS::IncRefCount() { ++m_refCount; }

void LxdDS::DecRefCount() {
    // A count that is already 0 stays there rather than wrapping to 65535.
    if (m_refCount) --m_refCount;
}

bool LxdDS::IsRefCountEqualZero() const { return m_refCount == 0; }
void LxdDS::SetDSType(eDSType kind) { m_dsType = kind; }
eDSType LxdDS::GetDSType() const { return m_dsType; }
void LxdDS::SetBookID(LxdBookID* id) { m_bookID = id; }
LxdBookID* LxdDS::GetBookID() const { return m_bookID; }
