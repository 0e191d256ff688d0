#pragma once
// A seam for tests of a writer that stops part way: a function called before every write this
// process makes to an index file (nodes, headers, free-list links and the change counter), with
// the number of such writes since it was set. It may stop the process there, or give false to
// make that write fail as a failing disk would. None is set outside tests.
#include <cstdint>

namespace xbase_internal::cdx {

using WriteHook = bool (*)(std::uint64_t write);

// Sets the hook (null: none) and starts counting writes from zero.
void SetWriteHook(WriteHook hook);
// The file layer asks before each write: true when it may go ahead.
bool WriteAllowed();

} // namespace xbase_internal::cdx
