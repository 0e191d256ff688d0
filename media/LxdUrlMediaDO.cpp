// The web item: its address and target frame.
#include "LxdUrlMediaDO.h"

LxdUrlMediaDO::LxdUrlMediaDO() { m_doType = LXD_DO_URL_MEDIA; }
LxdUrlMediaDO::LxdUrlMediaDO(const LxdUrlMediaDO& other) = default;
LxdUrlMediaDO& LxdUrlMediaDO::operator=(const LxdUrlMediaDO& other) = default;
LxdUrlMediaDO::~LxdUrlMediaDO() = default;

LxdUrlMediaDO* LxdUrlMediaDO::clone() const { return new LxdUrlMediaDO(*this); }
void LxdUrlMediaDO::SetURL(std::wstring url) { m_url = std::move(url); }
std::wstring LxdUrlMediaDO::GetURL(bool, bool) { return m_url; }
void LxdUrlMediaDO::SetTargetFrame(std::wstring frame) { m_targetFrame = std::move(frame); }
std::wstring LxdUrlMediaDO::GetTargetFrame() { return m_targetFrame; }
