/*
 * Turns typed log calls into fixed sixteen-character entries kept newest first. The four typed Add
 * calls format through Add, AddRaw only cuts or pads, and both paths end in Keep, which pushes and
 * trims to capacity. Report pads with zeros to capacity slots, so its length follows SetCapacity,
 * not the entry count.
 */
#include "sim/event_log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace norvane::sim {

namespace {

constexpr int kKindEvent = 1;
constexpr int kKindErrorOccurred = 2;
constexpr int kKindErrorRecovered = 3;
constexpr int kKindCommand = 4;

struct SourceName {
  ErrorSource source;
  std::string_view name;
};

// One table serves both lookups, by name and by source; a source missing from it comes back as
// "?".
constexpr std::array<SourceName, 7> kSourceNames{{
    {ErrorSource::kWatchdog, "watchdog"},
    {ErrorSource::kPowerSupply, "power"},
    {ErrorSource::kMemory, "memory"},
    {ErrorSource::kAdc, "adc"},
    {ErrorSource::kDaOutput, "daout"},
    {ErrorSource::kTemperature, "temperature"},
    {ErrorSource::kBurnout, "burnout"},
}};

}  // namespace

std::optional<ErrorSource> ErrorSourceFromName(std::string_view name) {
  for (const SourceName& entry : kSourceNames) {
    if (entry.name == name) return entry.source;
  }
  return std::nullopt;
}

std::string_view ErrorSourceName(ErrorSource source) {
  for (const SourceName& entry : kSourceNames) {
    if (entry.source == source) return entry.name;
  }
  return "?";
}

void EventLog::AddEvent(DeviceState state) {
  Add(kKindEvent, state, 0, "00");
}

void EventLog::AddErrorOccurred(DeviceState state, ErrorSource source) {
  Add(kKindErrorOccurred, state, static_cast<int>(source), "00");
}

void EventLog::AddErrorRecovered(DeviceState state, ErrorSource source) {
  Add(kKindErrorRecovered, state, static_cast<int>(source), "00");
}

void EventLog::AddCommand(DeviceState state, std::string_view code, CommandResult result) {
  Add(kKindCommand, state, static_cast<int>(result), code);
}

void EventLog::Add(int kind, DeviceState state, int detail, std::string_view code) {
  char entry[kEntryWidth + 1];
  // Example: AddCommand(kRun, "61", kBusy) gives "04" "02" "02" "00" "61" "000000"; a code of any
  // length other than two is written as "00".
  std::snprintf(entry, sizeof entry, "%02d%02d%02d00%.2s000000", kind, static_cast<int>(state),
                detail, code.size() == 2 ? code.data() : "00");
  Keep(std::string(entry, kEntryWidth));
}

void EventLog::AddRaw(std::string_view entry) {
  // Example: "0901" becomes "0901000000000000"; a longer text keeps its first sixteen characters.
  std::string kept(entry.substr(0, kEntryWidth));
  kept.resize(kEntryWidth, '0');
  Keep(std::move(kept));
}

void EventLog::Keep(std::string entry) {
  entries_.push_front(std::move(entry));
  while (entries_.size() > static_cast<std::size_t>(capacity_)) entries_.pop_back();
}

void EventLog::SetCapacity(int entries) {
  // Zero or negative becomes 1, above sixteen becomes 16; entries beyond the new limit go at once.
  capacity_ = std::clamp(entries, 1, kEntries);
  while (entries_.size() > static_cast<std::size_t>(capacity_)) entries_.pop_back();
}

std::string EventLog::Report() const {
  const std::size_t length = static_cast<std::size_t>(capacity_) * kEntryWidth;
  std::string report;
  report.reserve(length);
  for (const std::string& entry : entries_) report += entry;
  // Example: capacity 8 with three entries gives 48 characters plus 80 zeros; Keep and SetCapacity
  // hold the count within capacity, so the subtraction never goes below zero.
  report.append(length - report.size(), '0');
  return report;
}

}  // namespace norvane::sim
