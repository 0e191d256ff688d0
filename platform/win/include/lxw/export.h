#pragma once
// Marks what the operating-system call layer exports: it is built with hidden visibility, so that
// only the calls of its public header are reachable from the other modules.
#define LXW_API __attribute__((visibility("default")))
