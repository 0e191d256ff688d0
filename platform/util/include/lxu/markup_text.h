#pragma once
// The text of a markup file written by another tool (an OEB package file, its HTML documents):
// the encoding is taken from a byte-order mark, else from the XML declaration's encoding, else
// UTF-8 when the bytes are valid UTF-8, else code page 1252.
#include "export.h"

#include <string>

namespace lxu {

// The bytes decoded to UTF-8, without a byte-order mark. Never fails: an encoding that is not
// known, or bytes it cannot convert, are read as if nothing were declared. The XML declaration
// stays as written, so an XML parser of the result is told that it is UTF-8.
LXU_API std::string DecodeMarkupBytes(const std::string& bytes);
// The same as wide text.
LXU_API std::wstring DecodeMarkupToWide(const std::string& bytes);
// Reads a whole file and decodes it as above; false, with `utf8` empty, when it cannot be read.
LXU_API bool ReadMarkupFile(const std::wstring& path, std::string& utf8);

} // namespace lxu
