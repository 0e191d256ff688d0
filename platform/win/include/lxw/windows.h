#pragma once
// The few operating-system calls the system makes, under the names it calls them.
#include "lxw/export.h"
#include "lxu/types.h"

#include <string>

using HMODULE = void*;
using FARPROC = void (*)();

// Loads a module by name. A name ending in ".dll" stands for the module the build makes
// ("Name.dll" -> "libName.so"), looked for beside the utility library first, then on the
// loader's usual path. Null when it cannot be loaded.
LXW_API HMODULE LoadLibraryA(const char* name);
// The file LoadLibraryA loads for the name: the copy loaded already, else the one it would find
// (beside the utility library, then in the folders of LD_LIBRARY_PATH); empty when none.
LXW_API std::string GetModuleFilePath(const char* name);
LXW_API FARPROC GetProcAddress(HMODULE module, const char* name);
LXW_API int FreeLibrary(HMODULE module);

LXW_API void Sleep(DWORD milliseconds);

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};
// The current time in UTC.
LXW_API void GetSystemTime(SYSTEMTIME* out);

// Drive kinds; a mount point of the configured removable or optical folders answers as such.
enum : unsigned {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};
// "LXD_CDROM_ROOTS" and "LXD_REMOVABLE_ROOTS" (colon-separated folders) name the stand-ins.
LXW_API unsigned GetDriveTypeA(const char* root);
