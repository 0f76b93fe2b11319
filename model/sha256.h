#pragma once
// SHA-256 (FIPS 180-4), small and self-contained: the audit record names each
// file it wrote into a unit by its hash, and the program needs no library for
// that one use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

class Sha256 {
 public:
  Sha256();
  // Adds bytes; may be called any number of times before Hex().
  void Update(std::string_view bytes);
  // The digest of everything added, as 64 lower-case hex digits. Ends the
  // hash: call it once.
  std::string Hex();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t blockUsed_ = 0;
  std::uint64_t totalBytes_ = 0;
};

// The hash of `bytes` in one call.
std::string Sha256Hex(std::string_view bytes);

}  // namespace norvane
