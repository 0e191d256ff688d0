// PENDING: the full-text query text (replaced by its implementation).
#include "LxdQryHandlerVerity.h"

bool LxdQryHandlerVerity::BuildQueryText(LxdQryPacket&, std::wstring&) { return false; }
std::wstring LxdQryHandlerVerity::BuildDateQueryText(const std::wstring&, LxdQryDateDO*) { return {}; }
