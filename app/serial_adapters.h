#pragma once
// The USB and ACM serial adapters of a Linux machine, found from /sys and
// /dev/serial/by-id without opening any of them: opening a USB serial device
// raises DTR, which resets many microcontroller boards.

#include <string>
#include <vector>

namespace norvane::app {

struct SerialAdapter {
  std::string devicePath;   // "/dev/ttyUSB0"
  std::string byIdPath;     // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50-if00-port0", or empty
  std::string description;  // "FTDI FT232R USB UART", from the by-id name or /sys; may be empty
};

// ttyUSB* and ttyACM* devices under `root` (root + "/sys/class/tty", root +
// "/dev/serial/by-id"), sorted by device path; paths are given without the
// root. "" is the real system.
std::vector<SerialAdapter> FindSerialAdapters(const std::string& root = "");

}  // namespace norvane::app
