#pragma once
// The library's version text.
#include "LxdExport.h"
extern "C" LXD_API const char* LxdGetVersion();
