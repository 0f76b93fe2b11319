#pragma once
// A declared window as a modal Qt dialog: the controls at their places, the
// menus, and the events passed on to the window's logic. The dialog never
// closes by itself: Enter, Escape and the close box become commands, and only
// the logic's End closes it.

#include <QDialog>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "ui/qt/dialog_metrics.h"
#include "ui/qt/form_builder.h"
#include "ui/window.h"

class QMenu;
class QMenuBar;

namespace norvane::ui {

class StatusStrip;

class QtDialog : public QDialog, public Dialog {
 public:
  QtDialog(Window& window, Platform& platform, QWidget* parent = nullptr);
  ~QtDialog() override;

  // Runs the window's OnInit, then the modal loop unless the window ended
  // during OnInit; returns the result the window ended with (kIdCancel when
  // the loop was left any other way). A handler that threw has ended the
  // window; Run throws its exception on.
  int Run();
  // Only the OnInit part of Run, for showing the window without a modal loop.
  void Initialize();
  bool Ended() const { return ended_; }
  int EndResult() const { return result_; }

  // The parts of the window, for the caption check, the screenshots and tests.
  QWidget* ControlWidget(int id) const;
  QWidget* Client() const { return client_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  QMenu* ContextMenu() const { return contextMenu_; }  // the system menu items
  BaseUnits Base() const { return base_; }
  const std::vector<FormControl>& Controls() const { return controls_; }
  // The strip below the client area; nullptr until the window sets a line.
  QWidget* StatusLineWidget() const;

  // Dialog
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  int CheckedRadio(int first, int last) const override;
  void CheckRadio(int first, int last, int id) override;
  void Show(int id, bool visible) override;
  bool IsVisible(int id) const override;
  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;
  void SetFocus(int id) override;
  int Focus() const override;
  void SetListItems(int id, const std::vector<std::string>& items) override;
  std::vector<std::string> ListItems(int id) const override;
  int Selection(int id) const override;
  void Select(int id, int index) override;
  void SetSpinRange(int id, int low, int high) override;
  void SetTextLimit(int id, int maxChars) override;
  void SetStatusLine(const std::string& text) override;
  std::string StatusLine() const override;
  void End(int result) override;
  Platform& platform() override { return platform_; }

  // Enter and the button boxes' accept give the default command; Escape,
  // reject and the close box give kIdCancel.
  void accept() override;
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const FormControl& At(int id) const;
  const FormControl& AtKind(int id, bool (*hasKind)(ControlKind), const char* what) const;
  int IndexOfWidget(const QWidget* widget) const;  // the control holding `widget`, or -1
  void BuildMenus(const WindowDecl& decl);
  void ConnectControls();
  void PressEnter();
  // The focus as the logic hears of it: a control reporting focus changes
  // (edits, combo and list boxes) loses it before another gains it, and a
  // handler that takes the focus back ends the move.
  void FocusArrived(int index);
  void FocusLeft(int index);
  bool FocusTakenBackOnPress(int index) const;
  void RadioClicked(size_t index);
  void SetRadioChecked(const FormControl& radio, bool checked);

  // Runs a handler for an event from Qt. Nothing may be thrown through Qt's
  // event loop, so a handler that throws ends the window and the exception
  // waits in failure_ for Run.
  void Deliver(const std::function<void()>& handler);
  // After a call into Qt that can deliver events at once (focus moves): a
  // handler that failed meanwhile fails the logic's call too.
  void ThrowIfFailedSince(bool failedBefore) const;

  // Events for the logic; none after the window has ended.
  void Command(int id);
  void MenuCommand(int id);
  void SelectionChanged(int id);
  void DropDown(int id);

  Window& window_;
  Platform& platform_;
  BaseUnits base_;
  int defaultCommand_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  StatusStrip* statusStrip_ = nullptr;
  std::vector<FormControl> controls_;
  std::map<int, size_t> indexById_;
  int reportedFocus_ = -1;  // index of the control the logic was told has the focus
  bool filling_ = false;    // the program, not the user, is changing a list
  bool ended_ = false;
  int result_ = kIdCancel;
  std::exception_ptr failure_;  // the first exception a handler threw
};

}  // namespace norvane::ui
