#pragma once
// Files that come in one copy per interface language.
#include <string>

#include "lxu/export.h"

// Replaces `path` by the same file in the subfolder named after the interface language (from the
// registry), when that file exists; true.
LXU_API bool CheckPathForLanguageComponent(std::wstring& path);
