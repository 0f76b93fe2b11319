#pragma once
// CRC of command and answer frames: CRC-16/GENIBUS (init 0xFFFF, polynomial
// 0x1021, most significant bit first, no reflection, result complemented).
// "123456789" gives 0xD64E.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

std::uint16_t Crc16(const char* data, std::size_t length);
inline std::uint16_t Crc16(std::string_view text) {
  return Crc16(text.data(), text.size());
}

// The four upper-case hexadecimal digits that close a frame ("%04X").
std::string Crc16Text(std::string_view text);

}  // namespace norvane
