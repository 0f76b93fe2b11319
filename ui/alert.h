#pragma once
// A window's own message box: OK, warning icon, like the link's own exchange
// messages ("ERR(TEST)", "FAILED IN SAVING FILE" ...).

#include <string>

#include "ui/platform.h"
#include "ui/window.h"

namespace norvane::ui {

inline void Alert(Dialog& dialog, const std::string& text) {
  dialog.platform().ShowMessage(text, MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace norvane::ui
