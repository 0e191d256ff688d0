// The client module's one entry.
#include "api_table.h"
#include "lxsql/sql_api.h"

extern "C" __attribute__((visibility("default"))) const LxdSqlApi* LxdSqlEntry(uint32_t version) {
    return lxsql::SqlApi(version);
}
