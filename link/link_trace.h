#pragma once
// A line trace for diagnosing a connection: with NORVANE_TRACE=1 in the
// environment every frame sent, every answer received and each try's result
// go to standard error, one line each with a millisecond time stamp and the
// control characters made visible ("\r", "\x02"). Off, it costs one test of a
// flag per event.

#include <cstdio>
#include <string>
#include <string_view>

namespace norvane {

class LinkTrace {
 public:
  // Reads NORVANE_TRACE; "1" switches the trace on.
  static bool RequestedByEnvironment();

  explicit LinkTrace(bool enabled, std::FILE* out = stderr) : enabled_(enabled), out_(out) {}

  bool Enabled() const { return enabled_; }

  // "12:03:04.567 norvane-link <what> <bytes made visible>"
  void Bytes(const char* what, std::string_view bytes) const;
  // "12:03:04.567 norvane-link <text>"
  void Note(std::string_view text) const;

  // Printable characters as they are, a backslash doubled, \r \n \t, and every
  // other byte as \xNN.
  static std::string Visible(std::string_view bytes);

 private:
  void Line(std::string_view what, std::string_view rest) const;

  bool enabled_;
  std::FILE* out_;
};

}  // namespace norvane
