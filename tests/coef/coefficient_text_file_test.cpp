/*
 * Checks that ReadCoefficientTextFile turns a text file into a LinearisationTable. Each line,
 * ended by LF, CR or CRLF, becomes one value text with a sign in front and at most six characters
 * in all. Only the first 42 lines are used. A file that cannot be opened, whether missing or a
 * folder, gives no table.
 */
#include "coef/coefficient_text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace norvane {
namespace {

using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;
using namespace std::string_literals;

// `lineCount` lines "01.500", "02.500", ... with the given line end.
std::string NumberedLines(int lineCount, const char* lineEnd) {
  // Each line is six characters, so "07.500" reads back as "+07.50", the same text NumberedValues
  // builds for n = 7.
  std::string text;
  for (int n = 1; n <= lineCount; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "%02d.500", n);
    text += line;
    text += lineEnd;
  }
  return text;
}

// The table whose first values are `first` and whose other values are empty.
LinearisationTable TableStartingWith(const std::vector<std::string>& first) {
  LinearisationTable table;
  // Indexes the table directly, so `first` must hold no more values than the table has slots;
  // slots past it stay empty strings.
  for (std::size_t i = 0; i < first.size(); ++i) table[i] = first[i];
  return table;
}

LinearisationTable NumberedValues(int count) {
  std::vector<std::string> values;
  for (int n = 1; n <= count; ++n) {
    char value[16];
    std::snprintf(value, sizeof value, "+%02d.50", n);
    values.push_back(value);
  }
  return TableStartingWith(values);
}

TEST(ReadCoefficientTextFile, TurnsLinesIntoValueTexts) {
  struct Case {
    const char* what;
    std::string file;
    LinearisationTable expected;
  };
  // The leading digit makes the cut text "+19999"; the rest of the line up to its end is dropped
  // instead of becoming further values.
  const std::string longLine = "1" + std::string(299, '9');  // 300 characters
  const std::vector<Case> cases = {
      {"LF lines", "1.2345\n-0.5000\n12.3456\n7.5\n\n-7\n",
       TableStartingWith({"+1.234", "-0.500", "+12.34", "+7.5", "+", "-7"})},
      {"CRLF lines", "1.2345\r\n-0.5000\r\n12.3456\r\n7.5\r\n\r\n-7\r\n",
       TableStartingWith({"+1.234", "-0.500", "+12.34", "+7.5", "+", "-7"})},
      {"CR cut off with the fifth character", "12.3\r\n-12.3\r\n12345\r\n-12345\r\n",
       TableStartingWith({"+12.3", "-12.3", "+12345", "-12345"})},
      {"last line without line end", "0.5\n-0.25", TableStartingWith({"+0.5", "-0.25"})},
      {"CR-only lines", "1.2345\r-0.5000\r12.3456\r7.5\r\r-7\r",
       TableStartingWith({"+1.234", "-0.500", "+12.34", "+7.5", "+", "-7"})},
      {"mixed line ends", "7.5\r\n-7\r8\n\r9", TableStartingWith({"+7.5", "-7", "+8", "+", "+9"})},
      {"a long line is one value", longLine + "\n2.5\r\n-" + longLine + "\r3.5",
       TableStartingWith({"+19999", "+2.5", "-19999", "+3.5"})},
      {"a NUL byte ends the value", "1.\0005\n2.5\n"s, TableStartingWith({"+1.", "+2.5"})},
      {"exactly 42 lines", NumberedLines(42, "\r\n"), NumberedValues(42)},
      {"lines after the 42nd are not used", NumberedLines(50, "\n"), NumberedValues(42)},
      {"ten lines leave the rest empty", NumberedLines(10, "\r\n"), NumberedValues(10)},
      {"empty file", "", LinearisationTable{}},
  };
  TempFolder folder;
  const std::string path = folder.Path("table.coef");
  // Every case overwrites the same file, so no case depends on an earlier one; the ASSERT ends the
  // loop at the first case that gives no table.
  for (const Case& c : cases) {
    WriteBytes(path, c.file);
    const std::optional<LinearisationTable> table = ReadCoefficientTextFile(path);
    ASSERT_TRUE(table.has_value()) << c.what;
    EXPECT_EQ(*table, c.expected) << c.what;
  }
}

TEST(ReadCoefficientTextFile, FileThatCannotBeOpenedFails) {
  TempFolder folder;
  EXPECT_FALSE(ReadCoefficientTextFile(folder.Path("missing.coef")).has_value());
  // A folder with a coefficient file's name exists but cannot be read as one, so it must also give
  // no table.
  ASSERT_EQ(mkdir(folder.Path("folder.coef").c_str(), 0755), 0);
  EXPECT_FALSE(ReadCoefficientTextFile(folder.Path("folder.coef")).has_value());
}

}  // namespace
}  // namespace norvane
