#include "coef/coefficient_debug_window.h"

#include <string>

#include "coef/coefficient_file_dialog.h"
#include "coef/coefficient_text_file.h"
#include "coef/debug_coefficient_file.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "ui/alert.h"
#include "ui/platform.h"

namespace norvane {

using ui::Alert;

CoefficientDebugWindow::CoefficientDebugWindow(DeviceLink& link)
    : link_(link), decl_(BuildCoefficientDebugWindowDecl()) {}

void CoefficientDebugWindow::OnCommand(ui::Dialog& dialog, int id) {
  if (const std::optional<std::size_t> row = RowOfSetButton(id)) {
    return SetCoefficient(dialog, *row);
  }
  switch (id) {
    case kIdGetCoefficients:
      return GetCoefficients(dialog);
    case kIdSaveCoefficients:
      return SaveCoefficients(dialog);
    case kIdLoadCoefficients:
      return LoadCoefficients(dialog);
    case kIdBatchSet:
      return;  // writes nothing; every coefficient has its own SET
    default:
      ui::Window::OnCommand(dialog, id);
  }
}

void CoefficientDebugWindow::GetCoefficients(ui::Dialog& dialog) {
  if (RequestCoefficientInfo(link_) != kResultOk) return Alert(dialog, kTextTestFailed);
  ParseCoefficientAnswer(link_.LastAnswer, values_);
  ShowValues(dialog, values_);
}

// A number goes as its value text (no number is 0), a flag as typed. A
// refusal has shown the exchange's message; the edit keeps its text.
void CoefficientDebugWindow::SetCoefficient(ui::Dialog& dialog, std::size_t row) {
  const CoefficientRow& coefficient = CoefficientTable()[row];
  const std::string text = dialog.Text(CoefficientEditId(row));
  if (coefficient.kind == CoefficientKind::Flag) {
    SendCoefficientFlag(link_, FlagPrefix(coefficient), text);
  } else {
    SendCoefficient(link_, coefficient.code, std::string_view(text));
  }
}

void CoefficientDebugWindow::SaveCoefficients(ui::Dialog& dialog) {
  const std::optional<std::string> path = dialog.platform().ChooseFile(CoefficientFileDialog(true));
  if (!path) return;
  CoefficientValueList texts;
  for (std::size_t row = 0; row < texts.size(); ++row)
    texts[row] = dialog.Text(CoefficientEditId(row));
  if (!WriteDebugCoefficientFile(*path, texts)) Alert(dialog, kTextFileSaveFailed);
}

void CoefficientDebugWindow::LoadCoefficients(ui::Dialog& dialog) {
  const std::optional<std::string> path =
      dialog.platform().ChooseFile(CoefficientFileDialog(false));
  if (!path) return;
  ShowValues(dialog, ReadDebugCoefficientFile(*path));
}

void CoefficientDebugWindow::ShowValues(ui::Dialog& dialog, const CoefficientValueList& texts) {
  for (std::size_t row = 0; row < texts.size(); ++row) {
    dialog.SetText(CoefficientEditId(row), texts[row]);
  }
}

}  // namespace norvane
