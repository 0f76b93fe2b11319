#pragma once
// The platform's checks of typed values: a field that must hold a whole number
// within a range, or at most so many characters. When a check fails, the
// platform shows its standard prompt with the warning icon and puts the focus
// back into the field.

#include <optional>
#include <string>

#include "ui/window.h"

namespace norvane::ui {

// The whole text as a whole number: blanks around it and a sign allowed,
// nothing else. Nothing for an empty text, other characters, or a number
// beyond the int range.
std::optional<int> ReadWholeNumber(const std::string& text);

std::string IntegerPrompt();                        // "Enter an integer."
std::string IntegerRangePrompt(int low, int high);  // "Enter an integer between 0 and 60."
std::string MaxCharsPrompt(int maxChars);           // "Enter no more than 6 characters."

// The value of edit `id` when it is a whole number within low..high.
// Otherwise shows IntegerPrompt or IntegerRangePrompt, gives the edit the
// focus and returns nothing.
std::optional<int> ExchangeInteger(Dialog& dialog, int id, int low, int high);

}  // namespace norvane::ui
