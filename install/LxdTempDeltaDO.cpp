// The publishing tool's working record of an article while update packets are prepared.
#include "LxdTempDeltaDO.h"

#include <algorithm>

namespace {

std::unique_ptr<LxdDO> CloneOf(const LxdDO* object) {
    return std::unique_ptr<LxdDO>(object ? object->clone() : nullptr);
}

} // namespace

LxdTempDeltaDO::LxdTempDeltaDO() = default;

LxdTempDeltaDO::LxdTempDeltaDO(const LxdLQMediaUpdateDO& record, const std::wstring& parentName,
                               const std::wstring& nameForReport, const LxdDO* leftBrother)
    : LxdLQMediaUpdateDO(record),
      m_parentName(parentName),
      m_nameForReport(nameForReport),
      m_leftBrother(CloneOf(leftBrother)) {}

// The unique_ptr member rules out a defaulted copy. Cloning the left brother gives each record its
// own, so destroying one copy leaves the other's intact. A member added to the class must be added
// here and in operator=.
LxdTempDeltaDO::LxdTempDeltaDO(const LxdTempDeltaDO& other)
    : LxdLQMediaUpdateDO(other),
      m_parentName(other.m_parentName),
      m_nameForReport(other.m_nameForReport),
      m_childIds(other.m_childIds),
      m_inserted(other.m_inserted),
      m_leftBrother(CloneOf(other.m_leftBrother.get())) {}

// The source's left brother is cloned first: should that fail, the target is left as it was.
LxdTempDeltaDO& LxdTempDeltaDO::operator=(const LxdTempDeltaDO& other) {
    if (this == &other) return *this;
    std::unique_ptr<LxdDO> leftBrother = CloneOf(other.m_leftBrother.get());
    LxdLQMediaUpdateDO::operator=(other);
    m_parentName = other.m_parentName;
    m_nameForReport = other.m_nameForReport;
    m_childIds = other.m_childIds;
    m_inserted = other.m_inserted;
    m_leftBrother = std::move(leftBrother);
    return *this;
}

LxdTempDeltaDO::~LxdTempDeltaDO() = default;

bool LxdTempDeltaDO::SaveData(LxdTable* table) { return LxdLQMediaUpdateDO::SaveData(table); }

bool LxdTempDeltaDO::GetParentName(std::wstring& name) const {
    name = m_parentName;
    return true;
}

bool LxdTempDeltaDO::GetDONameForReport(std::wstring& name) const {
    name = m_nameForReport;
    return true;
}

void LxdTempDeltaDO::AddChild(DWORD id) { m_childIds.push_back(id); }

// The list is always complete; only the returned count is capped. With 70000 children `ids` gets
// all 70000 while the result is 65535, where a bare cast to WORD would give 4464. Callers that may
// meet that many should use ids.size().
WORD LxdTempDeltaDO::GetChildIds(std::vector<DWORD>& ids) const {
    ids = m_childIds;
    return static_cast<WORD>(std::min<std::size_t>(m_childIds.size(), 0xFFFF));
}

void LxdTempDeltaDO::SetInserted(short inserted) { m_inserted = inserted; }

// A negative value means the flag is not set: it is still written to `inserted`, but the result is
// false. A null pointer just asks whether there is a value.
bool LxdTempDeltaDO::GetInserted(short* inserted) const {
    if (inserted) *inserted = m_inserted;
    return m_inserted >= 0;
}

// 0 stands both for having no left brother and for a left brother that has no ID.
DWORD LxdTempDeltaDO::GetLeftBrotherIDasDWORD() const {
    if (!m_leftBrother) return 0;
    const LxdDOID* id = m_leftBrother->GetID(nullptr, false);
    return id ? id->GetID() : 0;
}
