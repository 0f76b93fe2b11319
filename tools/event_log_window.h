#pragma once
// The "LOG INFOMATION" window, opened by LOG INFO of the configuration
// windows: reads the conditioner's event log ("62") once, when it opens, and
// shows it decoded. Closing it changes nothing.

#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr int kEventLogResource = 135;
inline constexpr int kIdEventLogText = 1135;

ui::WindowDecl BuildEventLogWindowDecl();

class EventLogWindow final : public ui::Window {
 public:
  explicit EventLogWindow(DeviceLink& link);

  // ui::Window
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnInit(ui::Dialog& dialog) override;

 private:
  DeviceLink& link_;
  ui::WindowDecl decl_;
};

}  // namespace norvane::tools
