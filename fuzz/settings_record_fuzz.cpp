// The settings record over any answer body: each field is the substring at
// its position, cut at the end of a short answer, never longer than its
// width, empty when it starts past the end; together the fields are the
// answer's data from position 4 on, without a gap.
//
// Input: the answer body of "61" (echo, status, data).

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/settings_record.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

struct Field {
  std::size_t position;
  std::size_t width;
  std::string SettingsRecord::*member;
};

// Positions and widths as the record's declaration gives them.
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
constexpr std::size_t kRecordEnd = 76;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer = AsText(data, size);
  SettingsRecord record;
  // Left over from an earlier answer: every field must be replaced.
  for (const Field& field : kFields) record.*field.member = "stale";
  ParseSettings(answer, record);

  std::string joined;
  for (const Field& field : kFields) {
    const std::string& value = record.*field.member;
    const std::string expected = field.position < answer.size()
                                     ? std::string(answer.substr(field.position, field.width))
                                     : std::string();
    CHECK(value == expected, "a field is the answer's text at its position, cut at the end");
    CHECK(value.size() <= field.width, "a field is never wider than its width");
    joined += value;
  }
  const std::string_view recordData =
      answer.size() > 4 ? answer.substr(4, kRecordEnd - 4) : std::string_view();
  CHECK(joined == recordData, "the fields cover the record without gap or overlap");

  CHECK(record.ModelNumber() == (answer.size() > 4 ? answer.substr(4, 4) : ""),
        "the model number is the record's first four characters");
  const std::string family = answer.size() >= 8 ? std::string(answer.substr(6, 2)) : "";
  CHECK(record.FamilyCode() == family, "the family is the model number's last two digits");
  return 0;
}
