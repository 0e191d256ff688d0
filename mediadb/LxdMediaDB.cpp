// The media database as the library starts it; it holds no table yet.
#include "LxdMediaDB.h"

LxdMediaDB::LxdMediaDB() = default;

LxdMediaDB::~LxdMediaDB() { CloseMediaDBTable(); }

bool LxdMediaDB::Init(LxdLibrary* library) {
    if (!library) return false;
    m_library = library;
    return true;
}

bool LxdMediaDB::ReOpenTables() {
    CloseMediaDBTable();
    return true;
}

void LxdMediaDB::CloseMediaDBTable() {}

LxdLibrary* LxdMediaDB::GetLibrary() const { return m_library; }

LxdTable* LxdMediaDB::GetMediaDBTable() const { return nullptr; }
