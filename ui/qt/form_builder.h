#pragma once
// Turns a window declaration into widgets: every control at its place on one
// client widget, positioned absolutely as a resource script places them.
// Group boxes are frames behind the controls, not their parents.

#include <QString>
#include <vector>

#include "ui/qt/dialog_metrics.h"
#include "ui/window.h"

class QButtonGroup;
class QWidget;

namespace norvane::ui {

struct FormControl {
  ControlDecl decl;
  QWidget* widget = nullptr;
  QButtonGroup* radioGroup = nullptr;  // radio buttons only
};

// Creates the controls of `decl` as children of `client`, in declaration
// order (which is also the tab order).
std::vector<FormControl> BuildControls(const WindowDecl& decl, QWidget* client, BaseUnits base);

// A caption as the user sees it: "&" marks the mnemonic and "&&" is one "&".
QString VisibleCaption(const std::string& caption);

}  // namespace norvane::ui
