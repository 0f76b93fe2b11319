#pragma once
// The conditioner's event log: the last sixteen entries, newest first, each
// sixteen characters: kind (2), device state (2), error source or command
// result (2), two unused, command code (2), six unused. Unused positions hold
// "0"; a slot that has never been written holds sixteen "0".

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::sim {

enum class DeviceState { kInit = 1, kRun = 2, kPause = 3, kError = 4, kHalt = 5 };

enum class ErrorSource {
  kWatchdog = 1,
  kPowerSupply = 2,
  kMemory = 3,
  kAdc = 4,
  kDaOutput = 5,
  kTemperature = 6,
  kBurnout = 7,
};

enum class CommandResult { kSuccess = 0, kError = 1, kBusy = 2 };

// Names used on the command line: "watchdog", "power", "memory", "adc",
// "daout", "temperature", "burnout".
std::optional<ErrorSource> ErrorSourceFromName(std::string_view name);
std::string_view ErrorSourceName(ErrorSource source);

class EventLog {
 public:
  static constexpr int kEntries = 16;
  static constexpr int kEntryWidth = 16;

  void AddEvent(DeviceState state);
  void AddErrorOccurred(DeviceState state, ErrorSource source);
  void AddErrorRecovered(DeviceState state, ErrorSource source);
  void AddCommand(DeviceState state, std::string_view code, CommandResult result);
  // An entry as given, cut or filled with "0" to sixteen characters: kinds,
  // states and sources this unit never writes, as another firmware might.
  void AddRaw(std::string_view entry);
  void Clear() { entries_.clear(); }

  // How many entries the unit keeps (1..16; an older firmware keeps fewer,
  // and its "62" answer is shorter). The oldest go first.
  void SetCapacity(int entries);

  // The kept entries, newest first, and "0" for the slots never written:
  // 16 characters a slot, 256 with all sixteen.
  std::string Report() const;
  // The entries written so far, newest first (at most sixteen).
  const std::deque<std::string>& Entries() const { return entries_; }

 private:
  void Add(int kind, DeviceState state, int detail, std::string_view code);
  void Keep(std::string entry);

  std::deque<std::string> entries_;
  int capacity_ = kEntries;
};

}  // namespace norvane::sim
