#include "ui/data_exchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ui/platform.h"

namespace norvane::ui {

std::optional<int> ReadWholeNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const std::string number = text.substr(first, last - first + 1);
  const size_t digits = (number[0] == '+' || number[0] == '-') ? 1 : 0;
  if (digits == number.size() ||
      number.find_first_not_of("0123456789", digits) != std::string::npos) {
    return std::nullopt;
  }
  errno = 0;
  const long long value = std::strtoll(number.c_str(), nullptr, 10);
  if (errno != 0 || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string IntegerPrompt() {
  return "Enter an integer.";
}

std::string IntegerRangePrompt(int low, int high) {
  return "Enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

std::string MaxCharsPrompt(int maxChars) {
  return "Enter no more than " + std::to_string(maxChars) + " characters.";
}

std::optional<int> ExchangeInteger(Dialog& dialog, int id, int low, int high) {
  const std::optional<int> value = ReadWholeNumber(dialog.Text(id));
  if (value && *value >= low && *value <= high) return value;
  dialog.platform().ShowMessage(value ? IntegerRangePrompt(low, high) : IntegerPrompt(),
                                MessageButtons::Ok, MessageIcon::Warning);
  dialog.SetFocus(id);
  return std::nullopt;
}

}  // namespace norvane::ui
