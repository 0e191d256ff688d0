#pragma once
// Marks what the utility library exports: it is built with hidden visibility, so that only the
// classes and functions of its public headers are reachable from the other modules.
#define LXU_API __attribute__((visibility("default")))
