#pragma once
// The media format of a picture of an imported package, from its media subtype.
#include "lxu/types.h"

#include <string>

class LxdMediaFmtUtils {
public:
    LxdMediaFmtUtils() = default;
    virtual ~LxdMediaFmtUtils();

    // The format code of the subtype ("gif", "jpeg", "gifobject" ...) as the media codes know
    // it; GIF when they know none.
    BYTE FormatOf(const std::wstring& subtype) const;
};
