// Little-endian appends for the BMP and ICO headers.
#pragma once

#include <cstdint>
#include <vector>

// Least significant byte first: 0x1234 is appended as 0x34, 0x12.
inline void appendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Four bytes, lowest first: 0x01020304 gives 04 03 02 01.
inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
