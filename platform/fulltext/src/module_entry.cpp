// The engine module's one entry.
#include "lxft/vdk_api.h"

extern "C" __attribute__((visibility("default"))) const LxdFullTextApi* LxdFullTextEntry(uint32_t) { return nullptr; }
