#include "tools/event_log_window.h"

#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "tools/event_log_report.h"
#include "ui/alert.h"

namespace norvane::tools {

EventLogWindow::EventLogWindow(DeviceLink& link) : link_(link), decl_(BuildEventLogWindowDecl()) {}

void EventLogWindow::OnInit(ui::Dialog& dialog) {
  if (RequestModelInfo(link_) != kResultOk) return ui::Alert(dialog, kTextTestFailed);
  dialog.SetText(kIdEventLogText, FormatEventLog(link_.LastAnswer));
}

}  // namespace norvane::tools
