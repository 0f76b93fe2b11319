#include "link/text_number.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "link/coefficient_table.h"

namespace norvane {
namespace {

TEST(TextToInt, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"  -50", -50},
      {"+0000100", 100},
      {"-0000050", -50},
      {"\t7", 7},
      {"- 5", 0},
      {"+", 0},
      {"0012", 12},
      {"1 2", 1},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      // beyond the int range the value saturates instead of overflowing
      {"2147483648", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(TextToReal, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0.0},      {"abc", 0.0},    {"1234.5", 1234.5},    {"-0.5", -0.5},
      {"1e-5", 1e-5}, {" +2.5x", 2.5}, {"-3.5e-04", -3.5e-4}, {".5", 0.5},
      {"1e", 1.0},    {"inf", 0.0},    {"0x10", 0.0},         {"+1.234500000e+03", 1234.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TextToReal(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(HexToInt, OtherCharactersCountAsZeroDigits) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {{"", 0},  {"F", 15},  {"b", 11},       {"1A", 26},
                        {"G", 0}, {"1G", 16}, {"FFFFFFFF", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(HexToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

// A desktop whose numbers use a decimal comma, built with localedef into the
// test's own folder; empty when the tool is missing.
std::string CommaLocaleFolder() {
  char pattern[] = "/tmp/norvane-locale-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return {};
  const std::string folder = pattern;
  std::ofstream(folder + "/comma.src") << "LC_NUMERIC\n"
                                          "decimal_point \"<U002C>\"\n"
                                          "thousands_sep \"<U002E>\"\n"
                                          "grouping 3;3\n"
                                          "END LC_NUMERIC\n";
  const std::string build =
      "localedef -c -i " + folder + "/comma.src -f UTF-8 " + folder + "/comma >/dev/null 2>&1";
  std::system(build.c_str());
  return folder;
}

TEST(NumberTexts, KeepTheDecimalPointUnderADecimalCommaLocale) {
  const std::string folder = CommaLocaleFolder();
  setenv("LOCPATH", folder.c_str(), 1);
  const bool comma = std::setlocale(LC_NUMERIC, "comma") != nullptr;
  const double parsed = TextToReal("1234.5");
  const std::string formatted = FormatCoefficientValue(-0.5);
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
  if (!folder.empty()) std::filesystem::remove_all(folder);
  if (!comma) GTEST_SKIP() << "no decimal comma locale could be built";

  EXPECT_DOUBLE_EQ(parsed, 1234.5);
  EXPECT_EQ(formatted, "-5.000000000e-01");
}

}  // namespace
}  // namespace norvane
