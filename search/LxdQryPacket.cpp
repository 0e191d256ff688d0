// The query packet's settings, stored as given.
#include "LxdQryPacket.h"

LxdQryPacket::LxdQryPacket() = default;

void LxdQryPacket::SetMaximumHits(short hits) { m_maximumHits = hits; }
short LxdQryPacket::GetMaximumHits() const { return m_maximumHits; }
void LxdQryPacket::SetSearchWithin(eSearchWithin scope) { m_searchWithin = scope; }
eSearchWithin LxdQryPacket::GetSearchWithin() const { return m_searchWithin; }
void LxdQryPacket::SetMediaSearch(bool media) { m_mediaSearch = media; }
bool LxdQryPacket::GetMediaSearch() const { return m_mediaSearch; }
