#pragma once
// What the opened book asks of the note packet classes: missing packet tables created through
// their table classes, whether a packet object is one seen for import or export, and whether a
// book holds notes of the reader's own packet. The book
// reaches them through its seams (library/LxdBookSeams.h).
#include <string>

#include "LxdTypes.h"

class LxdBookDO;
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
// Whether the record's book has a note in the reader's own packet.
bool HasMyAnnotations(LxdBookDO& record);

} // namespace lxd::note
