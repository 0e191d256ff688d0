#pragma once
// The object lock taken by every operation of a table object: released when the operation that
// took it ends, and taken again without waiting by operations it calls.
#include "LxdTableCodebase.h"

class LxdTableCodebase::ObjectLock {
public:
    explicit ObjectLock(LxdTableCodebase& table) : m_table(table), m_result(table.SetLock()) {}
    ~ObjectLock() { m_table.DoUnlock(m_result); }
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

    bool Refused() const { return m_result == LOCK_REFUSED; }

private:
    LxdTableCodebase& m_table;
    eLockResult m_result;
};
