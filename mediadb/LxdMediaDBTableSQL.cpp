// The database road of the media table. This library is built without a database source: no
// query object can be had, so the road fetches nothing and reports its failure.
#include "LxdMediaDBTable.h"

LxsMediaBuildQuery* LxdMediaDBTable::GetSQLMediaQuery(bool) {
    return nullptr;
}

bool LxdMediaDBTable::AddRecordFromSQLDB(DWORD) {
    return false;
}

bool LxdMediaDBTable::FillMediaTable() {
    return false;
}
