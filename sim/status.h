#pragma once
// The status codes of the simulated conditioner's answers. "00" accepts a
// command; every other code refuses it, and a refused command changes nothing.
// This table is the one place that names them; --help and the README print it.

#include <array>
#include <string_view>

namespace norvane::sim {

struct StatusCode {
  std::string_view code;
  std::string_view meaning;
};

inline constexpr std::string_view kStatusAccepted = "00";
inline constexpr std::string_view kStatusUnknownCommand = "01";
inline constexpr std::string_view kStatusMalformed = "02";
inline constexpr std::string_view kStatusOutOfRange = "03";
inline constexpr std::string_view kStatusNotProgramming = "04";
inline constexpr std::string_view kStatusAccessCode = "05";
inline constexpr std::string_view kStatusBadCrc = "06";
inline constexpr std::string_view kStatusNotOnThisUnit = "07";

inline constexpr std::array<StatusCode, 8> kStatusCodes{{
    {kStatusAccepted, "accepted"},
    {kStatusUnknownCommand, "unknown command code"},
    {kStatusMalformed, "malformed parameters (wrong length or characters)"},
    {kStatusOutOfRange, "value out of range, or a code this model line does not have"},
    {kStatusNotProgramming, "command changes the unit but programming mode is off"},
    {kStatusAccessCode, "wrong programming access code"},
    {kStatusBadCrc, "CRC of the received frame wrong (or missing)"},
    {kStatusNotOnThisUnit, "not possible on this unit (output range of a fixed-output unit)"},
}};

}  // namespace norvane::sim
