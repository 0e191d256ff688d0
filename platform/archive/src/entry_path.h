#pragma once
// Entry names come from downloaded archives: before anything is written, each one is turned into
// a path that cannot leave the destination folder, or refused.
#include <optional>
#include <string>
#include <string_view>

namespace cxm {

// The entry's path below the destination, "/"-separated, without empty or "." parts (so without
// a folder's final "/"); nothing when the name is empty or absolute, or holds a ".." part, a
// backslash, a ":" (drive letters, streams) or a control character, or when nothing is left.
std::optional<std::string> SafeEntryPath(std::string_view name);

} // namespace cxm
