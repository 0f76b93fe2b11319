// The declaration of the event log viewer: the log fills the window, EXIT
// beside it.

#include "tools/event_log_window.h"
#include "ui/declare.h"

namespace norvane::tools {

using namespace norvane::ui;

WindowDecl BuildEventLogWindowDecl() {
  WindowDecl decl;
  decl.resourceId = kEventLogResource;
  decl.title = "LOG INFOMATION";
  decl.width = 274;
  decl.height = 186;
  decl.controls = {
      // Lines never wrap, so the entries keep their columns.
      TextDisplay(kIdEventLogText, {7, 7, 212, 172}, kReadOnly | kHScroll),
      DefaultButton(kIdOk, "EXIT", {226, 7, 41, 14}, kGroup),
      PushButton(kIdCancel, "CANCEL", {226, 25, 41, 14}, kHidden),
  };
  return decl;
}

}  // namespace norvane::tools
