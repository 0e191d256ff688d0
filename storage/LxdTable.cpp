#include "LxdTable.h"

// Compound text keys are optional for an implementation: without them the seek finds nothing.

short LxdTable::Find(const std::wstring&, const std::wstring&, const char*, bool) { return -1; }

short LxdTable::Find(std::uint32_t, const std::wstring&, const char*, bool) { return -1; }
