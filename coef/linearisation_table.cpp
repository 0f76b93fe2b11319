#include "coef/linearisation_table.h"

#include "link/commands.h"
#include "link/result_codes.h"

namespace norvane {
namespace {

// The data of "63" starts after the echo and the status.
constexpr std::size_t kAnswerDataStart = 4;
constexpr std::size_t kAnswerValueWidth = 6;

}  // namespace

int SendLinearisationTable(DeviceLink& link, const LinearisationTable& table,
                           ui::OperationProgress& progress) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (!progress.Next()) return kResultCancelled;
    const int result = SendLinearisationValue(link, static_cast<int>(k), table[k]);
    if (result != kResultOk) {
      progress.Failed();
      return result;
    }
  }
  return kResultOk;
}

std::optional<LinearisationTable> LinearisationTableFromAnswer(std::string_view answer) {
  LinearisationTable table;
  if (answer.size() < kAnswerDataStart + table.size() * kAnswerValueWidth) return std::nullopt;
  for (std::size_t k = 0; k < table.size(); ++k) {
    table[k] = answer.substr(kAnswerDataStart + k * kAnswerValueWidth, kAnswerValueWidth);
  }
  return table;
}

namespace {

bool IsNumberText(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

}  // namespace

std::optional<std::size_t> FirstValueNotANumber(const LinearisationTable& table) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (!IsNumberText(table[k])) return k;
  }
  return std::nullopt;
}

}  // namespace norvane
