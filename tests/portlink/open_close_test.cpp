// Opening, closing and the closed state of the library's one port.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "portlink_fixture.h"

namespace portlink_test {
namespace {

// True when nothing holds the port any more: a fresh descriptor gets the exclusive lock.
bool PortIsFree(const char* path) {
  const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return locked;
}

TEST_F(PortlinkTest, ClosedLibraryRefusesEveryTransferAndTouchesNothing) {
  EXPECT_EQ(api_->comClose(), 0);
  EXPECT_EQ(api_->Allread(), 6);
  EXPECT_EQ(api_->sendData("60"), 6);
  char buffer[1024];
  memset(buffer, 'z', sizeof buffer);
  EXPECT_EQ(api_->returnLoop(buffer, 100), 6);
  EXPECT_EQ(buffer[0], 'z');
  // Without a port the time-outs are not taken.
  EXPECT_EQ(api_->SetTimeout(), 0);
  EXPECT_EQ(api_->SetReadTimeout(400), 0);
  EXPECT_EQ(device_.Received(), "");
}

TEST_F(PortlinkTest, PortsThatCannotBeOpenedLeaveTheLibraryClosed) {
  const char* const names[] = {
      nullptr,     "",      "COM0",
      "COMx",      "COM1x", "COM",
      "LPT1",      "ttyS0", "/dev/portlink-no-such-port",
      "/dev/null",  // not a terminal: no line settings to apply
  };
  for (const char* name : names) {
    SCOPED_TRACE(name ? name : "(null)");
    EXPECT_EQ(api_->comOpen(name), 1);
    EXPECT_EQ(api_->sendData("60"), 6);
  }
}

TEST_F(PortlinkTest, OpenAppliesTheLineSettingsAndTakesTimeouts) {
  ASSERT_EQ(api_->comOpen(device_.path()), 0);
  EXPECT_NE(api_->SetTimeout(), 0);
  EXPECT_NE(api_->SetReadTimeout(400), 0);

  termios line;
  ASSERT_EQ(tcgetattr(device_.slave(), &line), 0);
  EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
  EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK),
            static_cast<tcflag_t>(0));
  EXPECT_EQ(line.c_oflag & OPOST, static_cast<tcflag_t>(0));
  EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), static_cast<tcflag_t>(0));
}

// Whether the device is in exclusive mode, which keeps out every other program but root.
bool IsExclusive(int fd) {
  int exclusive = -1;
  ioctl(fd, TIOCGEXCL, &exclusive);
  return exclusive != 0;
}

TEST_F(PortlinkTest, CloseReleasesThePortForTheNextOpen) {
  ASSERT_EQ(api_->comOpen(device_.path()), 0);
  EXPECT_FALSE(PortIsFree(device_.path()));
  EXPECT_TRUE(IsExclusive(device_.slave()));
  EXPECT_EQ(api_->comClose(), 0);
  EXPECT_TRUE(PortIsFree(device_.path()));
  // The master keeps the device alive, so exclusive mode would outlast the close.
  EXPECT_FALSE(IsExclusive(device_.slave()));
  EXPECT_EQ(api_->comClose(), 0);
  EXPECT_EQ(api_->sendData("60"), 6);

  ASSERT_EQ(api_->comOpen(device_.path()), 0);
  EXPECT_EQ(api_->sendData("60"), 0);
  EXPECT_EQ(device_.Received(), "60");
}

// Another program holds the port with a lock, or in exclusive mode (which root, running the
// tests, could otherwise open).
TEST_F(PortlinkTest, PortHeldByAnotherProgramIsRefused) {
  using Hold = bool (*)(int fd);
  const Hold holds[] = {
      [](int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; },
      [](int fd) { return ioctl(fd, TIOCEXCL) == 0; },
  };
  for (const Hold hold : holds) {
    const int other = open(device_.path(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    ASSERT_TRUE(hold(other));
    EXPECT_EQ(api_->comOpen(device_.path()), 1);
    EXPECT_EQ(api_->sendData("60"), 6);
    ioctl(other, TIOCNXCL);
    close(other);
    EXPECT_EQ(api_->comOpen(device_.path()), 0);
    EXPECT_EQ(api_->comClose(), 0);
  }
}

// Opening while a port is open closes the old port first: no descriptor is left behind, the
// same port can be opened again, and a failed open leaves the library closed.
TEST_F(PortlinkTest, OpeningAgainReleasesTheOpenPortFirst) {
  PtyDevice other;
  ASSERT_TRUE(other.ok());
  struct Case {
    const char* name;
    int result;
    PtyDevice* answering;  // the device now open, or null
  };
  const Case cases[] = {
      {device_.path(), 0, &device_},
      {other.path(), 0, &other},
      {"/dev/portlink-no-such-port", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(api_->comOpen(device_.path()), 0);
    EXPECT_EQ(api_->comOpen(c.name), c.result);
    if (c.answering != &device_) {
      EXPECT_TRUE(PortIsFree(device_.path()));
    }
    EXPECT_EQ(api_->sendData("60"), c.answering ? 0 : 6);
    if (c.answering) {
      EXPECT_EQ(c.answering->Received(), "60");
    }
  }
}

TEST(ShowMsg, WritesCaptionAndTextAsOneLineAndAnswersOk) {
  const PortlinkApi* api = Portlink();
  ASSERT_NE(api, nullptr) << LoadError();
  struct Case {
    const char* text;
    const char* caption;
    const char* line;
  };
  const Case cases[] = {
      {"FAILED IN OPENING COM PORT", "norvane", "norvane: FAILED IN OPENING COM PORT\n"},
      {"no caption", "", "no caption\n"},
      {"no caption", nullptr, "no caption\n"},
      {nullptr, "norvane", "norvane: \n"},
      {nullptr, nullptr, "\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const int answer = api->ShowMsg(c.text, c.caption);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(answer, 1);
  }
}

}  // namespace
}  // namespace portlink_test
