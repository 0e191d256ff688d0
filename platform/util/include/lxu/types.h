#pragma once
// Fixed-width types of the library's interfaces: the design's long and unsigned long are 32 bits.
#include <cstdint>

using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
