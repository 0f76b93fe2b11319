#include "app/main_window.h"

#include <algorithm>
#include <utility>

#include "app/about_box.h"
#include "link/message_table.h"
#include "ui/declare.h"
#include "ui/platform.h"
#include "ui/window_rules.h"

namespace norvane::app {

using namespace norvane::ui;

const WindowDecl& MainWindowDeclaration() {
  static const WindowDecl decl = [] {
    WindowDecl d;
    d.resourceId = kMainWindowResource;
    d.title = "Norvane_V110";
    d.width = 190;
    d.height = 124;
    d.controls = {
        Label("COM SELECTION", {10, 10, 86, 8}),
        // The rectangle includes the drop-down list.
        ComboBox(kPortListId, {10, 20, 86, 70}, kSorted | kVScroll),
        PushButton(kDebugId, "DEBUG", {10, 54, 86, 16}, kHidden),
        PushButton(kFactoryId, "FACTORY", {10, 74, 86, 16}, kHidden),
        PushButton(kStartId, "START", {110, 10, 70, 16}),
        PushButton(kTransferId, "TRANSFER", {110, 30, 70, 16}),
        PushButton(kPreviousId, "PREVIOUS", {110, 50, 70, 16}, kDisabled),
        DefaultButton(kExitId, "EXIT", {110, 74, 70, 16}),
        HorizontalRule({10, 100, 170, 1}),
        Label(kVersionText, {10, 108, 170, 8}),
    };
    d.systemMenu = {
        MenuDecl{0, "", {}},  // separator
        MenuDecl{kAboutCommand, MessageText(kMsgVersionInfo), {}},
    };
    return d;
  }();
  return decl;
}

MainWindow::MainWindow(WindowContext context, const WindowRegistry& windows, bool serviceButtons,
                       PortFinder findPorts)
    : context_(context),
      windows_(windows),
      serviceButtons_(serviceButtons),
      findPorts_(std::move(findPorts)) {}

void MainWindow::OnInit(Dialog& dialog) {
  ShowPorts(dialog);
  dialog.Show(kDebugId, serviceButtons_);
  dialog.Show(kFactoryId, serviceButtons_);
}

void MainWindow::OnCommand(Dialog& dialog, int id) {
  ActionContext action{dialog.platform(), context_.link, context_.state, windows_};
  // The typed name, whole (device paths are longer than "COM1"), or the
  // name behind the label picked.
  const std::string port = PortNameFor(ports_, dialog.Text(kPortListId));
  switch (id) {
    case kStartId:
      Apply(dialog, RunStart(action, port));
      break;
    case kTransferId:
      Apply(dialog, RunTransfer(action, port));
      break;
    case kDebugId:
      RunDebug(action, port);
      break;
    case kFactoryId:
      RunFactory(action, port);
      break;
    case kPreviousId:
      RunPrevious(action, port);
      break;
    default:
      Window::OnCommand(dialog, id);  // EXIT and Escape end the program
      break;
  }
}

void MainWindow::OnMenu(Dialog& dialog, int id) {
  if (id != kAboutCommand) return;
  AboutBox about;
  dialog.platform().RunModal(about);
}

void MainWindow::OnDropDown(Dialog& dialog, int id) {
  if (id == kPortListId) ShowPorts(dialog);
}

void MainWindow::ShowPorts(Dialog& dialog) {
  const std::string shown = dialog.Text(kPortListId);
  const bool typed = !shown.empty() && FindListItem(dialog.ListItems(kPortListId), shown) < 0;
  const std::string chosen = PortNameFor(ports_, shown);

  ports_ = findPorts_ ? findPorts_() : EntriesFor(context_.state.PortList);
  context_.state.PortList.clear();
  std::vector<std::string> labels;
  for (const PortEntry& port : ports_) {
    context_.state.PortList.push_back(port.name);
    labels.push_back(port.label);
  }
  dialog.SetListItems(kPortListId, labels);
  if (typed) return dialog.SetText(kPortListId, shown);

  // The list is sorted by label; the entry chosen is found by its name.
  const auto still = std::find_if(ports_.begin(), ports_.end(),
                                  [&](const PortEntry& port) { return port.name == chosen; });
  const PortEntry* select = still != ports_.end() ? &*still : nullptr;
  if (select == nullptr && !ports_.empty()) select = &ports_.front();
  if (select != nullptr) {
    dialog.Select(kPortListId, FindListItem(dialog.ListItems(kPortListId), select->label));
  }
}

void MainWindow::Apply(Dialog& dialog, PreviousButton previous) {
  if (previous == PreviousButton::kUnchanged) return;
  dialog.Enable(kPreviousId, previous == PreviousButton::kEnable);
}

}  // namespace norvane::app
