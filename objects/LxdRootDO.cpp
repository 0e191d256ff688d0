// The tree root a host makes for itself.
#include "LxdDO.h"

LxdRootDO::LxdRootDO() = default;
LxdRootDO::LxdRootDO(const LxdRootDO& other) = default;
LxdRootDO& LxdRootDO::operator=(const LxdRootDO& other) = default;
LxdRootDO::~LxdRootDO() = default;

LxdRootDO* LxdRootDO::clone() const { return new LxdRootDO(*this); }
bool LxdRootDO::IsSameDO(LxdDO& other) { return LxdDO::IsSameDO(other); }
void LxdRootDO::SetPercentageComplete(WORD percentage) { m_percentageComplete = percentage; }
WORD LxdRootDO::GetPercentageComplete() const { return m_percentageComplete; }
eCompareResult LxdRootDO::Compare(LxdDO&) { return LXD_CMP_NOT_COMPARABLE; }
