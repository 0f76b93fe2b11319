#include "link/settings_record.h"

#include <cstddef>

namespace norvane {

namespace {

struct Field {
  std::size_t position;  // in the answer body: echo, status, then the record
  std::size_t length;
  std::string SettingsRecord::*member;
};

constexpr Field kFields[] = {
    {4, 8, &SettingsRecord::model},
    {12, 3, &SettingsRecord::hardwareVersion},
    {15, 3, &SettingsRecord::softwareVersion},
    {18, 6, &SettingsRecord::serialNumber},
    {24, 1, &SettingsRecord::sensorType},
    {25, 1, &SettingsRecord::inputRange},
    {26, 1, &SettingsRecord::outputRange},
    {27, 8, &SettingsRecord::zeroPoint},
    {35, 8, &SettingsRecord::spanPoint},
    {43, 1, &SettingsRecord::burnout},
    {44, 2, &SettingsRecord::burnoutTime},
    {46, 1, &SettingsRecord::pauseOutput},
    {47, 2, &SettingsRecord::pauseTime},
    {49, 1, &SettingsRecord::adjustedOutputRange},
    {50, 5, &SettingsRecord::userZero},
    {55, 5, &SettingsRecord::userSpan},
    {60, 5, &SettingsRecord::daZero},
    {65, 5, &SettingsRecord::daSpan},
    {70, 6, &SettingsRecord::coldJunctionOffset},
};

}  // namespace

void ParseSettings(std::string_view answer, SettingsRecord& record) {
  for (const Field& field : kFields) {
    record.*field.member = field.position < answer.size()
                               ? std::string(answer.substr(field.position, field.length))
                               : std::string();
  }
}

}  // namespace norvane
