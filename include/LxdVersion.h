#pragma once
// The library's version text.
extern "C" const char* LxdGetVersion();
