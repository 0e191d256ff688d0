// PENDING: the full-text hit marking (replaced by its implementation).
#include "LxdQryHandlerVerity.h"

bool LxdQryHandlerVerity::MarkHits(DWORD, std::wstring&, bool, bool) { return false; }
bool LxdQryHandlerVerity::IsWrappedHitText(const char*) { return false; }
