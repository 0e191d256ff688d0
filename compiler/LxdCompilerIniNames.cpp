// The accessors of the book-compiler INI names, made from their one table.
#include "LxdCompilerIniNames.h"

#define LXD_DEFINE_NARROW_INI_NAME(name, text)                                                              \
    const char* GetConstStr##name() { return text; }

// The global is made on first use (so also from other globals' initialisers) and lives until the
// library is unloaded; callers get copies, so none can change it for the others.
#define LXD_DEFINE_WIDE_INI_NAME(name, text)                                                                \
    std::wstring GetConstStr##name() {                                                                      \
        static const std::wstring value = L"" text;                                                         \
        return value;                                                                                       \
    }

LXD_COMPILER_INI_NAMES(LXD_DEFINE_NARROW_INI_NAME, LXD_DEFINE_WIDE_INI_NAME)
