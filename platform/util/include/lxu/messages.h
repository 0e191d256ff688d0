#pragma once
// Message codes that compilers and tables report through their callbacks.
#include <cstdint>

// A message code: a plain number whose text LxuRCString::GetString gives. The codes are not
// listed here; write a code as eLQMessage{45}.
enum eLQMessage : std::int32_t {};
