#pragma once
// The scale selection window (REF of the configuration windows): lists the
// presets that the scale presets file holds for the conditioner's family and
// the window's sensor or input range; OK takes the selected one's value.

#include <string>

#include "coef/scale_presets.h"
#include "ui/window.h"

namespace norvane {

inline constexpr int kScaleSelectionResource = 136;
inline constexpr int kIdScalePresetList = 1136;

// What the opener hands over.
struct ScaleSelectionRequest {
  std::string settingsFile;  // the scale presets file, read at opening and at OK
  std::string family;        // family code of the connected conditioner
  int sensorCode = 0;        // families "21" and "22": 0..15
  int rangeNumber = 0;       // families "23", "24", "50": input range code + 1; 0 for none
};

// What the window leaves for its opener: the value is meant only when a
// preset was selected with OK.
struct ScaleSelection {
  bool selected = false;
  std::string value;
};

class ScaleSelectionWindow final : public ui::Window {
 public:
  explicit ScaleSelectionWindow(ScaleSelectionRequest request);

  const ScaleSelection& Result() const { return result_; }

  // ui::Window
  const ui::WindowDecl& Declaration() const override;
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;

 private:
  void TakeSelection(ui::Dialog& dialog);

  ScaleSelectionRequest request_;
  ScalePresetSection section_;
  ScaleSelection result_;
};

}  // namespace norvane
