// The key names of the purchase descriptor and the further purchase details, made from their
// one table.
#include "LxdLQCFile.h"

// Each call gives a new copy, so no caller can change the name for the others.
#define LXD_DEFINE_LQC_NAME(name, text)                                                                    \
    std::wstring Get##name##StringConst() { return L"" text; }
#define LXD_DEFINE_LQC_KEY(name, text, member) LXD_DEFINE_LQC_NAME(name, text)

LXD_LQC_FILE_KEYS(LXD_DEFINE_LQC_KEY)
LXD_LQC_HOST_NAMES(LXD_DEFINE_LQC_NAME)
