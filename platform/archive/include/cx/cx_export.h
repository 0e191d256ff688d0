#pragma once
// Marks the archive library's entry points: the module is built with hidden visibility, so that
// its entry points are exported and nothing else is.
#define CX_ENTRY __attribute__((visibility("default")))
