#pragma once
// The user's own data folders: where the program keeps what it installs for the person running
// it (fonts, icon folders), since the program's folder is read-only. Nothing here is a system
// folder.
#include "lxu/export.h"

#include <string>

// The base folder of the user's data files: XDG_DATA_HOME when it is an absolute path, else
// ".local/share" in the user's home (HOME when absolute, else the account's home). No separator
// at the end; empty when no home is known.
LXU_API std::wstring GetUserDataHome();
// The program's own folder in the user's data files (the data home + "/lxd/"), ending in a
// separator; empty without a data home.
LXU_API std::wstring GetProgramDataPath();

// The section of the settings INI that names the folder of the tree icons within the program's
// data folder, and the key that holds the name. Without the value the section's own name is the
// folder's name.
LXU_API const char* GetGraphicsSectionName();
LXU_API const char* GetInfoViewPath();
