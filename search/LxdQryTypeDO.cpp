// The query type as far as the merged supplier list uses it.
#include "LxdQryTypeDO.h"

namespace {

constexpr eDSType kQueryTypeSupplier = static_cast<eDSType>(11);

} // namespace

LxdQryTypeDO::LxdQryTypeDO() {
    m_doType = LXD_DO_QRY_TYPE;
    m_dsType = kQueryTypeSupplier;
}

LxdQryTypeDO::LxdQryTypeDO(const LxdQryTypeDO& other) = default;
LxdQryTypeDO& LxdQryTypeDO::operator=(const LxdQryTypeDO& other) = default;
LxdQryTypeDO::~LxdQryTypeDO() = default;

LxdQryTypeDO* LxdQryTypeDO::clone() const { return new LxdQryTypeDO(*this); }

bool LxdQryTypeDO::IsSameDO(LxdDO& other) {
    auto* type = dynamic_cast<LxdQryTypeDO*>(&other);
    return type && type->m_qryName == m_qryName;
}

void LxdQryTypeDO::SetQryName(const std::wstring& name) { m_qryName = name; }
std::wstring LxdQryTypeDO::GetQryName() const { return m_qryName; }
