#pragma once
// Moving a folder's content into another folder.
#include "lxu/export.h"

#include <string>

// Moves every entry of `source` into `target` (created when missing): an entry of the same name
// (letter case aside) is replaced when it is a file, merged entry by entry when both are folders.
// The emptied source folder stays. Entries are renamed where both folders share a file system and
// copied then deleted where not. A failed entry fails the move but the others are still moved;
// what was moved stays moved. False for a missing source, and for a target that is the source or
// lies inside it.
LXU_API bool MoveDirContent(const std::wstring& source, const std::wstring& target);
