// The query type as far as the merged supplier list uses it.
#include "LxdQryTypeDO.h"

#include "LxdLayoutConstants.h"

namespace {

constexpr eDSType kQueryTypeSupplier = static_cast<eDSType>(11);

struct Kind {
    eQryType type;
    const std::wstring (*name)();
    std::int32_t impType;
};

constexpr Kind kKinds[] = {
    {LXD_QRY_KEYWORD, &GetConstStrKeyword, 1}, {LXD_QRY_TEXT, &GetConstStrText, 6},
    {LXD_QRY_TITLE, &GetConstStrTitle, 5},     {LXD_QRY_SUBJECT, &GetConstStrSubject, 2},
    {LXD_QRY_MEDIA, &GetConstStrMedia, 4},
};

} // namespace

LxdQryTypeDO::LxdQryTypeDO() {
    m_doType = LXD_DO_QRY_TYPE;
    m_dsType = kQueryTypeSupplier;
}

LxdQryTypeDO::LxdQryTypeDO(eQryType type) : LxdQryTypeDO() { SetQryType(type); }

LxdQryTypeDO::LxdQryTypeDO(const LxdQryTypeDO& other) = default;
LxdQryTypeDO& LxdQryTypeDO::operator=(const LxdQryTypeDO& other) = default;
LxdQryTypeDO::~LxdQryTypeDO() = default;

LxdQryTypeDO* LxdQryTypeDO::clone() const { return new LxdQryTypeDO(*this); }

bool LxdQryTypeDO::IsSameDO(LxdDO& other) {
    auto* type = dynamic_cast<LxdQryTypeDO*>(&other);
    return type && type->m_queryName == m_queryName;
}

void LxdQryTypeDO::SetQryType(eQryType type) {
    m_queryName.clear();
    m_impType = LXD_QRY_IMP_NONE;
    for (const Kind& k : kKinds)
        if (k.type == type) {
            m_queryName = k.name();
            m_impType = static_cast<eQryImpType>(k.impType);
        }
}

std::wstring LxdQryTypeDO::GetQueryName() const { return m_queryName; }
eQryImpType LxdQryTypeDO::GetQueryImpType() const { return m_impType; }
