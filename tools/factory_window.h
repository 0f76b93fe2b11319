#pragma once
// The "FACTORY CONFIGURATION" window (139), shown in service mode only: the
// unit's own adjustment runs, the D/A zero and span trim and the cold
// junction / PWM offset, the output transient time at burn-out, the serial
// number and the save as factory configuration. Every action is one exchange;
// the shell has started programming mode and read the record before it opens.

#include "model/run_state.h"
#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr int kFactoryResource = 139;

inline constexpr int kIdRunInternalZero = 1052;  // "12"
inline constexpr int kIdRunInputZero = 1053;     // "32"
inline constexpr int kIdRunInputSpan = 1069;     // "35"
inline constexpr int kIdDaZeroChoice = 1054;     // radio "ZERO ADJ"
inline constexpr int kIdDaSpanChoice = 1055;     // radio "SPAN ADJ"
inline constexpr int kIdDaZero = 1068;           // edit, "30"
inline constexpr int kIdDaSpan = 1056;           // edit, "31"
inline constexpr int kIdDaUp = 1057;
inline constexpr int kIdDaDown = 1058;
inline constexpr int kIdOffset = 1061;  // edit, "33"
inline constexpr int kIdOffsetUp = 1059;
inline constexpr int kIdOffsetDown = 1060;
inline constexpr int kIdBurnoutTime = 1062;  // edit, "06"
inline constexpr int kIdBurnoutTimeSpin = 1063;
inline constexpr int kIdBurnoutTimeConfig = 1064;
inline constexpr int kIdSerialNumber = 1065;  // edit, "41"
inline constexpr int kIdSerialConfig = 1066;
inline constexpr int kIdSaveFactory = 1067;  // "59"
inline constexpr int kIdFactoryExit = ui::kIdCancel;

inline constexpr const char* kTextUndefinedData = "Undefined data was received.";
inline constexpr const char* kTextSaveFactoryQuestion =
    "Save it in the memory as factory configuration. OK?";

const ui::WindowDecl& FactoryWindowDeclaration();

class FactoryWindow final : public ui::Window {
 public:
  FactoryWindow(DeviceLink& link, const RunState& run);

  const ui::WindowDecl& Declaration() const override { return FactoryWindowDeclaration(); }
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;
  void OnFocusLost(ui::Dialog& dialog, int id) override;

 private:
  void StepDaTrim(ui::Dialog& dialog, int step);
  void StepOffset(ui::Dialog& dialog, int step);
  // Enter: the trim edit being typed in is sent when it loses the focus.
  void OnEnter(ui::Dialog& dialog);
  void SendTypedTrim(ui::Dialog& dialog, int edit);
  void ConfigureBurnoutTime(ui::Dialog& dialog);
  void ConfigureSerialNumber(ui::Dialog& dialog);
  void SaveAsFactoryConfiguration(ui::Dialog& dialog);

  DeviceLink& link_;
  const RunState& run_;
  // Set by Enter in a trim edit, taken by that edit's loss of focus.
  bool sendOnLeaving_ = false;
};

}  // namespace norvane::tools
