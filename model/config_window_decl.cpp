#include "model/config_window_decl.h"

#include <algorithm>
#include <string_view>

#include "model/config_window_ids.h"
#include "ui/declare.h"

namespace norvane::model {

using ui::kGroup;
using ui::kHidden;
using ui::Rect;

const std::vector<CodeButton>& BurnoutButtons() {
  static const std::vector<CodeButton> buttons = {
      {kIdBurnoutOff, "OFF", '0'},          {kIdBurnoutOffUp, "OFF-UP", '1'},
      {kIdBurnoutOffDown, "OFF-DOWN", '2'}, {kIdBurnoutUp, "UP", '3'},
      {kIdBurnoutDown, "DOWN", '4'},
  };
  return buttons;
}

const std::vector<CodeButton>& PauseButtons() {
  static const std::vector<CodeButton> buttons = {
      {kIdPauseHold, "HOLD", '0'}, {kIdPauseUp, "UP", '1'}, {kIdPauseDown, "DOWN", '2'}};
  return buttons;
}

const std::vector<CodeButton>& OutputRangeButtons() {
  static const std::vector<CodeButton> buttons = {{kIdOutput1To5V, "1 - 5V", '1'},
                                                  {kIdOutput0To5V, "0 - 5V", '2'},
                                                  {kIdOutput0To10V, "0 - 10V", '3'}};
  return buttons;
}

namespace {

// Layout in dialog units. A horizontal unit is a quarter of the dialog font's
// average character, a vertical unit an eighth of its height.
constexpr int kMargin = 7;
constexpr int kGroupInset = 8;   // left and right inside a group box
constexpr int kGroupTitle = 11;  // from a group box's top to its first row
constexpr int kGroupBottom = 4;  // below a group box's last row
constexpr int kRadioPitch = 12;  // rows of radio buttons
constexpr int kRadioHeight = 10;
constexpr int kEditHeight = 12;
constexpr int kButtonHeight = 14;
constexpr int kBandGap = 4;    // the least room between two bands
constexpr int kColumnGap = 6;  // between two columns of radio buttons
constexpr int kMaxColumnSpread = 30;

// Room a caption needs, estimated from the kinds of its characters.
int TextUnits(std::string_view text) {
  int units = 0;
  for (const char c : text) {
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w') {
      units += 6;
    } else if (c >= 'A' && c <= 'Z') {
      units += 5;
    } else if (c == ' ' || c == '.' || c == '(' || c == ')' || c == '/' || c == '-') {
      units += 3;
    } else {
      units += 4;
    }
  }
  return units;
}

int RadioUnits(std::string_view caption) {
  return 14 + TextUnits(caption);
}

// Radio buttons laid out in rows inside a group box of the given inner
// width; columns line up across rows and share the spare width.
struct RadioGrid {
  std::vector<std::vector<CodeButton>> rows;
  std::vector<int> columnWidths;

  int Height() const {
    return kGroupTitle + static_cast<int>(rows.size()) * kRadioPitch + kGroupBottom - 2;
  }

  void Emit(std::vector<ui::ControlDecl>& out, int left, int top, unsigned flags) const {
    bool first = true;
    for (size_t r = 0; r < rows.size(); ++r) {
      int x = left;
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const CodeButton& b = rows[r][c];
        const unsigned groupFlag = first ? kGroup : 0u;
        out.push_back(ui::RadioButton(b.id, b.caption,
                                      {x, top + kGroupTitle + static_cast<int>(r) * kRadioPitch,
                                       columnWidths[c], kRadioHeight},
                                      flags | groupFlag));
        first = false;
        x += columnWidths[c] + kColumnGap;
      }
    }
  }
};

std::vector<int> ColumnWidths(const std::vector<std::vector<CodeButton>>& rows) {
  std::vector<int> widths;
  for (const auto& row : rows) {
    if (row.size() > widths.size()) widths.resize(row.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], RadioUnits(row[c].caption));
    }
  }
  return widths;
}

int TotalWidth(const std::vector<int>& widths) {
  int total = 0;
  for (const int w : widths) total += w;
  return total + kColumnGap * (static_cast<int>(widths.size()) - 1);
}

// Spreads the spare width over the columns, a little each, so that a short
// group does not stretch across the window.
void Spread(std::vector<int>& widths, int innerWidth) {
  const int spare = innerWidth - TotalWidth(widths);
  if (spare <= 0 || widths.empty()) return;
  const int each = std::min(kMaxColumnSpread, spare / static_cast<int>(widths.size()));
  for (int& w : widths) w += each;
}

// As many columns as fit, then rows of even length.
RadioGrid GridOf(const std::vector<CodeButton>& buttons, int innerWidth) {
  const int n = static_cast<int>(buttons.size());
  RadioGrid grid;
  for (int columns = n; columns >= 1; --columns) {
    const int rowCount = (n + columns - 1) / columns;
    const int perRow = (n + rowCount - 1) / rowCount;
    grid.rows.clear();
    for (int i = 0; i < n; i += perRow) {
      grid.rows.emplace_back(buttons.begin() + i, buttons.begin() + std::min(n, i + perRow));
    }
    grid.columnWidths = ColumnWidths(grid.rows);
    if (TotalWidth(grid.columnWidths) <= innerWidth) break;
  }
  Spread(grid.columnWidths, innerWidth);
  return grid;
}

// Voltage ranges on one row, current ranges on the next.
RadioGrid GridByUnit(const std::vector<CodeButton>& buttons, int innerWidth) {
  RadioGrid grid;
  const char* unit = nullptr;
  for (const CodeButton& b : buttons) {
    const char* u = UnitForInputRange(b.code);
    if (grid.rows.empty() || std::string_view(u) != unit) grid.rows.emplace_back();
    grid.rows.back().push_back(b);
    unit = u;
  }
  grid.columnWidths = ColumnWidths(grid.rows);
  Spread(grid.columnWidths, innerWidth);
  return grid;
}

// The window's fixed parts, left to right.
constexpr int kFullWidthLeft = kMargin;
constexpr int kSplit = 157;  // right edge of the left column of groups

void AddScaleGroup(std::vector<ui::ControlDecl>& out, const ModelLine& line, int top) {
  const int left = kFullWidthLeft;
  const int width = kSplit - left;
  out.push_back(ui::GroupBox("SCALE", {left, top, width, 50}));
  const int labelX = left + kGroupInset;
  const int editX = labelX + 22;
  const int unitX = editX + 54;
  const int rows[2] = {top + 13, top + 31};
  const int edits[2] = {kIdZeroPoint, kIdSpanPoint};
  const int units[2] = {kIdZeroUnit, kIdSpanUnit};
  const char* labels[2] = {"0%", "100%"};
  for (int i = 0; i < 2; ++i) {
    out.push_back(ui::Label(labels[i], {labelX, rows[i] + 2, 20, 8}));
    out.push_back(ui::Edit(edits[i], {editX, rows[i], 50, kEditHeight}, kGroup));
    const Rect unitRect{unitX, rows[i] + 2, 16, 8};
    if (line.unitsFollowInputRange) {
      out.push_back(ui::Label(units[i], line.fixedUnit, unitRect));
    } else {
      out.push_back(ui::Label(line.fixedUnit, unitRect));
    }
  }
  out.push_back(ui::PushButton(kIdRef, "REF",
                               {kSplit - kGroupInset - 32, top + 21, 32, kButtonHeight}, kGroup));
}

void AddOutputGroup(std::vector<ui::ControlDecl>& out, int top, int width) {
  const int left = kSplit + 6;
  out.push_back(ui::GroupBox("OUTPUT RANGE", {left, top, width - left - kMargin, 50}));
  bool first = true;
  int y = top + kGroupTitle + 1;
  for (const CodeButton& b : OutputRangeButtons()) {
    out.push_back(ui::RadioButton(b.id, b.caption, {left + kGroupInset + 4, y, 60, kRadioHeight},
                                  first ? kGroup : 0u));
    first = false;
    y += kRadioPitch;
  }
  // Takes the buttons' place when the unit has a fixed output.
  // The longer of its two texts is declared, so the caption check covers both.
  out.push_back(ui::Label(kIdFixedOutput, "Output Voltage(Fixed)",
                          {left + kGroupInset + 4, top + 24, 120, 8}, kHidden));
}

// BURN-OUT (where present) and PAUSE share one band; the two are packed
// tighter than the other groups to fit side by side.
void AddBurnoutAndPause(std::vector<ui::ControlDecl>& out, const ModelLine& line, int top,
                        int width) {
  constexpr int kHeight = 26;
  constexpr int kInset = 6;
  const int y = top + kGroupTitle + 1;
  int left = kFullWidthLeft;
  if (line.hasBurnout) {
    constexpr int kBurnoutWidth = 104;
    out.push_back(ui::GroupBox("BURN-OUT", {left, top, kBurnoutWidth, kHeight}));
    const int x = left + kInset;
    out.push_back(ui::RadioButton(kIdBurnoutOff, "OFF", {x, y, 28, kRadioHeight}, kGroup));
    // Codes 1 and 2 have buttons so that a record holding them is carried
    // through; no one ever sees them.
    out.push_back(ui::RadioButton(kIdBurnoutOffUp, "OFF-UP", {x, y, 44, kRadioHeight}, kHidden));
    out.push_back(
        ui::RadioButton(kIdBurnoutOffDown, "OFF-DOWN", {x + 44, y, 48, kRadioHeight}, kHidden));
    out.push_back(ui::RadioButton(kIdBurnoutUp, "UP", {x + 30, y, 24, kRadioHeight}));
    out.push_back(ui::RadioButton(kIdBurnoutDown, "DOWN", {x + 56, y, 36, kRadioHeight}));
    left += kBurnoutWidth + 4;
  }
  const int right = width - kMargin;
  out.push_back(ui::GroupBox("PAUSE", {left, top, right - left, kHeight}));
  int x = left + kInset;
  out.push_back(ui::RadioButton(kIdPauseHold, "HOLD", {x, y, 33, kRadioHeight}, kGroup));
  out.push_back(ui::RadioButton(kIdPauseUp, "UP", {x + 36, y, 24, kRadioHeight}));
  out.push_back(ui::RadioButton(kIdPauseDown, "DOWN", {x + 63, y, 36, kRadioHeight}));
  // TIME, its edit with the spin and SEC at the group's right end.
  x = right - kInset - 72;
  out.push_back(ui::Label("TIME", {x, y + 1, 20, 8}));
  out.push_back(ui::Edit(kIdPauseTime, {x + 21, y - 1, 22, kEditHeight}, kGroup));
  out.push_back(ui::Spin(kIdPauseTimeSpin, kIdPauseTime, {x + 43, y - 1, 10, kEditHeight}));
  out.push_back(ui::Label("SEC", {x + 56, y + 1, 16, 8}));
}

// The trim group on the left, the action buttons in a column pair on the
// right; `top` is the top of the horizontal rule above them.
constexpr int kBottomHeight = 56;

void AddTrimAndButtons(std::vector<ui::ControlDecl>& out, const ModelLine& line, int top,
                       int width) {
  out.push_back(ui::HorizontalRule({kMargin, top, width - 2 * kMargin, 2}));
  const int groupTop = top + 6;
  const int left = kFullWidthLeft;
  out.push_back(ui::GroupBox("USER ZERO/SPAN ADJUSTMENT", {left, groupTop, kSplit - left, 48}));
  const int rows[2] = {groupTop + 13, groupTop + 30};
  const char* labels[2] = {"ZERO", "SPAN"};
  const int edits[2] = {kIdUserZero, kIdUserSpan};
  const int ups[2] = {kIdZeroUp, kIdSpanUp};
  const int downs[2] = {kIdZeroDown, kIdSpanDown};
  for (int i = 0; i < 2; ++i) {
    const int x = left + kGroupInset;
    out.push_back(ui::Label(labels[i], {x, rows[i] + 2, 24, 8}));
    out.push_back(ui::Edit(edits[i], {x + 28, rows[i], 50, kEditHeight}, kGroup));
    out.push_back(ui::PushButton(ups[i], "+", {x + 84, rows[i] - 1, 20, kButtonHeight}));
    out.push_back(ui::PushButton(downs[i], "-", {x + 108, rows[i] - 1, 20, kButtonHeight}));
  }

  // Column pair: CONFIG, UPLOAD, LOG INFO | DOWNLOAD, EXIT.
  constexpr int kButtonWidth = 60;
  const int rightColumn = width - kMargin - kButtonWidth;
  const int leftColumn = rightColumn - 8 - kButtonWidth;
  const int y0 = groupTop + 3;
  constexpr int kPitch = 16;
  out.push_back(ui::PushButton(line.configButtonId, "CONFIG",
                               {leftColumn, y0, kButtonWidth, kButtonHeight}, kGroup));
  out.push_back(
      ui::PushButton(kIdUpload, "UPLOAD", {leftColumn, y0 + kPitch, kButtonWidth, kButtonHeight}));
  out.push_back(ui::PushButton(kIdLogInfo, "LOG INFO",
                               {leftColumn, y0 + 2 * kPitch, kButtonWidth, kButtonHeight}));
  out.push_back(ui::PushButton(kIdDownload, "DOWNLOAD",
                               {rightColumn, y0, kButtonWidth, kButtonHeight},
                               line.downloadVisible ? 0u : kHidden));
  out.push_back(
      ui::PushButton(kIdExit, "EXIT", {rightColumn, y0 + 2 * kPitch, kButtonWidth, kButtonHeight}));
  // Enter lands here; the window sends the trim being edited and stays open.
  out.push_back(ui::DefaultButton(
      kIdEnterCatcher, "OK", {rightColumn, y0 + kPitch, kButtonWidth, kButtonHeight}, kHidden));
}

}  // namespace

ui::WindowDecl BuildConfigWindowDecl(const ModelLine& line) {
  ui::WindowDecl decl;
  decl.resourceId = line.resourceId;
  decl.title = line.title;
  decl.width = line.width;
  decl.height = line.height;

  const int groupWidth = line.width - 2 * kMargin;
  const int innerWidth = groupWidth - 2 * kGroupInset;
  const RadioGrid sensors = GridOf(line.sensors, innerWidth);
  const RadioGrid ranges = line.unitsFollowInputRange ? GridByUnit(line.inputRanges, innerWidth)
                                                      : GridOf(line.inputRanges, innerWidth);
  constexpr int kScaleHeight = 50;
  constexpr int kPauseHeight = 26;

  // Bands from the top; the room the window has beyond their needs is shared
  // out between the gaps so that the groups sit evenly.
  const int bands = sensors.Height() + ranges.Height() + kScaleHeight + kPauseHeight;
  const int gaps = 4;
  const int spare = line.height - 2 * kMargin + 2 - bands - kBottomHeight - gaps * kBandGap;
  const int gap = kBandGap + std::max(0, spare) / gaps;

  std::vector<ui::ControlDecl>& out = decl.controls;
  int y = kMargin - 2;
  out.push_back(ui::GroupBox(line.sensorGroupCaption, {kMargin, y, groupWidth, sensors.Height()}));
  sensors.Emit(out, kMargin + kGroupInset, y, 0);
  y += sensors.Height() + gap;

  out.push_back(ui::GroupBox("INPUT RANGE", {kMargin, y, groupWidth, ranges.Height()}));
  ranges.Emit(out, kMargin + kGroupInset, y, line.inputRangeChosenBySensor ? ui::kDisabled : 0u);
  y += ranges.Height() + gap;

  AddScaleGroup(out, line, y);
  AddOutputGroup(out, y, line.width);
  y += kScaleHeight + gap;

  AddBurnoutAndPause(out, line, y, line.width);
  y += kPauseHeight + gap;

  AddTrimAndButtons(out, line, y, line.width);

  decl.menuBar = {
      {0, "FILE", {{kMenuOpen, "OPEN", {}}, {kMenuSave, "SAVE", {}}}},
      {0, "TOOL", {{kMenuReturnToDefault, "RETURN TO DEFAULT", {}}}},
  };
  return decl;
}

}  // namespace norvane::model
