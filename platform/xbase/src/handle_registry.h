#pragma once
// Bookkeeping of open handles: per context (closed by code4initUndo) and per file (every
// handle of the process on one data file).
#include <vector>

#include "data4_internal.h"

struct Code4State {
    std::vector<DATA4*> open;
};

namespace xbase_internal {

// Adds the handle to its context and to the state of its file (by the descriptor's identity).
void RegisterHandle(DATA4* d);
// Removes the handle from both; the file's state goes with its last handle.
void UnregisterHandle(DATA4* d);
// Moves the handle to the state of the file its descriptor now names (after the file was
// replaced by a pack).
void RekeyHandle(DATA4* d);
// True when the context already has a handle on the file the descriptor names.
bool ContextHasFile(const CODE4* c4, int fd);

} // namespace xbase_internal
