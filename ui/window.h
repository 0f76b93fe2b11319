#pragma once
// A window is two things side by side: its declaration (plain data, read like a
// resource script) and its logic (a class that reacts to events by control
// identifier and touches controls only through Dialog).

#include <string>
#include <vector>

namespace norvane::ui {

class Platform;

enum class ControlKind {
  PushButton,
  DefaultButton,  // the push button that Enter presses
  RadioButton,    // auto radio button; groups start at a control with kGroup
  CheckBox,       // auto check box
  Edit,
  MultiLineEdit,
  StaticText,
  GroupBox,
  ListBox,
  ComboBox,  // drop-down list with an edit field
  Spin,      // up-down control bound to its buddy edit
  Icon,      // the program icon
  HorizontalRule,
};

// Style flags, as a resource script gives them.
enum ControlFlag : unsigned {
  kGroup = 1u << 0,        // starts a group (radio buttons, tab order)
  kHidden = 1u << 1,       // initially hidden
  kDisabled = 1u << 2,     // initially disabled
  kReadOnly = 1u << 3,     // edits
  kSorted = 1u << 4,       // list and combo boxes
  kVScroll = 1u << 5,      // vertical scroll bar
  kHScroll = 1u << 6,      // horizontal scrolling
  kAlignRight = 1u << 7,   // static text
  kAlignCenter = 1u << 8,  // static text
  kFixedFont = 1u << 9,    // edits: a fixed-width font, so that columns of text line up
};

// Position and size in dialog units.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr int kNoId = -1;     // a label nobody addresses
inline constexpr int kIdOk = 1;      // Enter when no other default button is declared
inline constexpr int kIdCancel = 2;  // Escape and the window's close box

struct ControlDecl {
  int id = kNoId;
  ControlKind kind = ControlKind::StaticText;
  std::string caption;
  Rect rect;
  unsigned flags = 0;
  int buddy = 0;  // Spin: the identifier of the edit it steps
  std::string tooltip;
};

struct MenuDecl {
  int id = 0;                   // command identifier; 0 for a popup or a separator
  std::string caption;          // empty caption: separator
  std::vector<MenuDecl> items;  // a popup's items
};

struct WindowDecl {
  int resourceId = 0;
  std::string title;
  int width = 0;  // dialog units
  int height = 0;
  std::vector<ControlDecl> controls;
  std::vector<MenuDecl> menuBar;     // popups of the menu bar
  std::vector<MenuDecl> systemMenu;  // items the window adds to its system menu
};

// Access to a running window's controls by identifier. Implemented by each
// front end. Reading or writing an identifier the window does not declare is a
// programming error.
class Dialog {
 public:
  virtual ~Dialog() = default;

  virtual std::string Text(int id) const = 0;  // caption of a button or label, text of an edit
  virtual void SetText(int id, const std::string& text) = 0;

  virtual bool IsChecked(int id) const = 0;  // radio button or check box
  virtual void SetChecked(int id, bool checked) = 0;
  // The checked radio button among the identifiers first..last, or 0 when none is.
  virtual int CheckedRadio(int first, int last) const = 0;
  // Checks `id` and clears every other radio button with an identifier in
  // first..last; `id` 0 clears them all.
  virtual void CheckRadio(int first, int last, int id) = 0;

  virtual void Show(int id, bool visible) = 0;
  virtual bool IsVisible(int id) const = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual bool IsEnabled(int id) const = 0;

  virtual void SetFocus(int id) = 0;  // the control loses/gains focus events follow
  virtual int Focus() const = 0;      // identifier of the focused control, 0 when none

  // List boxes and combo boxes.
  virtual void SetListItems(int id, const std::vector<std::string>& items) = 0;
  virtual std::vector<std::string> ListItems(int id) const = 0;
  virtual int Selection(int id) const = 0;  // -1 when nothing is selected
  virtual void Select(int id, int index) = 0;

  virtual void SetSpinRange(int id, int low, int high) = 0;

  // Edits and combo boxes: the user cannot type more than `maxChars`
  // characters (0: no limit); text set by the logic is not cut. Front ends
  // override this; the default ignores the limit.
  virtual void SetTextLimit(int id, int maxChars) { (void)id, (void)maxChars; }

  // A line below the declared controls that says what the window is working
  // on and how its last operation ended. The front end adds it the first time
  // the window sets one; the window grows by it and nothing declared moves.
  virtual void SetStatusLine(const std::string& text) = 0;
  virtual std::string StatusLine() const = 0;  // empty until set

  // Closes the window; Platform::RunModal returns `result`.
  virtual void End(int result) = 0;

  virtual Platform& platform() = 0;
};

// A window's logic. The front end calls these on the user-interface thread.
class Window {
 public:
  virtual ~Window() = default;

  virtual const WindowDecl& Declaration() const = 0;

  virtual void OnInit(Dialog& dialog) { (void)dialog; }

  // A push button, radio button or check box was clicked (radio groups and
  // check boxes have already changed state), Enter was pressed (the default
  // button's identifier, kIdOk when none is declared, even when hidden), or the
  // window was asked to close by Escape or its close box (kIdCancel). By
  // default kIdOk and kIdCancel end the window with that result.
  virtual void OnCommand(Dialog& dialog, int id) {
    if (id == kIdOk || id == kIdCancel) dialog.End(id);
  }

  virtual void OnFocusGained(Dialog& dialog, int id) { (void)dialog, (void)id; }
  virtual void OnFocusLost(Dialog& dialog, int id) { (void)dialog, (void)id; }

  // A menu bar or system menu item was chosen.
  virtual void OnMenu(Dialog& dialog, int id) { (void)dialog, (void)id; }

  // The user picked another entry of a list or combo box, or typed into the
  // edit field of a combo box.
  virtual void OnSelectionChanged(Dialog& dialog, int id) { (void)dialog, (void)id; }

  // The user is opening the drop-down list of combo box `id`. The list shows
  // what it holds when this returns, so the logic may fill it again first.
  virtual void OnDropDown(Dialog& dialog, int id) { (void)dialog, (void)id; }
};

}  // namespace norvane::ui
