// The declaration of the configuration report window: the report fills the
// window, SAVE and EXIT beside it.

#include "tools/report_window.h"
#include "ui/declare.h"

namespace norvane::tools {

using namespace norvane::ui;

WindowDecl BuildReportWindowDecl() {
  WindowDecl decl;
  decl.resourceId = kReportResource;
  decl.title = "CONFIGURATION INFOMATION";
  decl.width = 252;
  decl.height = 224;
  decl.controls = {
      // Lines never wrap, so the table keeps its columns.
      TextDisplay(kIdReportText, {7, 7, 190, 210}, kReadOnly | kHScroll),
      PushButton(kIdReportSave, "SAVE", {204, 7, 41, 14}, kGroup),
      DefaultButton(kIdOk, "EXIT", {204, 25, 41, 14}),
      PushButton(kIdCancel, "CANCEL", {204, 43, 41, 14}, kHidden),
  };
  return decl;
}

}  // namespace norvane::tools
