// A missing port library, or one without sendData, gives clear results and
// never a crash.

#include <gtest/gtest.h>

#include "link/device_link.h"
#include "link/result_codes.h"
#include "tests/link/recording_notifier.h"

namespace norvane::testing {
namespace {

TEST(PortLibraryBinding, MissingLibraryFailsEveryOperationCleanly) {
  for (const char* file : {"libportlink-missing.so", "/nonexistent/libportlink.so"}) {
    RecordingNotifier notifier;
    DeviceLink link(notifier, file);
    EXPECT_EQ(link.OpenPort("/dev/null"), kResultPortLibraryMissing) << file;
    EXPECT_FALSE(link.SetDefaultTimeouts()) << file;
    EXPECT_EQ(link.ClosePort(), kResultPortLibraryMissing) << file;
    EXPECT_EQ(link.SendCommand("61"), kResultPortLibraryMissing) << file;
    EXPECT_EQ(notifier.messages, std::vector<std::string>{"COM PORT IS NOT OPEN"}) << file;
    EXPECT_NE(link.PortLibraryError().find("libportlink"), std::string::npos)
        << link.PortLibraryError();
  }
}

TEST(PortLibraryBinding, ReopenWithoutLibraryShowsTheOpeningFailure) {
  RecordingNotifier notifier;
  DeviceLink link(notifier, "libportlink-missing.so");
  link.ReopenPort("/dev/ttyS0");
  EXPECT_EQ(notifier.messages, std::vector<std::string>{"FAILED IN OPENING COM PORT"});
}

TEST(PortLibraryBinding, LibraryWithoutSendDataOpensButCannotExchange) {
  RecordingNotifier notifier;
  DeviceLink link(notifier, "libportlink_nosend.so");
  ASSERT_EQ(link.OpenPort("/dev/ttyS0"), kResultOk) << link.PortLibraryError();
  EXPECT_TRUE(link.SetDefaultTimeouts());
  EXPECT_EQ(link.SendCommand("61"), kResultPortLibraryMissing);
  EXPECT_EQ(link.SendCommandPair("9100", "9101"), kResultPortLibraryMissing);
  EXPECT_EQ(notifier.messages, std::vector<std::string>(2, "COM PORT IS NOT OPEN"));
  EXPECT_NE(link.PortLibraryError().find("sendData"), std::string::npos) << link.PortLibraryError();
  EXPECT_EQ(link.ClosePort(), kResultOk);
}

TEST(PortLibraryBinding, RealLibraryIsFoundNextToTheProgram) {
  RecordingNotifier notifier;
  DeviceLink link(notifier);
  // No such device, but the library answers: comOpen's own failure code.
  EXPECT_EQ(link.OpenPort("/dev/norvane-no-such-port"), kResultPortNotOpened)
      << link.PortLibraryError();
  EXPECT_EQ(link.SendCommand("61"), kResultPortNotOpen);
}

}  // namespace
}  // namespace norvane::testing
