// The publishing tool's book part: a plain media object with its kind of part.
#include "LxdLkBookPartDO.h"

namespace {
constexpr int kBookPartMediaType = 9;
}

LxdLkBookPartDO::LxdLkBookPartDO(eLkBookPart part) : m_part(part) {}
LxdLkBookPartDO::LxdLkBookPartDO(const LxdLkBookPartDO& other) = default;
LxdLkBookPartDO& LxdLkBookPartDO::operator=(const LxdLkBookPartDO& other) = default;
LxdLkBookPartDO::~LxdLkBookPartDO() = default;

LxdLkBookPartDO* LxdLkBookPartDO::clone() const { return new LxdLkBookPartDO(*this); }
int LxdLkBookPartDO::GetMediaType() const { return kBookPartMediaType; }
LxdLkBookPartDO::eLkBookPart LxdLkBookPartDO::GetBookPart() const { return m_part; }
