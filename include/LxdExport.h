#pragma once
// Marks what the library exports: the library is built with hidden visibility, so that only the
// classes and functions of these public headers are reachable from hosts and other modules.
#define LXD_API __attribute__((visibility("default")))
