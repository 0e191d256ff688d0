// A query item: its own copies of a value and a query type, and how it joins the items before it.
#include "LxdQryPacket.h"

#include "LxdDO.h"
#include "LxdQryTypeDO.h"

// Holds one term of a query as a value, a query type, a connection character, a negation flag and
// a bracket. Construction, copying and assignment clone the two objects, so items never share them
// through these paths, and null stays null. The destructor deletes both.
LxdQryData::LxdQryData(LxdDO* value, LxdQryTypeDO* type, char connection, bool negated)
    : m_value(value ? value->clone() : nullptr), m_type(type ? type->clone() : nullptr), m_connection(connection),
      m_not(negated) {}

LxdQryData::LxdQryData(const LxdQryData& other)
    : m_value(other.m_value ? other.m_value->clone() : nullptr),
      m_type(other.m_type ? other.m_type->clone() : nullptr), m_connection(other.m_connection), m_not(other.m_not),
      m_bracket(other.m_bracket) {}

LxdQryData& LxdQryData::operator=(const LxdQryData& other) {
    if (this == &other) return *this;
    // Both clones are made before anything is deleted, so an exception from clone() leaves the
    // item's old objects in place.
    LxdDO* value = other.m_value ? other.m_value->clone() : nullptr;
    LxdQryTypeDO* type = other.m_type ? other.m_type->clone() : nullptr;
    delete m_value;
    delete m_type;
    m_value = value;
    m_type = type;
    m_connection = other.m_connection;
    m_not = other.m_not;
    m_bracket = other.m_bracket;
    return *this;
}

LxdQryData::~LxdQryData() {
    delete m_value;
    delete m_type;
}

// The getters lend the item's own objects: callers must not delete them, nor keep them past the
// item's assignment or destruction.
LxdDO* LxdQryData::GetQryDO() const { return m_value; }
LxdQryTypeDO* LxdQryData::GetQryTypeDO() const { return m_type; }
// Unlike the constructor, the setters store the pointer itself. The item then owns the object, so
// it must come from new and have no other owner.
void LxdQryData::SetQryDO(LxdDO* value) { m_value = value; }

bool LxdQryData::SetQryTypeDO(LxdQryTypeDO* type) {
    m_type = type;
    return true;
}

char LxdQryData::GetConnection() const { return m_connection; }
void LxdQryData::SetConnection(char connection) { m_connection = connection; }
bool LxdQryData::GetNot() const { return m_not; }
void LxdQryData::SetNot(bool negated) { m_not = negated; }
eBracket LxdQryData::GetBracket() const { return m_bracket; }
void LxdQryData::SetBracket(eBracket bracket) { m_bracket = bracket; }
