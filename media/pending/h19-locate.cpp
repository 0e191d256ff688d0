// Least forms of operations other areas own, until their work lands.
#include "LxdLQMediaDO.h"

#include "LxdLQTable.h"

// The built-in kinds of the formats only.
eSpecialMediaFormats LxdLQMediaDO::GetSpecialFormat(unsigned short format) {
    switch (format) {
    case 0: return static_cast<eSpecialMediaFormats>(0);
    case LXD_MF_GIF: return static_cast<eSpecialMediaFormats>(5);
    case LXD_MF_JPG: return static_cast<eSpecialMediaFormats>(4);
    case LXD_MF_HTML: return static_cast<eSpecialMediaFormats>(3);
    case 9: return static_cast<eSpecialMediaFormats>(1);
    default: return static_cast<eSpecialMediaFormats>(2);
    }
}

eMOType LxdLQMediaDO::GetMOType() { return m_lq.moType; }
