// The attribute and library-entry parts of an update packet, and the template name an update
// brings.
#include "LxdBookUpdater.h"

void LxdBookUpdater::LoadTemplateName(std::wstring* number) { LxdBookOperator::LoadTemplateName(number); }
