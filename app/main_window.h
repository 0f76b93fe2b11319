#pragma once
// The main window: the port list and the actions START, TRANSFER, PREVIOUS,
// DEBUG and FACTORY; EXIT (or Escape) ends the program. The system menu opens
// the about box.

#include <string>

#include "app/shell_actions.h"
#include "app/window_context.h"
#include "app/window_registry.h"
#include "ui/window.h"

namespace norvane::app {

inline constexpr int kMainWindowResource = 102;
inline constexpr int kPortListId = 1137;
inline constexpr int kStartId = 1042;
inline constexpr int kTransferId = 1155;
inline constexpr int kPreviousId = 1163;
inline constexpr int kDebugId = 1147;
inline constexpr int kFactoryId = 1150;
inline constexpr int kExitId = ui::kIdOk;
inline constexpr int kAboutCommand = 16;  // system menu

const ui::WindowDecl& MainWindowDeclaration();

class MainWindow final : public ui::Window {
 public:
  // `serviceButtons` shows DEBUG and FACTORY. The port list shows
  // state.PortList with its first name selected (the list itself is sorted).
  MainWindow(WindowContext context, const WindowRegistry& windows, bool serviceButtons);

  const ui::WindowDecl& Declaration() const override { return MainWindowDeclaration(); }
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;
  void OnMenu(ui::Dialog& dialog, int id) override;

 private:
  void Apply(ui::Dialog& dialog, PreviousButton previous);

  WindowContext context_;
  const WindowRegistry& windows_;
  bool serviceButtons_;
};

}  // namespace norvane::app
