#pragma once
// Progress of the archive library's runs (packing and unpacking), handed on to one process-wide
// receiver so that compilers and installers can show it and cancel the run.
#include "lxu/export.h"
#include <cstdint>
#include <functional>

#include "lxu/types.h"

struct cxHeader_tag;

// The function the archive library calls during a run (registered with cxRegisterFunction(100)).
using CompressProgressFunction = int (*)(cxHeader_tag* header, int event, std::uint32_t value);

// The utility layer's progress function: it passes the run's bytes done and total to the
// receiver set below, and answers 0 (cancel) when the receiver answers false.
LXU_API CompressProgressFunction GetCompressProgressFunction();

namespace lxu {

// Receives (bytes done, bytes total) of the archive run on the thread doing it; false cancels.
using CompressProgressCallback = std::function<bool(DWORD done, DWORD total)>;

// Sets the receiver for the whole process (an empty one: none, every run goes on) and gives back
// the one it replaces, so that a task can put the previous receiver back when it ends.
LXU_API CompressProgressCallback SetCompressProgressCallback(CompressProgressCallback callback);

} // namespace lxu
