#pragma once
// A seam for tests of a file replacement that stops part way: a function called after each write
// of a file opened replacing, with the number of lines written so far, and once more after its
// rename (with UINT64_MAX). It may stop the process there. None is set outside tests.
#include <cstdint>

namespace lxd::output {

using LineHook = void (*)(std::uint64_t linesWritten);

// Sets the hook (null: none).
void SetLineHookForTests(LineHook hook);
// The output file calls this.
void LineWritten(std::uint64_t linesWritten);

} // namespace lxd::output
