#include "tools/event_log_report.h"

#include <cstdio>

#include "tools/answer_fields.h"
#include "tools/report_texts.h"

namespace norvane::tools {

namespace {

constexpr int kLogEntries = 16;
constexpr std::size_t kLogStart = 24;  // LOG01 in the answer body
constexpr std::size_t kEntryWidth = 16;

// Positions and widths inside one entry.
constexpr std::size_t kKindAt = 0;
constexpr std::size_t kStateAt = 2;
constexpr std::size_t kDetailAt = 4;  // error source or command result
constexpr std::size_t kCodeAt = 8;    // the logged command's code
constexpr std::size_t kCodeWidth = 2;

// The kinds that say more than their state.
constexpr std::string_view kKindErrorOccurred = "02";
constexpr std::string_view kKindErrorRecovered = "03";
constexpr std::string_view kKindCommand = "04";

const char* TextOr(const char* text, const char* unknown) {
  return text != nullptr ? text : unknown;
}

}  // namespace

std::string DecodeLogEntry(std::string_view entry) {
  const std::string_view kind = FieldAt(entry, kKindAt, kCodeWidth);
  const char* kindText = TextOfTwoDigitField(LogKindTexts(), kind);
  std::string line = TextOr(kindText, kUnknownLogKind);
  line += TextOr(TextOfTwoDigitField(LogStateTexts(), FieldAt(entry, kStateAt, kCodeWidth)),
                 kUnknownLogState);
  if (kindText == nullptr) return line + kLineEnd;

  const std::string_view detail = FieldAt(entry, kDetailAt, kCodeWidth);
  if (kind == kKindErrorOccurred || kind == kKindErrorRecovered) {
    line += TextOr(TextOfTwoDigitField(LogSourceTexts(), detail), kUnknownLogDetail);
  } else if (kind == kKindCommand) {
    line += TextOr(TextOfTwoDigitField(LogResultTexts(), detail), kUnknownLogDetail);
    line.append(":").append(FieldAt(entry, kCodeAt, kCodeWidth));
  }
  return line + kLineEnd;
}

std::string FormatEventLog(std::string_view modelInfoAnswer) {
  std::string text = IdentificationLines(modelInfoAnswer) + kLineEnd;
  for (int k = 0; k < kLogEntries; ++k) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%s%02d: ", kLogLinePrefix, k + 1);
    text += prefix;
    text += DecodeLogEntry(FieldAt(modelInfoAnswer, kLogStart + kEntryWidth * k, kEntryWidth));
  }
  return text;
}

}  // namespace norvane::tools
