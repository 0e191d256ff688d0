#pragma once
// Dotted version texts ("5.1.2.7"): comparing them and reading a program file's version.
#include "lxu/export.h"
#include <cstdint>
#include <string>

// How a first version relates to a second.
enum eRelation : std::int32_t {
    LXU_VERSION_EQUAL = 0,
    LXU_VERSION_GREATER = 1, // the first is higher than the second
    LXU_VERSION_LOWER = 2    // the first is lower than the second
};

// Compares two dotted version texts part by part as decimal numbers (read as WstrToDWORD reads
// them); missing parts count as 0, so "1.2" equals "1.2.0" and an empty text equals "0".
LXU_API eRelation CompareVersions(const std::wstring& first, const std::wstring& second);

// The dotted version of the file at `path` into `version`. Linux files carry no version
// resource, so the version is the first line of the side file "<path>.version" (white space at
// both ends removed), which must be decimal numbers separated by single dots. False, with
// `version` unchanged, when that file is missing, unreadable or holds no such text. The third
// argument is accepted for the callers that pass it and changes nothing.
LXU_API bool GetFileVersion(const std::wstring& path, std::wstring& version, bool = true);
// The version of an engine's program file: the same side file, read by GetFileVersion.
LXU_API bool GetEngineVersion(const std::wstring& path, std::wstring& version, bool = true);
