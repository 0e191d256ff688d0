// The engine module's one entry.
#include "api_table.h"
#include "lxft/vdk_api.h"

extern "C" __attribute__((visibility("default"))) const LxdFullTextApi* LxdFullTextEntry(uint32_t version) {
    return lxft::FullTextApi(version);
}
