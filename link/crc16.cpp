#include "link/crc16.h"

#include <cstdio>

namespace norvane {

std::uint16_t Crc16(const char* data, std::size_t length) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(data[i]) << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                           : static_cast<std::uint16_t>(crc << 1);
    }
  }
  return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

std::string Crc16Text(std::string_view text) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(Crc16(text)));
  return digits;
}

}  // namespace norvane
