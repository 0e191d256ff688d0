#pragma once
// The process-wide INI lists of media format and type names behind LxdMediaDO's media codes.

namespace lxd::codes {

// Empties both lists, so that the next call needing one reads the media-code INI again (tests
// point the INI at a file of their own).
void ResetMediaCodeLists();

} // namespace lxd::codes
