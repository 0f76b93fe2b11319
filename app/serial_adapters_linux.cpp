#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "app/serial_adapters.h"

namespace norvane::app {
namespace {

namespace fs = std::filesystem;

bool IsAdapterName(std::string_view name) {
  return name.starts_with("ttyUSB") || name.starts_with("ttyACM");
}

// Entries of a folder that may be missing or change while it is read.
std::vector<fs::path> EntriesOf(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    entries.push_back(entry->path());
  }
  return entries;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trimmed(line);
}

// Drops a trailing "-port0" or "-if00": which interface or port of the
// adapter, not what the adapter is.
void DropTail(std::string& name, std::string_view tail) {
  const size_t at = name.rfind(tail);
  if (at == std::string::npos || at + tail.size() == name.size()) return;
  if (name.find_first_not_of("0123456789", at + tail.size()) != std::string::npos) return;
  name.erase(at);
}

bool IsHexDigit(char c) {
  return isxdigit(static_cast<unsigned char>(c)) != 0;
}

// udev writes characters it does not keep in a name as "\x20".
std::string Unescaped(std::string_view name) {
  std::string text;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.substr(i, 2) == "\\x" && i + 3 < name.size() && IsHexDigit(name[i + 2]) &&
        IsHexDigit(name[i + 3])) {
      text += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      text += name[i];
    }
  }
  return text;
}

// "usb-FTDI_FT232R_USB_UART_A5069RR4-if00-port0" -> "FTDI FT232R USB UART A5069RR4".
std::string DescriptionFromById(std::string name) {
  if (name.starts_with("usb-")) name.erase(0, 4);
  DropTail(name, "-port");
  DropTail(name, "-if");
  name = Unescaped(name);
  std::string text;
  for (char c : name) {
    if (c == '_' || c == ' ') {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  return Trimmed(text);
}

// The USB device's own strings. An ACM device's "device" link is the USB
// interface, so they lie one folder up; a ttyUSB's is the serial port below
// the interface, so two.
std::string DescriptionFromSys(const fs::path& ttyEntry) {
  for (const char* up : {"..", "../.."}) {
    const fs::path usbDevice = ttyEntry / "device" / up;
    const std::string text =
        Trimmed(FileText(usbDevice / "manufacturer") + " " + FileText(usbDevice / "product"));
    if (!text.empty()) return text;
  }
  return "";
}

// "/dev/ttyUSB2" before "/dev/ttyUSB10": the trailing number compared as a number.
bool InNaturalOrder(const SerialAdapter& a, const SerialAdapter& b) {
  auto split = [](const std::string& path) {
    const size_t digits = path.find_last_not_of("0123456789") + 1;
    return std::make_pair(path.substr(0, digits), path.substr(digits));
  };
  const auto [stemA, numberA] = split(a.devicePath);
  const auto [stemB, numberB] = split(b.devicePath);
  if (stemA != stemB) return stemA < stemB;
  if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
  return numberA < numberB;
}

// Device path -> by-id path, from the links in /dev/serial/by-id; the first
// name in order when two links point to one device.
std::map<std::string, std::string> ByIdNames(const std::string& root) {
  const fs::path byIdFolder = "/dev/serial/by-id";
  std::vector<fs::path> links = EntriesOf(root + byIdFolder.string());
  std::sort(links.begin(), links.end());
  std::map<std::string, std::string> byDevice;
  for (const fs::path& link : links) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    if (error) continue;
    const fs::path device = (byIdFolder / target).lexically_normal();  // absolute targets replace
    byDevice.emplace(device.string(), (byIdFolder / link.filename()).string());
  }
  return byDevice;
}

}  // namespace

std::vector<SerialAdapter> FindSerialAdapters(const std::string& root) {
  const std::map<std::string, std::string> byId = ByIdNames(root);
  std::vector<SerialAdapter> adapters;
  for (const fs::path& entry : EntriesOf(root + "/sys/class/tty")) {
    const std::string name = entry.filename().string();
    std::error_code error;
    if (!IsAdapterName(name) || !fs::exists(entry, error)) continue;
    SerialAdapter adapter;
    adapter.devicePath = "/dev/" + name;
    if (const auto found = byId.find(adapter.devicePath); found != byId.end()) {
      adapter.byIdPath = found->second;
      adapter.description = DescriptionFromById(fs::path(found->second).filename().string());
    }
    if (adapter.description.empty()) adapter.description = DescriptionFromSys(entry);
    adapters.push_back(adapter);
  }
  std::sort(adapters.begin(), adapters.end(), InNaturalOrder);
  return adapters;
}

}  // namespace norvane::app
