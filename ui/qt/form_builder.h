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

// The program's captions show every "&" as written ("SET VALUE & COEFFICIENT");
// buttons and group boxes would take a single "&" for a mnemonic mark, so
// their widget text doubles it. Labels without a buddy show text as it is.
QString MarkedCaption(const std::string& caption);   // for a button or group box
std::string UnmarkedCaption(const QString& marked);  // back from one

}  // namespace norvane::ui
