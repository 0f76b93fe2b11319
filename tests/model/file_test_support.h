#pragma once
// A private temporary folder per test and byte-exact file helpers, so tests
// that write files can run in parallel.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

namespace norvane::testing_files {

using norvane::testing::TempFolder;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string FixturePath(std::string_view name) {
  return std::string(NORVANE_MODEL_FIXTURES) + "/" + std::string(name);
}

}  // namespace norvane::testing_files
