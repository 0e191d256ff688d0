#pragma once
// The file extension of a book package.
#include "lxu/export.h"
#include <string>

// True when the last component of the path ends in the package extension ".lqb" (letter case
// aside, as the package listings match it) after at least one other character: "0123.lqb" and
// "/a/B.LQB" are packages, ".lqb", "/a/.lqb", "book" and "/x.lqb/book" are not.
LXU_API bool LBookSuffix(const std::wstring& path);
