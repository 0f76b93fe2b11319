#include "model/config_scale.h"

#include "link/text_number.h"
#include "model/code_buttons.h"
#include "model/config_window.h"
#include "model/config_window_ids.h"
#include "ui/platform.h"

namespace norvane::model {

ScaleSelectionRequest ScaleSelectionRequestOf(ConfigWindow& window, const ui::Dialog& dialog) {
  const ModelLine& line = window.Line();
  const std::optional<char> sensor = CheckedCode(dialog, line.sensors);
  const std::optional<char> range = CheckedCode(dialog, line.inputRanges);
  ScaleSelectionRequest request;
  request.settingsFile = window.Run().SettingsFilePath;
  request.family = window.Run().StoredSettings.FamilyCode();
  request.sensorCode = sensor ? CodeValue(*sensor) : 0;
  request.rangeNumber = range ? CodeValue(*range) + 1 : 0;
  return request;
}

void ChooseScalePreset(ConfigWindow& window, ui::Dialog& dialog) {
  ScaleSelectionWindow selection(ScaleSelectionRequestOf(window, dialog));
  dialog.platform().RunModal(selection);
  if (!selection.Result().selected) return;
  // Written as they come, like the points of an opened file: the limits of
  // the selection apply when the user leaves an edit or changes the sensor
  // or range.
  const ScalePoints points = ScalePointsOfPreset(selection.Result().value);
  dialog.SetText(kIdZeroPoint, FormatInt("%d", points.zero));
  dialog.SetText(kIdSpanPoint, FormatInt("%d", points.span));
}

}  // namespace norvane::model
