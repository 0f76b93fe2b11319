// The declaration of the coefficient debug window: the 64 edits with their
// SET buttons in seven columns, T/E conversion above, E/T conversion below,
// and the window's own buttons at the top right.

#include "coef/coefficient_debug_window.h"
#include "ui/declare.h"

namespace norvane {

using namespace norvane::ui;

namespace {

constexpr int kSetButtonRow7000 = 30;
constexpr int kSetButton7000 = 1130;

// A column of rows in table order, 14 units apart; a square-root flag gets a
// narrow edit.
struct Column {
  std::size_t firstRow;
  std::size_t lastRow;
  int editX;
  int buttonOffset;  // from the edit's left edge to its SET button's
  int firstY;
  int flagWidth;
};

constexpr Column kColumns[] = {
    {0, 6, 12, 59, 19, 0},      {7, 16, 116, 59, 19, 14},   {17, 26, 223, 60, 19, 14},
    {27, 33, 12, 60, 189, 0},   {34, 43, 115, 59, 187, 14}, {44, 53, 222, 60, 187, 15},
    {54, 63, 328, 59, 187, 15},
};

constexpr int kRowPitch = 14;
constexpr int kEditWidth = 57;
constexpr int kRowHeight = 14;
constexpr int kSetButtonWidth = 37;

}  // namespace

int CoefficientEditId(std::size_t row) {
  return 1000 + 2 * static_cast<int>(row);
}

int CoefficientSetButtonId(std::size_t row) {
  return row == kSetButtonRow7000 ? kSetButton7000 : CoefficientEditId(row) + 1;
}

std::optional<std::size_t> RowOfSetButton(int id) {
  for (std::size_t row = 0; row < kCoefficientCount; ++row) {
    if (CoefficientSetButtonId(row) == id) return row;
  }
  return std::nullopt;
}

WindowDecl BuildCoefficientDebugWindowDecl() {
  WindowDecl decl;
  decl.resourceId = kCoefficientDebugResource;
  decl.title = "DIALOG";
  decl.width = 439;
  decl.height = 347;
  const auto table = CoefficientTable();
  for (const Column& column : kColumns) {
    for (std::size_t row = column.firstRow; row <= column.lastRow; ++row) {
      const CoefficientRow& coefficient = table[row];
      const int y = column.firstY + kRowPitch * static_cast<int>(row - column.firstRow);
      const bool flag = coefficient.kind == CoefficientKind::Flag;
      decl.controls.push_back(Edit(
          CoefficientEditId(row),
          {column.editX, y, flag ? column.flagWidth : kEditWidth, kRowHeight}, kGroup | kHScroll));
      decl.controls.push_back(
          PushButton(CoefficientSetButtonId(row), coefficient.code,
                     {column.editX + column.buttonOffset, y, kSetButtonWidth, kRowHeight}, 0,
                     coefficient.description));
    }
  }
  decl.controls.push_back(DefaultButton(kIdOk, "OK", {382, 3, 50, 14}, kGroup));
  decl.controls.push_back(PushButton(kIdCancel, "CANCEL", {382, 24, 50, 14}));
  decl.controls.push_back(PushButton(kIdGetCoefficients, "GET COEF", {334, 55, 50, 14}));
  decl.controls.push_back(PushButton(kIdBatchSet, "BATCH SET", {334, 77, 50, 14}, 0,
                                     "Writes nothing: each coefficient goes with its own SET"));
  decl.controls.push_back(PushButton(kIdSaveCoefficients, "SAVE COEF", {334, 99, 50, 14}));
  decl.controls.push_back(PushButton(kIdLoadCoefficients, "LOAD COEF", {334, 122, 50, 14}));
  return decl;
}

}  // namespace norvane
