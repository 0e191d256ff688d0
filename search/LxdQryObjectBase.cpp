// The hosts' container of query items: it takes over what it is given and copies when copied.
#include "LxdQryItemList.h"

using namespace lxd::qry;

// Keeps a list of item pointers and one walk cursor. Add stores the caller's pointer as it is, so
// the caller must not delete the item afterwards; a null pointer is ignored.
LxdQryObjectBase::LxdQryObjectBase(const std::wstring& type) : m_type(type) {}

LxdQryObjectBase::LxdQryObjectBase(const LxdQryObjectBase& other) : m_type(other.m_type) {
    AppendCopies(m_items, other.m_items);
}

LxdQryObjectBase& LxdQryObjectBase::operator=(const LxdQryObjectBase& other) {
    // Flush below would empty the source of a self-assignment before it could be copied.
    if (this == &other) return *this;
    Flush();
    AppendCopies(m_items, other.m_items);
    m_type = other.m_type;
    return *this;
}

LxdQryObjectBase::~LxdQryObjectBase() { Flush(); }

std::wstring LxdQryObjectBase::GetType() const { return m_type; }
// The count wraps at 65536: a list of 65537 items answers 1.
WORD LxdQryObjectBase::GetNumItems() const { return static_cast<WORD>(m_items.size()); }

void LxdQryObjectBase::Add(LxdQryData* item) {
    if (item) m_items.push_back(item);
}

void LxdQryObjectBase::Flush() { DeleteAll(m_items, m_cursor); }
LxdQryData* LxdQryObjectBase::GetFirst() { return First(m_items, m_cursor); }
LxdQryData* LxdQryObjectBase::GetNext() { return Next(m_items, m_cursor); }
