#include "coef/coefficient_file_dialog.h"

namespace norvane {

ui::FileDialogOptions CoefficientFileDialog(bool save) {
  ui::FileDialogOptions options;
  options.save = save;
  options.filter = "COEFFICIENT FILE?(*.coef)|*.coef||";
  options.defaultExtension = "coef";
  options.initialName = "*.coef";
  options.hideReadOnly = true;
  options.mustExist = true;
  return options;
}

}  // namespace norvane
