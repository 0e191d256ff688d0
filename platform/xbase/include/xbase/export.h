#pragma once
// Marks what the xBase engine exports: it is built with hidden visibility, so that only its C-style
// calls are reachable from the table layer and other callers; its internals stay inside.
#define XB_API __attribute__((visibility("default")))
