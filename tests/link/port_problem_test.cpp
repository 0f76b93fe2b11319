// Why a port did not open: the device path a name stands for, and each cause
// told apart on pseudo-terminals and a small fake tree of /dev, /proc and /sys.

#include "link/port_problem.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using Kind = PortProblem::Kind;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

constexpr uid_t kNobody = 65534;

// A pseudo-terminal whose slave side stands in for a serial device.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    path_ = ptsname(master_);
  }
  ~PseudoTerminal() { close(master_); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& Path() const { return path_; }

 private:
  int master_ = -1;
  std::string path_;
};

// The slave side opened by this process, as another program would hold it.
class OpenedSide {
 public:
  explicit OpenedSide(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~OpenedSide() {
    if (fd_ >= 0) {
      ioctl(fd_, TIOCNXCL);
      close(fd_);
    }
  }
  OpenedSide(const OpenedSide&) = delete;
  OpenedSide& operator=(const OpenedSide&) = delete;

  bool Locked() { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }
  bool Exclusive() { return fd_ >= 0 && ioctl(fd_, TIOCEXCL) == 0; }

 private:
  int fd_;
};

void MakeLink(const std::string& target, const std::string& link) {
  fs::create_directories(fs::path(link).parent_path());
  fs::create_symlink(target, link);
}

void ExpectReasonHas(const PortProblem& problem, const std::vector<std::string>& fragments) {
  for (const std::string& fragment : fragments) {
    EXPECT_NE(problem.reason.find(fragment), std::string::npos)
        << "\"" << fragment << "\" not in: " << problem.reason;
  }
}

TEST(PortProblem, DevicePathIsTheLibrarysNameMapping) {
  struct Case {
    std::string name;
    std::string path;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"com2", "/dev/ttyS1"},
      {"CoM10", "/dev/ttyS9"},
      {"\\\\.\\COM3", "/dev/ttyS2"},
      {"\\\\.\\com12", "/dev/ttyS11"},
      {"COM256", "/dev/ttyS255"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/serial/by-id/usb-FTDI-if00-port0"},
      {"COM257", ""},
      {"COM0", ""},
      {"COM01", ""},
      {"COM", ""},
      {"COM1x", ""},
      {"COM 1", ""},
      {"COM-1", ""},
      {"COM99999999999999999999", ""},
      {"ttyUSB0", ""},
      {"dev/ttyUSB0", ""},
      {"\\\\.\\/dev/ttyS0", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortDevicePath(c.name), c.path) << c.name;
  }
}

// One fake root per test: ROOT/dev holds links to pseudo-terminals, ROOT/proc
// shows a process holding one of them.
class PortProblemCauses : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.Path("root");
    fs::create_directories(root_ + "/dev");
    WriteBytes(root_ + "/dev/notes", "not a device");
    MakeLink("../../ttyUSB7", root_ + "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    // /sys names /dev/null's class, so its many holders do not make it busy;
    // /dev/zero has no /sys entry here, so only opening it tells.
    MakeLink("/dev/null", root_ + "/dev/null");
    MakeLink("../../../../class/mem", root_ + "/sys/dev/char/1:3/subsystem");
    MakeLink("/dev/zero", root_ + "/dev/zero");
    MakeLink(free_.Path(), root_ + "/dev/ttyUSB0");
    MakeLink(locked_.Path(), root_ + "/dev/ttyUSB1");
    MakeLink(exclusive_.Path(), root_ + "/dev/ttyUSB2");
    MakeLink(watched_.Path(), root_ + "/dev/ttyUSB3");

    MakeLink(watched_.Path(), root_ + "/proc/4711/fd/3");
    MakeLink("/dev/null", root_ + "/proc/4711/fd/0");
    WriteBytes(root_ + "/proc/4711/comm", "minicom\n");
    MakeLink("/dev/null", root_ + "/proc/4712/fd/0");
    WriteBytes(root_ + "/proc/4712/comm", "bash\n");
    // This process is left out: the port library's own failed try is not a holder.
    const std::string own = root_ + "/proc/" + std::to_string(getpid());
    MakeLink(free_.Path(), own + "/fd/7");
    WriteBytes(own + "/comm", "test_link\n");
    MakeLink("4712", root_ + "/proc/self");
  }

  TempFolder tree_;
  std::string root_;
  PseudoTerminal free_, locked_, exclusive_, watched_;
};

TEST_F(PortProblemCauses, EachCauseHasItsKindAndItsWords) {
  OpenedSide locker(locked_.Path());
  ASSERT_TRUE(locker.Locked());
  OpenedSide exclusiveHolder(exclusive_.Path());
  ASSERT_TRUE(exclusiveHolder.Exclusive());

  struct Case {
    std::string name;
    Kind kind;
    std::string devicePath;
    std::vector<std::string> reason;
  };
  const Case cases[] = {
      {"/dev/ttyUSB9", Kind::kNoSuchDevice, "/dev/ttyUSB9", {"/dev/ttyUSB9", "no such device"}},
      {"COM200", Kind::kNoSuchDevice, "/dev/ttyS199", {"/dev/ttyS199", "no such device"}},
      // A pulled adapter leaves its by-id name pointing at nothing.
      {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
       Kind::kNoSuchDevice,
       "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
       {"usb-FTDI_FT232R-if00-port0: no such device", "plugged in"}},
      {"ZZ", Kind::kNoSuchDevice, "", {"\"ZZ\"", "COM1"}},
      {"/dev/notes", Kind::kNotSerial, "/dev/notes", {"/dev/notes is not a serial port"}},
      {"/dev/null", Kind::kNotSerial, "/dev/null", {"/dev/null is not a serial port"}},
      {"/dev/zero", Kind::kNotSerial, "/dev/zero", {"/dev/zero is not a serial port"}},
      {"/dev/ttyUSB1", Kind::kBusy, "/dev/ttyUSB1", {"/dev/ttyUSB1 is held by another program"}},
      {"/dev/ttyUSB2", Kind::kBusy, "/dev/ttyUSB2", {"/dev/ttyUSB2 is held by another program"}},
      {"/dev/ttyUSB3",
       Kind::kBusy,
       "/dev/ttyUSB3",
       {"/dev/ttyUSB3 is held by process 4711 (minicom)."}},
      {"/dev/ttyUSB0", Kind::kNone, "/dev/ttyUSB0", {"/dev/ttyUSB0", "try again"}},
  };
  for (const Case& c : cases) {
    const PortProblem problem = DiagnosePortProblem(c.name, root_);
    EXPECT_EQ(problem.kind, c.kind) << c.name << ": " << problem.reason;
    EXPECT_EQ(problem.devicePath, c.devicePath) << c.name;
    ExpectReasonHas(problem, c.reason);
  }
}

// A child process that holds `path` open until it is destroyed.
class HoldingChild {
 public:
  explicit HoldingChild(const std::string& path) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      char signal = fd >= 0 ? 'y' : 'n';
      [[maybe_unused]] ssize_t count = write(ready[1], &signal, 1);
      count = read(release[0], &signal, 1);  // returns when the parent closes its end
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char opened = 'n';
    opened_ = read(ready[0], &opened, 1) == 1 && opened == 'y';
    close(ready[0]);
  }
  ~HoldingChild() {
    close(release_);
    waitpid(pid_, nullptr, 0);
  }
  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  bool Opened() const { return opened_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool opened_ = false;
};

std::string OwnCommandName() {
  std::string name = norvane::testing::ReadBytes("/proc/self/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

TEST_F(PortProblemCauses, OnTheRealSystemTheHolderIsNamedOrTheLockTells) {
  {
    HoldingChild holder(free_.Path());
    ASSERT_TRUE(holder.Opened());
    const PortProblem busy = DiagnosePortProblem(free_.Path());
    EXPECT_EQ(busy.kind, Kind::kBusy) << busy.reason;
    EXPECT_EQ(busy.devicePath, free_.Path());
    ExpectReasonHas(busy, {free_.Path() + " is held by process " + std::to_string(holder.Pid()) +
                           " (" + OwnCommandName() + ")."});
  }
  // This process's own descriptors are no holder; its lock still tells.
  OpenedSide locker(locked_.Path());
  ASSERT_TRUE(locker.Locked());
  const PortProblem locked = DiagnosePortProblem(locked_.Path());
  EXPECT_EQ(locked.kind, Kind::kBusy) << locked.reason;
  ExpectReasonHas(locked, {"held by another program"});

  const PortProblem none = DiagnosePortProblem(free_.Path());
  EXPECT_EQ(none.kind, Kind::kNone) << none.reason;
}

// The second look opens the device; it must close it again, or the port
// library's next try would find it locked.
TEST_F(PortProblemCauses, LookingLeavesAFreePortFree) {
  for (int look = 0; look < 2; ++look) {
    EXPECT_EQ(DiagnosePortProblem("/dev/ttyUSB0", root_).kind, Kind::kNone);
  }
  OpenedSide port(free_.Path());
  EXPECT_TRUE(port.Locked());
}

// The child gives up root and reports what it found through a pipe: kind on
// the first line, the reason after it, or "skip: why".
std::string DiagnoseAsNobody(const std::string& name, const std::string& root) {
  int channel[2];
  if (pipe(channel) != 0) return "skip: no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string report;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      report = "skip: cannot become nobody";
    } else if (access(root.c_str(), X_OK) != 0) {
      report = "skip: the temporary folder is closed to nobody";
    } else {
      const PortProblem problem = DiagnosePortProblem(name, root);
      report = std::to_string(static_cast<int>(problem.kind)) + "\n" + problem.reason;
    }
    [[maybe_unused]] const ssize_t written = write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[512];
  ssize_t count;
  while ((count = read(channel[0], buffer, sizeof buffer)) > 0) report.append(buffer, count);
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return report;
}

TEST_F(PortProblemCauses, PermissionNamesTheGroupToJoin) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a device to a user who may not use it";
  fs::create_directories(root_ + "/etc");
  WriteBytes(root_ + "/etc/group", "root:x:0:\ntty:x:5:\ndialout:x:20:tech\n");
  // Open for nobody to walk through, as /dev is.
  for (const std::string& folder : {tree_.Path(""), root_, root_ + "/dev"}) {
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0) << folder;
  }

  struct Case {
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::vector<std::string> reason;
  };
  const Case cases[] = {
      {0,
       20,
       0660,
       {"/dev/ttyUSB0: permission denied", "sudo usermod -aG dialout $USER", "log in again"}},
      // A group the database does not know is given by number, which usermod takes too.
      {0, 4242, 0660, {"sudo usermod -aG 4242 $USER"}},
      // Joining the group would not help.
      {0, 20, 0600, {"/dev/ttyUSB0: permission denied (mode 0600)", "administrator"}},
      // Reading alone is not enough.
      {kNobody, 20, 0400, {"/dev/ttyUSB0: permission denied (mode 0400)"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(chown(free_.Path().c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(free_.Path().c_str(), c.mode), 0);
    const std::string report = DiagnoseAsNobody("/dev/ttyUSB0", root_);
    if (report.starts_with("skip: ")) GTEST_SKIP() << report.substr(6);
    const size_t lineEnd = report.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << report;
    EXPECT_EQ(report.substr(0, lineEnd), std::to_string(static_cast<int>(Kind::kPermission)))
        << report;
    ExpectReasonHas({Kind::kPermission, "/dev/ttyUSB0", report.substr(lineEnd + 1)}, c.reason);
  }

  // Root may use every device, whatever its mode.
  ASSERT_EQ(chown(free_.Path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(free_.Path().c_str(), 0600), 0);
  const PortProblem asRoot = DiagnosePortProblem("/dev/ttyUSB0", root_);
  EXPECT_EQ(asRoot.kind, Kind::kNone) << asRoot.reason;
}

}  // namespace
}  // namespace norvane
