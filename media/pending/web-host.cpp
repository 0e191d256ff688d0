// Temporary stand-in until the web items' operations land; never merged to main.
#include "LxdUrlMediaDO.h"

bool LxdUrlMediaDO::PrepareForFreeze(LxdLibrary*, std::wstring&) { return false; }
