// Why a port did not open, found the way a technician would look: does the
// device exist, is it a terminal, may this user use it, which process holds it.
// The device is opened only when nothing else tells: opening a USB adapter
// raises DTR and resets many boards.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "link/port_problem.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

constexpr int kHighestComNumber = 256;  // the port library's highest "COMn"

using Kind = PortProblem::Kind;

PortProblem Problem(Kind kind, const std::string& devicePath, const std::string& reason) {
  return PortProblem{.kind = kind, .devicePath = devicePath, .reason = reason};
}

std::string SystemError(int error) {
  return strerror(error);
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The first line of a small file, without its line end; empty when unreadable.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The group's name from the system's group database, or from ROOT/etc/group
// for a test tree; the number when neither knows it (usermod takes that too).
std::string GroupName(gid_t gid, const std::string& root) {
  if (root.empty()) {
    group entry;
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
      return found->gr_name;
    }
  } else {
    std::ifstream in(root + "/etc/group");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string name, password, id;
      if (std::getline(fields, name, ':') && std::getline(fields, password, ':') &&
          std::getline(fields, id, ':') && id == std::to_string(gid)) {
        return name;
      }
    }
  }
  return std::to_string(gid);
}

// Linux lists each character device's class in /sys; a device that is there
// under another class than "tty" (/dev/null, a sound card) is no serial port.
// Pseudo-terminals are not listed, so a missing entry says nothing.
bool SystemCallsItNoTerminal(const struct stat& device, const std::string& root) {
  const std::string entry = root + "/sys/dev/char/" + std::to_string(major(device.st_rdev)) + ":" +
                            std::to_string(minor(device.st_rdev)) + "/subsystem";
  std::error_code error;
  const fs::path subsystem = fs::read_symlink(entry, error);
  return !error && subsystem.filename() != "tty";
}

PortProblem PermissionProblem(const std::string& devicePath, const struct stat& device,
                              const std::string& root) {
  // Joining the group helps only when the group may read and write it.
  const mode_t groupReadWrite = S_IRGRP | S_IWGRP;
  if ((device.st_mode & groupReadWrite) != groupReadWrite) {
    char mode[8];
    snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(device.st_mode & 07777));
    return Problem(Kind::kPermission, devicePath,
                   devicePath + ": permission denied (mode " + mode +
                       "). Ask the administrator for read and write access.");
  }
  const std::string group = GroupName(device.st_gid, root);
  return Problem(Kind::kPermission, devicePath,
                 devicePath + ": permission denied. Join the group " + group +
                     " (sudo usermod -aG " + group + " $USER) and log in again.");
}

struct Holder {
  std::string pid;
  std::string command;
};

// Processes whose open files include `target`. Other users' processes hide
// their open files from a normal user, so they are silently left out.
std::vector<Holder> HoldersOf(const std::string& target, const std::string& root) {
  std::vector<Holder> holders;
  const std::string ownPid = std::to_string(getpid());
  const std::string proc = root + "/proc";
  std::error_code error;
  for (fs::directory_iterator process(proc, error), end; !error && process != end;
       process.increment(error)) {
    const std::string pid = process->path().filename().string();
    if (!IsNumber(pid) || pid == ownPid) continue;
    std::error_code fdError;
    for (fs::directory_iterator fd(process->path() / "fd", fdError); !fdError && fd != end;
         fd.increment(fdError)) {
      std::error_code linkError;
      const fs::path opened = fs::read_symlink(fd->path(), linkError);
      if (!linkError && opened == target) {
        holders.push_back({pid, FirstLine(proc + "/" + pid + "/comm")});
        break;
      }
    }
  }
  std::sort(holders.begin(), holders.end(),
            [](const Holder& a, const Holder& b) { return std::stol(a.pid) < std::stol(b.pid); });
  return holders;
}

std::string HoldersText(const std::vector<Holder>& holders) {
  std::string text = holders.size() == 1 ? "process " : "processes ";
  for (size_t i = 0; i < holders.size(); ++i) {
    if (i > 0) text += ", ";
    text += holders[i].pid;
    if (!holders[i].command.empty()) text += " (" + holders[i].command + ")";
  }
  return text;
}

// Opens the device once, as the port library does, and asks the system.
PortProblem AskByOpening(const std::string& devicePath, const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == EBUSY) {
      return Problem(Kind::kBusy, devicePath,
                     devicePath + " is held by another program; close it and try again.");
    }
    return Problem(Kind::kOther, devicePath, devicePath + ": " + SystemError(error) + ".");
  }
  PortProblem problem =
      Problem(Kind::kNone, devicePath, devicePath + " opened on a second look; try again.");
  termios settings;
  int held = 0;
  if (tcgetattr(fd, &settings) != 0) {
    // A standard port without a chip behind it (COM1 on most laptops) opens but
    // answers every request with EIO.
    if (errno == EIO) {
      problem = Problem(
          Kind::kOther, devicePath,
          devicePath + ": no port hardware answers at this device (" + SystemError(EIO) + ").");
    } else {
      problem = Problem(Kind::kNotSerial, devicePath, devicePath + " is not a serial port.");
    }
  } else if ((flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
#ifdef TIOCGEXCL
             || (ioctl(fd, TIOCGEXCL, &held) == 0 && held != 0)
#endif
  ) {
    // Processes of other users do not show in /proc, but their locks do.
    problem = Problem(Kind::kBusy, devicePath,
                      devicePath + " is held by another program; close it and try again.");
  }
  close(fd);
  return problem;
}

}  // namespace

std::string PortDevicePath(const std::string& name) {
  if (name.starts_with("/")) return name;
  std::string rest = name.starts_with("\\\\.\\") ? name.substr(4) : name;
  if (rest.size() < 4 || strncasecmp(rest.c_str(), "COM", 3) != 0) return "";
  const std::string digits = rest.substr(3);
  if (!IsNumber(digits) || digits[0] == '0' || digits.size() > 3) return "";
  const int number = std::stoi(digits);
  if (number > kHighestComNumber) return "";
  return "/dev/ttyS" + std::to_string(number - 1);
}

PortProblem DiagnosePortProblem(const std::string& name, const std::string& root) {
  const std::string devicePath = PortDevicePath(name);
  if (devicePath.empty()) {
    return Problem(Kind::kNoSuchDevice, devicePath,
                   "\"" + name +
                       "\" is not a port name: give COM1 to COM256 or a device path such as "
                       "/dev/ttyUSB0.");
  }
  const std::string path = root + devicePath;

  struct stat device;
  if (stat(path.c_str(), &device) != 0) {
    const int error = errno;
    // ENOENT also for a symbolic link to nothing: the by-id name of a pulled adapter.
    if (error == ENOENT || error == ENOTDIR) {
      return Problem(Kind::kNoSuchDevice, devicePath,
                     devicePath + ": no such device. Is the adapter plugged in?");
    }
    if (error == EACCES) {
      return Problem(Kind::kPermission, devicePath,
                     devicePath + ": permission denied on a folder of its path.");
    }
    return Problem(Kind::kOther, devicePath, devicePath + ": " + SystemError(error) + ".");
  }
  if (!S_ISCHR(device.st_mode) || SystemCallsItNoTerminal(device, root)) {
    return Problem(Kind::kNotSerial, devicePath, devicePath + " is not a serial port.");
  }
  // The effective user, as open() checks it; root may use every device.
  if (faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM) return PermissionProblem(devicePath, device, root);
    return Problem(Kind::kOther, devicePath, devicePath + ": " + SystemError(error) + ".");
  }

  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) {
    const std::vector<Holder> holders = HoldersOf(resolved, root);
    if (!holders.empty()) {
      return Problem(Kind::kBusy, devicePath,
                     devicePath + " is held by " + HoldersText(holders) + ".");
    }
  }
  return AskByOpening(devicePath, path);
}

}  // namespace norvane
