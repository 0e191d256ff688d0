/*
 * Turns a media subtype into its one-byte format code, with GIF replacing the translator's zero
 * answer.
 */
#include "LxdMediaFmtUtils.h"

#include "LxdLQTable.h"
#include "LxdMediaDO.h"

LxdMediaFmtUtils::~LxdMediaFmtUtils() = default;

BYTE LxdMediaFmtUtils::FormatOf(const std::wstring& subtype) const {
    const BYTE code = LxdMediaDO::TranslateMediaFormat(subtype);
    return code == 0 ? static_cast<BYTE>(LXD_MF_GIF) : code;
}
