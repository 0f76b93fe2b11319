#include "link/link_trace.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace norvane {

bool LinkTrace::RequestedByEnvironment() {
  const char* value = std::getenv("NORVANE_TRACE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string LinkTrace::Visible(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

void LinkTrace::Bytes(const char* what, std::string_view bytes) const {
  if (!enabled_) return;
  Line(what, Visible(bytes));
}

void LinkTrace::Note(std::string_view text) const {
  if (!enabled_) return;
  Line(text, {});
}

void LinkTrace::Line(std::string_view what, std::string_view rest) const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // One write per line, so lines from a trace stay whole.
  std::fprintf(out_, "%02d:%02d:%02d.%03d norvane-link %.*s%s%.*s\n", local.tm_hour, local.tm_min,
               local.tm_sec, static_cast<int>(millis), static_cast<int>(what.size()), what.data(),
               rest.empty() ? "" : " ", static_cast<int>(rest.size()), rest.data());
  std::fflush(out_);
}

}  // namespace norvane
