// The declaration of the factory configuration window (dialog 139).

#include "tools/factory_window.h"
#include "ui/declare.h"

namespace norvane::tools {

using namespace norvane::ui;

const WindowDecl& FactoryWindowDeclaration() {
  static const WindowDecl decl = [] {
    WindowDecl d;
    d.resourceId = kFactoryResource;
    d.title = "FACTORY CONFIGURATION";
    d.width = 316;
    d.height = 234;
    d.controls = {
        // Left: the unit's own adjustments and the D/A trim.
        GroupBox("INTERNAL ZERO ADJUST", {7, 7, 146, 32}),
        Label("AUTO-ZERO ADJUST：", {15, 21, 84, 8}),
        PushButton(kIdRunInternalZero, "RUN", {105, 18, 40, 14}),

        GroupBox("SENSOR INPUT ADJUST", {7, 44, 146, 50}),
        Label("INPUT AUTO ZERO", {15, 58, 84, 8}),
        PushButton(kIdRunInputZero, "RUN", {105, 55, 40, 14}),
        Label("INPUT AUTO SPAN", {15, 76, 84, 8}),
        PushButton(kIdRunInputSpan, "RUN", {105, 73, 40, 14}),

        GroupBox("DA ADJUST@FACTORY", {7, 99, 146, 66}),
        RadioButton(kIdDaZeroChoice, "ZERO ADJ", {15, 113, 50, 10}, kGroup),
        RadioButton(kIdDaSpanChoice, "SPAN ADJ", {15, 129, 50, 10}),
        Edit(kIdDaZero, {70, 112, 40, 12}, kGroup),
        Edit(kIdDaSpan, {70, 128, 40, 12}),
        PushButton(kIdDaUp, "Up", {70, 145, 36, 14}),
        PushButton(kIdDaDown, "DOWN", {109, 145, 36, 14}),

        // Right: the offset, the burn-out time and the serial number.
        GroupBox("COLD JUNCTION / PWM OUTPUT", {161, 7, 148, 50}),
        Label("OFFSET ADJUST：", {169, 21, 66, 8}),
        Edit(kIdOffset, {241, 19, 60, 12}),
        PushButton(kIdOffsetUp, "Up", {223, 37, 36, 14}),
        PushButton(kIdOffsetDown, "DOWN", {263, 37, 38, 14}),

        GroupBox("TRANSIENT TIME@BURN-OUT", {161, 62, 148, 50}),
        Label("END OF OUTPUT TRANSIENT TIME", {169, 75, 136, 8}),
        Edit(kIdBurnoutTime, {169, 91, 30, 12}),
        Spin(kIdBurnoutTimeSpin, kIdBurnoutTime, {199, 91, 10, 12}),
        Label("SEC", {213, 93, 20, 8}),
        PushButton(kIdBurnoutTimeConfig, "CONFIG", {261, 90, 40, 14}),

        GroupBox("SERIAL NO. SETTING", {161, 117, 148, 32}),
        Label("SERIAL NO.", {169, 131, 46, 8}),
        Edit(kIdSerialNumber, {217, 129, 38, 12}),
        PushButton(kIdSerialConfig, "CONFIG", {261, 128, 40, 14}),

        // Across: the save as factory configuration, then EXIT.
        GroupBox("SAVE CONFIGURATION", {7, 170, 302, 36}),
        Label("FIXED CURRENT SETTING", {15, 182, 180, 8}),
        Label("AS FACTORY CONFIGURATION", {15, 192, 180, 8}),
        PushButton(kIdSaveFactory, "CONFIG", {261, 183, 40, 14}),

        PushButton(kIdFactoryExit, "EXIT", {253, 213, 56, 14}),
        // Enter is the window's own business (OnEnter), never a close.
        DefaultButton(kIdOk, "OK", {7, 213, 40, 14}, kHidden),
    };
    return d;
  }();
  return decl;
}

}  // namespace norvane::tools
