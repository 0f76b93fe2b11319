// Fixtures of the library tests: each test has its own pseudo-terminal, and the library's
// one port is closed again after every test.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "portlink_api.h"
#include "pty_device.h"

namespace portlink_test {

class PortlinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = Portlink();
    ASSERT_NE(api_, nullptr) << LoadError();
    ASSERT_TRUE(device_.ok());
  }
  void TearDown() override {
    if (api_ != nullptr) api_->comClose();
  }

  const PortlinkApi* api_ = nullptr;
  PtyDevice device_;
};

// The port open with its default time-outs, as the program leaves it after opening.
class OpenPortTest : public PortlinkTest {
 protected:
  void SetUp() override {
    PortlinkTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(api_->comOpen(device_.path()), 0);
    ASSERT_NE(api_->SetTimeout(), 0);
  }
};

// Wall time and processor time of the whole process since construction.
class Stopwatch {
 public:
  Stopwatch() : wall_start_(Now(CLOCK_MONOTONIC)), cpu_start_(Now(CLOCK_PROCESS_CPUTIME_ID)) {}
  long long ElapsedMs() const {
    return static_cast<long long>((Now(CLOCK_MONOTONIC) - wall_start_) * 1000.0);
  }
  double CpuSeconds() const { return Now(CLOCK_PROCESS_CPUTIME_ID) - cpu_start_; }

 private:
  static double Now(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  double wall_start_;
  double cpu_start_;
};

// A wait of t on a shared, noisy machine takes between t and t + 500 ms.
inline void ExpectWaitOf(long long elapsed_ms, long long expected_ms) {
  EXPECT_GE(elapsed_ms, expected_ms);
  EXPECT_LE(elapsed_ms, expected_ms + 500);
}

}  // namespace portlink_test
