// Every layout constant is a function-local static, made on first use, so no other translation
// unit's initialisation can see it unmade.
#include "LxdLayoutConstants.h"

#include "storage/LxdLayoutInternal.h"

// A row of the table without a declaration in the public or internal header is an error.
#pragma GCC diagnostic error "-Wmissing-declarations"

#define LXD_LAYOUT_BODY(value)                                                                               \
    {                                                                                                        \
        static const std::wstring constant(value);                                                           \
        return constant;                                                                                     \
    }
#define LXD_LAYOUT_DEFINE_COPY(accessor, value) const std::wstring accessor() LXD_LAYOUT_BODY(value)
#define LXD_LAYOUT_DEFINE_REF(accessor, value) const std::wstring& accessor() LXD_LAYOUT_BODY(value)
#define LXD_LAYOUT_DEFINE_OWN(name, value) const std::wstring& lxd::layout::name() LXD_LAYOUT_BODY(value)

LXD_LAYOUT_CONSTANTS(LXD_LAYOUT_DEFINE_COPY, LXD_LAYOUT_DEFINE_REF, LXD_LAYOUT_DEFINE_OWN)
