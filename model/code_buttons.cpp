#include "model/code_buttons.h"

#include <algorithm>

namespace norvane::model {

const CodeButton* ButtonForCode(const std::vector<CodeButton>& buttons, const std::string& code) {
  return code.size() == 1 ? ButtonForCode(buttons, code[0]) : nullptr;
}

const CodeButton* ButtonForCode(const std::vector<CodeButton>& buttons, char code) {
  for (const CodeButton& b : buttons) {
    if (b.code == code) return &b;
  }
  return nullptr;
}

const CodeButton* ButtonForId(const std::vector<CodeButton>& buttons, int id) {
  for (const CodeButton& b : buttons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

std::optional<char> CheckedCode(const ui::Dialog& dialog, const std::vector<CodeButton>& buttons) {
  for (const CodeButton& b : buttons) {
    if (dialog.IsChecked(b.id)) return b.code;
  }
  return std::nullopt;
}

void CheckButton(ui::Dialog& dialog, const std::vector<CodeButton>& buttons,
                 const CodeButton* button) {
  for (const CodeButton& b : buttons)
    dialog.SetChecked(b.id, button != nullptr && b.id == button->id);
}

int CodeValue(char code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'F') return code - 'A' + 10;
  return 0;
}

}  // namespace norvane::model
