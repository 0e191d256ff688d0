// PENDING: replaced whole by the viewdata table's owner.
#include "LxdViewdataTable.h"

LxdViewdataTable::LxdViewdataTable() = default;
LxdViewdataTable::~LxdViewdataTable() = default;
void LxdViewdataTable::CreateIndex() {}
bool LxdViewdataTable::CreateTable() { return false; }
