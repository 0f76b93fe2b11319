#include "link/crc16.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(Crc16, FramesOfTheConditionerProtocol) {
  struct Case {
    const char* text;
    const char* crc;
  };
  const Case cases[] = {
      {"123456789", "D64E"},  // the algorithm's check value
      {"60", "7B90"},
      {"61", "6BB1"},
      {"99", "FA87"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crc16Text(c.text), c.crc) << c.text;
  }
}

TEST(Crc16, EmptyTextIsTheComplementedInitialValue) {
  EXPECT_EQ(Crc16(""), 0x0000);
}

}  // namespace
}  // namespace norvane
