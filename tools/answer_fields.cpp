#include "tools/answer_fields.h"

#include "link/settings_record.h"
#include "link/text_number.h"
#include "tools/report_texts.h"

namespace norvane::tools {

namespace {

// Model, versions and serial number end here in both answers.
constexpr std::size_t kIdentificationEnd = 24;
constexpr std::size_t kModelNumberLength = 4;

}  // namespace

std::string_view FieldAt(std::string_view answer, std::size_t position, std::size_t length) {
  if (position >= answer.size()) return {};
  return answer.substr(position, length);
}

const char* TextOfCodeField(std::initializer_list<std::span<const CodeText>> tables,
                            std::string_view field) {
  for (const std::span<const CodeText> table : tables) {
    for (const CodeText& entry : table) {
      if (CodeDigit(entry.code) == field) return entry.text;
    }
  }
  return nullptr;
}

const char* TextOfTwoDigitField(std::span<const CodeText> table, std::string_view field) {
  for (const CodeText& entry : table) {
    if (FormatInt("%02d", entry.code) == field) return entry.text;
  }
  return nullptr;
}

std::string IdentificationLines(std::string_view answer) {
  SettingsRecord record;
  ParseSettings(FieldAt(answer, 0, kIdentificationEnd), record);
  const std::string_view model = record.model;
  std::string lines;
  lines.append(kLabelModel)
      .append(FieldAt(model, 0, kModelNumberLength))
      .append(" ")
      .append(FieldAt(model, kModelNumberLength, model.size()))
      .append(kLineEnd);
  lines.append(kLabelHardwareVersion).append(record.hardwareVersion).append(kLineEnd);
  lines.append(kLabelSoftwareVersion).append(record.softwareVersion).append(kLineEnd);
  lines.append(kLabelSerialNumber).append(record.serialNumber).append(kLineEnd);
  return lines;
}

}  // namespace norvane::tools
