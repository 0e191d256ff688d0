// Temporary stand-ins until the web items' operations land; never merged to main.
#include "LxdUrlMediaDO.h"
#include "../LxdBriefcaseCollection.h"
#include "LxdImportWebItem.h"

bool LxdUrlMediaDO::FreezeUrl(LxuTransferCallback, void*, bool*, LxdLibrary*) { return false; }
bool LxdUrlMediaDO::UnfreezeURL(LxdLibrary*) { return false; }
bool LxdUrlMediaDO::AboutToDeleteDOFromDB() { return true; }
