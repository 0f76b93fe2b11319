#pragma once
// Whether every caption of a window fits its rectangle in the dialog font.
// Needs a QApplication set up by CreateApplication (style and font).

#include <string>
#include <vector>

#include "ui/window.h"

namespace norvane::ui {

// One line per caption that does not fit, such as
// `1042 "START": text 38 x 13 px, room 30 x 17 px`. Empty when all fit.
std::vector<std::string> ClippedCaptions(const WindowDecl& decl);

}  // namespace norvane::ui
