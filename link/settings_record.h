#pragma once
// The conditioner's settings record, the answer to "61", cut into named text
// fields. Every field stays exactly as received: codes are single characters,
// numbers keep their sign and leading zeros.

#include <string>
#include <string_view>

namespace norvane {

// The family of the 6150/6350, the model line with a user linearisation table.
inline constexpr char kUserTableFamily[] = "50";

struct SettingsRecord {
  std::string model;                // 4, 8: model number (4) and model suffix (4)
  std::string hardwareVersion;      // 12, 3
  std::string softwareVersion;      // 15, 3
  std::string serialNumber;         // 18, 6
  std::string sensorType;           // 24, 1: code digit
  std::string inputRange;           // 25, 1: code digit
  std::string outputRange;          // 26, 1: "1".."3", "0"/"4" fixed outputs
  std::string zeroPoint;            // 27, 8: input value at 0 %, signed 8
  std::string spanPoint;            // 35, 8: input value at 100 %, signed 8
  std::string burnout;              // 43, 1: code digit
  std::string burnoutTime;          // 44, 2: seconds
  std::string pauseOutput;          // 46, 1: code digit
  std::string pauseTime;            // 47, 2: seconds
  std::string adjustedOutputRange;  // 49, 1: output range of the user zero/span trim
  std::string userZero;             // 50, 5: signed 5
  std::string userSpan;             // 55, 5: signed 5
  std::string daZero;               // 60, 5: D/A zero adjustment
  std::string daSpan;               // 65, 5: D/A span adjustment
  std::string coldJunctionOffset;   // 70, 6: signed 6

  std::string ModelNumber() const { return model.substr(0, 4); }
  // The model number's last two digits: "50", "21", "22", "23" or "24".
  std::string FamilyCode() const { return model.size() >= 4 ? model.substr(2, 2) : std::string(); }
};

// Cuts an answer body (echo, status, data) into the record. A field that
// reaches past the end of a short answer is cut there; one that starts past
// the end is empty.
void ParseSettings(std::string_view answer, SettingsRecord& record);

}  // namespace norvane
