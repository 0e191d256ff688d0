// PENDING: the note's article link, note count and deletion (replaced by their implementation).
#include "LxdAnnotationDO.h"

bool LxdAnnotationDO::AboutToDeleteDOFromDB() { return true; }
LxdDO* LxdAnnotationDO::GetParent() { return nullptr; }
bool LxdAnnotationDO::IsChildOf(LxdMediaDO*) { return false; }
std::wstring LxdAnnotationDO::GetDisplayName(bool) { return GetName(0); }
bool LxdAnnotationDO::UpdateNumberOfAnnotations(bool) { return false; }
LxdDS* LxdAnnotationDO::GetPacketDS() { return nullptr; }
bool LxdAnnotationDO::CheckIfAreDeletingLastAnnotationOfPacket() { return false; }
