#pragma once
// Message texts by code, read from the configuration file "messages.txt".
//
// The file is narrow text (code page 1252), one message a line: the code in decimal, a tab, the
// text. %1, %2 and %3 in a text mark where a host puts the message's three strings. Empty lines
// and lines starting with "#" are skipped; lines end in LF or CR LF.
#include "lxu/export.h"
#include "lxu/messages.h"

#include <cstdint>
#include <istream>
#include <map>
#include <string>

class LXU_API LxuRCString {
public:
    // The text of a message code, or an empty text when the code has none. The file is read once,
    // on the first call (from any thread); a missing file gives empty texts.
    static std::string GetString(eLQMessage code);
};

namespace lxu {

// Reads message lines in the format above; a line without a tab after its code, or whose code is
// no decimal number, is skipped; a later line of the same code replaces the earlier one.
LXU_API std::map<std::int32_t, std::string> ReadMessageTexts(std::istream& in);

} // namespace lxu
