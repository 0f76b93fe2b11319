// The serial adapters found in a fake /sys and /dev/serial/by-id laid out as
// Linux lays them out: class entries are links into /sys/devices, by-id names
// are relative links to the device.

#include "app/serial_adapters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace norvane::app {
namespace {

namespace fs = std::filesystem;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

class SerialAdapters : public ::testing::Test {
 protected:
  // A tty in /sys: its class entry and its "device" link, which for ttyUSB
  // names the serial port below the USB interface and for ttyACM the interface.
  void AddTty(const std::string& name, const std::string& deviceFolder) {
    const std::string ttyFolder = root_ + "/sys/devices/" + deviceFolder + "/tty/" + name;
    fs::create_directories(ttyFolder);
    fs::create_symlink("../..", ttyFolder + "/device");
    fs::create_directories(root_ + "/sys/class/tty");
    fs::create_symlink("../../devices/" + deviceFolder + "/tty/" + name,
                       root_ + "/sys/class/tty/" + name);
  }

  void AddUsbStrings(const std::string& usbDevice, const std::string& manufacturer,
                     const std::string& product) {
    const std::string folder = root_ + "/sys/devices/" + usbDevice;
    fs::create_directories(folder);
    if (!manufacturer.empty()) WriteBytes(folder + "/manufacturer", manufacturer);
    if (!product.empty()) WriteBytes(folder + "/product", product);
  }

  void AddById(const std::string& name, const std::string& target) {
    fs::create_directories(root_ + "/dev/serial/by-id");
    fs::create_symlink(target, root_ + "/dev/serial/by-id/" + name);
  }

  TempFolder tree_;
  std::string root_ = tree_.Path("root");
};

TEST_F(SerialAdapters, ListsUsbAndAcmDevicesWithTheirNamesInNumberOrder) {
  AddTty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
  AddUsbStrings("usb1/1-1", "FTDI", "FT232R USB UART");
  AddById("usb-FTDI_FT232R_USB_UART_A5069RR4-if00-port0", "../../ttyUSB0");

  AddTty("ttyUSB10", "usb1/1-2/1-2:1.0/ttyUSB10");
  AddUsbStrings("usb1/1-2", "Prolific Technology Inc. \n", "USB-Serial Controller\n");

  AddTty("ttyUSB2", "usb1/1-3/1-3:1.0/ttyUSB2");  // no strings, no by-id name

  AddTty("ttyACM0", "usb2/2-1/2-1:1.0");
  AddById("usb-Arduino__www.arduino.cc__Uno\\x20R3_7523-if00", "../../ttyACM0");

  AddTty("ttyACM1", "usb2/2-2/2-2:1.0");
  AddUsbStrings("usb2/2-2", "Raspberry Pi", "Pico");

  AddTty("ttyACM3", "usb2/2-3/2-3:1.0");
  AddUsbStrings("usb2/2-3", "", "CDC Device");

  // Not adapters: a standard port, a console, an unplugged adapter whose
  // class entry is left dangling, a by-id name of a device /sys does not show.
  AddTty("ttyS0", "platform/serial8250/ttyS0");
  AddTty("tty1", "virtual/tty1");
  fs::create_symlink("../../devices/usb1/1-9/1-9:1.0/ttyUSB5/tty/ttyUSB5",
                     root_ + "/sys/class/tty/ttyUSB5");
  AddById("usb-Gone_Adapter_0001-if00-port0", "../../ttyUSB9");

  struct Expected {
    std::string devicePath;
    std::string byIdPath;
    std::string description;
  };
  const std::vector<Expected> expected = {
      {"/dev/ttyACM0", "/dev/serial/by-id/usb-Arduino__www.arduino.cc__Uno\\x20R3_7523-if00",
       "Arduino www.arduino.cc Uno R3 7523"},
      {"/dev/ttyACM1", "", "Raspberry Pi Pico"},
      {"/dev/ttyACM3", "", "CDC Device"},
      {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5069RR4-if00-port0",
       "FTDI FT232R USB UART A5069RR4"},
      {"/dev/ttyUSB2", "", ""},
      {"/dev/ttyUSB10", "", "Prolific Technology Inc. USB-Serial Controller"},
  };
  const std::vector<SerialAdapter> found = FindSerialAdapters(root_);
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].devicePath, expected[i].devicePath) << i;
    EXPECT_EQ(found[i].byIdPath, expected[i].byIdPath) << i;
    EXPECT_EQ(found[i].description, expected[i].description) << i;
  }
}

// A by-id link may also name its device by an absolute path.
TEST_F(SerialAdapters, AbsoluteByIdTargetNamesTheDeviceToo) {
  AddTty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0");
  AddById("usb-Silicon_Labs_CP2102-if00-port0", "/dev/ttyUSB0");
  const std::vector<SerialAdapter> found = FindSerialAdapters(root_);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].byIdPath, "/dev/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0");
  EXPECT_EQ(found[0].description, "Silicon Labs CP2102");
}

TEST_F(SerialAdapters, NothingFoundWithoutSysOrByIdFolders) {
  EXPECT_TRUE(FindSerialAdapters(root_).empty());
  AddById("usb-FTDI_FT232R-if00-port0", "../../ttyUSB0");  // /sys shows no device
  EXPECT_TRUE(FindSerialAdapters(root_).empty());
}

}  // namespace
}  // namespace norvane::app
