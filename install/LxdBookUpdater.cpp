// PENDING: replaced whole by the updater's owner.
#include "LxdBookUpdater.h"

#include "LxdIdList.h"
#include "LxdQryHandler.h"
#include "LxdTable.h"

LxdBookUpdater::LxdBookUpdater(LxdLibrary* library) : LxdBookOperator(library) {}
LxdBookUpdater::~LxdBookUpdater() = default;
bool LxdBookUpdater::StartUpdate(LxdBookCompiler*) { return false; }
bool LxdBookUpdater::CreateViewDataOfUpdates() { return true; }
bool LxdBookUpdater::UpdateSingleDO(LxdLQMediaUpdateDO*, LxdBookCompiler*) { return false; }
bool LxdBookUpdater::FinishUpdate(bool) { return true; }
bool LxdBookUpdater::InitBookCompiler(LxdBookCompiler*) { return true; }
bool LxdBookUpdater::OpenViewDataOfUpdates() { return true; }
