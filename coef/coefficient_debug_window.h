#pragma once
// The coefficient debug window (COEF SET of the command debug window): one
// edit per coefficient of the conversion coefficient set, each with a SET
// button that writes it; GET COEF reads all 64 ("63"), SAVE COEF and LOAD
// COEF keep the edits in a debug coefficient file. It uses the port and the
// programming mode of the window that opened it.

#include <cstddef>
#include <optional>

#include "link/coefficient_table.h"
#include "ui/window.h"

namespace norvane {

class DeviceLink;

inline constexpr int kCoefficientDebugResource = 130;
inline constexpr int kIdGetCoefficients = 1128;
inline constexpr int kIdBatchSet = 1129;
inline constexpr int kIdSaveCoefficients = 1131;
inline constexpr int kIdLoadCoefficients = 1132;

// The edit of coefficient row i (table order): 1000 + 2i.
int CoefficientEditId(std::size_t row);
// Its SET button: 1001 + 2i, but 1130 for row 30 ("7000").
int CoefficientSetButtonId(std::size_t row);
// The row whose SET button is `id`.
std::optional<std::size_t> RowOfSetButton(int id);

ui::WindowDecl BuildCoefficientDebugWindowDecl();

class CoefficientDebugWindow final : public ui::Window {
 public:
  explicit CoefficientDebugWindow(DeviceLink& link);

  // ui::Window
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnCommand(ui::Dialog& dialog, int id) override;

 private:
  void GetCoefficients(ui::Dialog& dialog);
  void SetCoefficient(ui::Dialog& dialog, std::size_t row);
  void SaveCoefficients(ui::Dialog& dialog);
  void LoadCoefficients(ui::Dialog& dialog);
  void ShowValues(ui::Dialog& dialog, const CoefficientValueList& texts);

  DeviceLink& link_;
  ui::WindowDecl decl_;
  CoefficientValueList values_;
};

}  // namespace norvane
