#pragma once
// The model tests' fixture files, and the file helpers of tests/support.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files.h"

namespace norvane::testing_files {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

inline std::string FixturePath(std::string_view name) {
  return std::string(NORVANE_MODEL_FIXTURES) + "/" + std::string(name);
}

}  // namespace norvane::testing_files
