#pragma once
// The running engine's version and the book checks made against it, from section "Product" of
// the settings INI: "EngineVersion" (the version the engine reports, in place of the one of its
// program file) and "CheckBooks" (whether books are checked at all).
#include "lxu/export.h"
#include <string>

namespace lxu {

// The version of the running engine into `version`: "EngineVersion" when it is set, else the
// version file of the full-text engine module where the loader finds it ("libLxdFullText.so"
// + ".version"), else that of the running program's file (GetEngineVersion of GetFullExePath).
// False, `version` unchanged, when none is known.
LXU_API bool GetRunningEngineVersion(std::wstring& version);
// Whether a book that needs the engine version `version` can be read: true when that version is
// not above the running engine's, and when the running engine's version is unknown.
LXU_API bool IsCompatibleToEngine(const std::wstring& version);
// Whether books are checked before they join a search: on unless "CheckBooks" is 0, "false",
// "no" or "off" (letter case and surrounding blanks aside).
LXU_API bool CheckBooks();

} // namespace lxu
