#pragma once
// The configuration windows' message box: OK, warning icon, like the link's
// own exchange messages.

#include <string>

#include "ui/platform.h"
#include "ui/window.h"

namespace norvane::model {

inline void Alert(ui::Dialog& dialog, const std::string& text) {
  dialog.platform().ShowMessage(text, ui::MessageButtons::Ok, ui::MessageIcon::Warning);
}

}  // namespace norvane::model
