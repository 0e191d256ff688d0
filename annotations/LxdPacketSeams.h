#pragma once
// What the opened book asks of the note packet classes: missing packet tables created through
// their table classes, and whether a packet object is one seen for import or export. The book
// reaches them through its seams (library/LxdBookSeams.h).
#include <string>

#include "LxdTypes.h"

class LxdDO;
class LxdLibrary;

namespace lxd::note {

// The book's "anpackets" with the own packet named by the library's preference.
bool CreatePacketTable(const std::wstring& path, eDBType type, LxdLibrary* library);
// The library's "anofpackt" and "anpcktinfo".
bool CreatePacketsOfExportTable(const std::wstring& path, eDBType type);
bool CreatePacketInfoTable(const std::wstring& path, eDBType type);
// A packet object loaded from (or marked as of) "anpcktinfo"; false for any other object.
bool IsImportExportPacket(const LxdDO& packet);

} // namespace lxd::note
