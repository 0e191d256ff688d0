#include "LxdVersion.h"

const char* LxdGetVersion() { return "0.1.0"; }
