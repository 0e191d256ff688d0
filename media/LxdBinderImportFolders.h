#pragma once
// The folders of saved web items: the library's binder-imports folder and, below it, one folder
// per saved item named by the item's id.
#include <string>

#include "lxu/types.h"

class LxdLibrary;

namespace lxd {

// The binder-imports folder (empty `name`) or the folder `name` in it, ending in a separator;
// with `create` it is made (with its parents) when missing and the library told so. False when
// the library cannot name it, or it is missing and not made.
bool BinderImportFolder(LxdLibrary& library, const std::wstring& name, bool create, std::wstring& folder);

// The saved-copy folder of item `id` when it lies strictly inside the binder-imports folder, both
// taken with "." and ".." resolved and symbolic links followed; false otherwise (nothing there
// may then be deleted).
bool ContainedItemFolder(LxdLibrary& library, DWORD id, std::wstring& folder);

} // namespace lxd
