#pragma once
// A window's own message box: OK, warning icon, like the link's own exchange
// messages ("ERR(TEST)", "FAILED IN SAVING FILE" ...), with or without a
// reason beside the text.

#include <string>

#include "ui/platform.h"
#include "ui/window.h"

namespace norvane::ui {

inline void Alert(Dialog& dialog, const std::string& text) {
  dialog.platform().ShowMessage(text, MessageButtons::Ok, MessageIcon::Warning);
}

// The same with the reason beside the fixed text (see Notifier).
inline void Alert(Dialog& dialog, const std::string& text, const std::string& reason) {
  dialog.platform().ShowMessageWithReason(text, reason, MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace norvane::ui
