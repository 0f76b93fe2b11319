#pragma once
// The file dialog of every window that reads or writes a coefficient file
// (.coef): the DOWNLOAD buttons and the coefficient debug window.

#include "ui/platform.h"

namespace norvane {

// Default extension "coef", initial name "*.coef", the filter
// "COEFFICIENT FILE?(*.coef)|*.coef||", the read-only box hidden and only
// existing files accepted; `save` for the save dialog with the same settings.
ui::FileDialogOptions CoefficientFileDialog(bool save);

}  // namespace norvane
