#pragma once
// The about box: the program icon, the version and OK.

#include "ui/window.h"

namespace norvane::app {

inline constexpr int kAboutBoxResource = 100;
inline constexpr char kVersionText[] = "Norvane Version 1.1.0";

class AboutBox final : public ui::Window {
 public:
  const ui::WindowDecl& Declaration() const override;
};

}  // namespace norvane::app
