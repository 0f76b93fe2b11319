#pragma once
// Why a serial port did not open, in words a technician can act on. Looked
// up after the port library refused the port, from what the system shows
// without opening the device where it can: the path, its kind and rights,
// and which process holds it.

#include <string>

namespace norvane {

struct PortProblem {
  enum class Kind {
    kNone,          // nothing found against it: it may open on the next try
    kNoSuchDevice,  // nothing at the path (an unplugged adapter's by-id name too)
    kNotSerial,     // something that is not a terminal device
    kPermission,    // the user may not read and write it
    kBusy,          // another program holds it
    kOther,         // the system refused it for another reason
  };
  Kind kind = Kind::kNone;
  std::string devicePath;  // the device the name stands for ("COM1" is /dev/ttyS0)
  // One or two sentences, without the fixed message: "/dev/ttyUSB0: permission
  // denied. Join the group dialout (sudo usermod -aG dialout $USER) and log in
  // again." or "/dev/ttyUSB0 is held by process 4711 (minicom)."
  std::string reason;
};

// The device the port library opens for `name`: "COMn" (any case, also
// "\\.\COMn") is /dev/ttyS(n-1), a path is itself; empty for a name the
// library does not take.
std::string PortDevicePath(const std::string& name);

// Why `name` did not open. `root` prefixes /dev, /proc, /sys and /etc lookups
// for tests ("" for the real system). A name the library does not take is
// kNoSuchDevice with an empty devicePath.
PortProblem DiagnosePortProblem(const std::string& name, const std::string& root = "");

}  // namespace norvane
