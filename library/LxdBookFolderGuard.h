#pragma once
// Which folders a book purge may delete: only one strictly below a place where books live (the
// library's "Books" folder, one of the user's custom book folders, the books folder of an Iomega
// disk or a CD-RW). A damaged or empty folder name in the library table would otherwise name the
// Books folder itself, or any folder of the machine.
#include <string>

class LxdLibrary;

namespace lxd {

bool IsDeletableBookFolder(LxdLibrary& library, const std::wstring& folder);

} // namespace lxd
