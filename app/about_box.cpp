#include "app/about_box.h"

#include "ui/declare.h"

namespace norvane::app {

using namespace norvane::ui;

const WindowDecl& AboutBox::Declaration() const {
  static const WindowDecl decl = [] {
    WindowDecl d;
    d.resourceId = kAboutBoxResource;
    d.title = "Norvane_V240 VERSION INFO";
    d.width = 170;
    d.height = 56;
    d.controls = {
        Icon({10, 10, 20, 20}),
        Label(kVersionText, {40, 16, 120, 8}),
        DefaultButton(kIdOk, "OK", {110, 36, 50, 14}),
    };
    return d;
  }();
  return decl;
}

}  // namespace norvane::app
