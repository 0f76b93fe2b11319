// The debug coefficient file: the 64 texts under their codes and flag
// prefixes in section "@DEBUG", byte for byte, back as they were written, and
// a write that fails says so and leaves the file as it was.

#include "coef/debug_coefficient_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/files.h"

namespace norvane {
namespace {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

// Texts as the debug window may hold them: value texts after GET COEF, typed
// numbers, an empty field; the five flags (rows 9, 19, 36, 46, 56) "1".."5".
CoefficientValueList Fields() {
  CoefficientValueList texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    char text[48];
    std::snprintf(text, sizeof text, "+%zu.000000000e-%02zu", i % 10, i);
    texts[i] = text;
  }
  texts[0] = "1234.5";
  texts[1] = "abc";
  texts[2] = "";
  texts[9] = "1";
  texts[19] = "2";
  texts[36] = "3";
  texts[46] = "4";
  texts[56] = "5";
  return texts;
}

TEST(DebugCoefficientFile, SavedFieldsComeBackWithTheFlags) {
  TempFolder folder;
  const std::string path = folder.Path("debug.coef");
  const CoefficientValueList fields = Fields();
  ASSERT_TRUE(WriteDebugCoefficientFile(path, fields));

  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 48), "[@DEBUG]\r\n0000=1234.5\r\n0001=abc\r\n1000=\r\n2000=+3.");
  for (const char* line : {"\r\n4000=+7.000000000e-07\r\n4010=+8.000000000e-08\r\n402=1\r\n"
                           "4030=+0.000000000e-10\r\n",
                           "\r\n412=2\r\n", "\r\n902=3\r\n", "\r\n912=4\r\n", "\r\n922=5\r\n",
                           "\r\n9236=+3.000000000e-63\r\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  }
  EXPECT_TRUE(bytes.ends_with("9236=+3.000000000e-63\r\n"));

  EXPECT_EQ(ReadDebugCoefficientFile(path), fields);
}

// Only "@DEBUG" is the file's: other sections stay, and the keys are found
// whatever their case and order. A missing key or file reads as empty; a
// value is read back as into a 512-character buffer.
TEST(DebugCoefficientFile, ReadsItsSectionOnly) {
  TempFolder folder;
  const std::string path = folder.Path("debug.coef");
  WriteBytes(path, "[MAGIC]\nnum=6323\n[@debug]\n9236=-1\n402=7\n0000=" + std::string(600, '9') +
                       "\n[other]\n0001=5\n");
  const CoefficientValueList texts = ReadDebugCoefficientFile(path);
  EXPECT_EQ(texts[0], std::string(511, '9'));
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[9], "7");
  EXPECT_EQ(texts[63], "-1");

  ASSERT_TRUE(WriteDebugCoefficientFile(path, Fields()));
  const std::string bytes = ReadBytes(path);
  EXPECT_TRUE(bytes.starts_with("[MAGIC]\nnum=6323\n[@debug]\n9236=+3.000000000e-63\n402=1\n"));
  EXPECT_TRUE(bytes.ends_with("\n[other]\n0001=5\n"));

  EXPECT_EQ(ReadDebugCoefficientFile(folder.Path("missing.coef")), CoefficientValueList{});
}

// A file that cannot be written is reported, and nothing of it is half done.
TEST(DebugCoefficientFile, FailedWriteIsReported) {
  TempFolder folder;
  EXPECT_FALSE(WriteDebugCoefficientFile(folder.Path("no/such/folder/debug.coef"), Fields()));

  const std::string path = folder.Path("debug.coef");
  WriteBytes(path, "[@DEBUG]\r\n0000=1\r\n");
  CoefficientValueList broken = Fields();
  broken[40] = "1\r\n0000=2";  // a line break the layout cannot carry
  EXPECT_FALSE(WriteDebugCoefficientFile(path, broken));
  EXPECT_EQ(ReadBytes(path), "[@DEBUG]\r\n0000=1\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"debug.coef"});
}

}  // namespace
}  // namespace norvane
