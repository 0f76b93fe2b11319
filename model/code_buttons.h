#pragma once
// A radio group of a configuration window as the code digits its buttons
// stand for: which button carries a code, which code the checked button
// carries.

#include <optional>
#include <string>
#include <vector>

#include "model/model_line.h"
#include "ui/window.h"

namespace norvane::model {

// The button standing for the one-character code text, or nullptr (also for
// an empty or longer text).
const CodeButton* ButtonForCode(const std::vector<CodeButton>& buttons, const std::string& code);
const CodeButton* ButtonForCode(const std::vector<CodeButton>& buttons, char code);
const CodeButton* ButtonForId(const std::vector<CodeButton>& buttons, int id);

// The code of the checked button, or nothing when none is checked.
std::optional<char> CheckedCode(const ui::Dialog& dialog, const std::vector<CodeButton>& buttons);
// Checks `button` and clears the rest of the group; nullptr clears them all.
void CheckButton(ui::Dialog& dialog, const std::vector<CodeButton>& buttons,
                 const CodeButton* button);

// The value of a code digit "0".."9", "A".."F".
int CodeValue(char code);

}  // namespace norvane::model
