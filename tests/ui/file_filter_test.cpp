#include "ui/file_filter.h"

#include <gtest/gtest.h>

namespace norvane::ui {
namespace {

TEST(FileFilter, PairsAreReadUpToTheEndMark) {
  struct Case {
    const char* filter;
    std::vector<FileFilter> pairs;
  };
  const Case cases[] = {
      {"CONFIGURATION FILE(*.rzd)|*.rzd|;SET VALUE & COEFFICIENT FILE(*.rzf)|*.rzf||",
       {{"CONFIGURATION FILE(*.rzd)", "*.rzd"}, {";SET VALUE & COEFFICIENT FILE(*.rzf)", "*.rzf"}}},
      {"CONFIGURATION FILE?(*.rzd)|*.rzd||", {{"CONFIGURATION FILE?(*.rzd)", "*.rzd"}}},
      {"COEFFICIENT FILE?(*.coef)|*.coef||", {{"COEFFICIENT FILE?(*.coef)", "*.coef"}}},
      {"A|*.a", {{"A", "*.a"}}},              // no end mark
      {"A|*.a||B|*.b||", {{"A", "*.a"}}},     // nothing after the end mark
      {"A|*.a;*.b|B||", {{"A", "*.a;*.b"}}},  // description without pattern
      {"", {}},
      {"||", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFileFilter(c.filter), c.pairs) << c.filter;
  }
}

TEST(FileFilter, PatternsSplitAtSemicolons) {
  EXPECT_EQ(SplitPatterns("*.a;*.b"), (std::vector<std::string>{"*.a", "*.b"}));
  EXPECT_EQ(SplitPatterns("*.rzd"), (std::vector<std::string>{"*.rzd"}));
  EXPECT_EQ(SplitPatterns(";*.a;;"), (std::vector<std::string>{"*.a"}));
}

TEST(FileFilter, DefaultExtensionOnlyForNamesWithoutOne) {
  struct Case {
    const char* path;
    const char* extension;
    const char* result;
  };
  const Case cases[] = {
      {"/tmp/unit7", "rzd", "/tmp/unit7.rzd"},
      {"/tmp/unit7.rzf", "rzd", "/tmp/unit7.rzf"},
      {"/tmp/v1.2/unit7", "rzd", "/tmp/v1.2/unit7.rzd"},  // the dot is in a folder name
      {"/tmp/.hidden", "coef", "/tmp/.hidden.coef"},
      {"unit7", "", "unit7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyDefaultExtension(c.path, c.extension), c.result) << c.path;
  }
}

}  // namespace
}  // namespace norvane::ui
