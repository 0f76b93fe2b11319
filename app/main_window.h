#pragma once
// The main window: the port list and the actions START, TRANSFER, PREVIOUS,
// DEBUG and FACTORY; EXIT (or Escape) ends the program. The system menu opens
// the about box.

#include <string>
#include <vector>

#include "app/port_list.h"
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
  // `serviceButtons` shows DEBUG and FACTORY. `findPorts` finds the ports
  // when the window opens and again each time the port list drops down,
  // and state.PortList takes their names; without it the list shows
  // state.PortList as it is. The first port found is selected (the list
  // itself is sorted by label).
  MainWindow(WindowContext context, const WindowRegistry& windows, bool serviceButtons,
             PortFinder findPorts = {});

  const ui::WindowDecl& Declaration() const override { return MainWindowDeclaration(); }
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;
  void OnMenu(ui::Dialog& dialog, int id) override;
  void OnDropDown(ui::Dialog& dialog, int id) override;

 private:
  void Apply(ui::Dialog& dialog, PreviousButton previous);
  // Finds the ports and shows their labels. The port chosen stays chosen
  // while it is there, a typed name stays as typed; otherwise the first
  // port found is chosen.
  void ShowPorts(ui::Dialog& dialog);

  WindowContext context_;
  const WindowRegistry& windows_;
  bool serviceButtons_;
  PortFinder findPorts_;
  std::vector<PortEntry> ports_;  // as the list shows them
};

}  // namespace norvane::app
