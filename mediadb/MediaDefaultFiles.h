#pragma once
// The default files that stand in for an item whose own file cannot be found: one per kind of
// medium, chosen by the item's format code.
#include <string>

#include "lxu/types.h"

namespace lxd::mediadb {

struct DefaultFile {
    std::wstring name; // the file's name in the default media folder
    BYTE format;       // the format code the record gets
};

// The default file of a format code and the code stored with it; codes that no kind claims get
// the picture.
DefaultFile DefaultFileFor(BYTE format);

} // namespace lxd::mediadb
