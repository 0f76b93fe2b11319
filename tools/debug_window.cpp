#include "tools/debug_window.h"

#include <cstddef>

#include "coef/coefficient_debug_window.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "link/text_number.h"
#include "model/config_window_texts.h"
#include "tools/event_log_report.h"
#include "ui/alert.h"

namespace norvane::tools {

namespace {

using ui::Alert;

// A command whose value is the code of the group's checked button.
struct RadioCommand {
  int button;
  DebugRadioGroup (*group)();
  int (*send)(DeviceLink&, int code);
};

// A command whose value is an edit's text read as a whole number (no number
// is 0).
struct EditCommand {
  int button;
  int edit;
  int (*send)(DeviceLink&, int value);
};

// What the reply display shows after a command without a value succeeded.
enum class Shown { kNothing, kAnswer, kSettings, kEventLog };

struct PlainCommand {
  int button;
  int (*send)(DeviceLink&);
  Shown shown;
};

// "13:O RANGE" sends "13" with the output range code of the checked button
// ("1" for "1 - 5V"), as the configuration windows do.
constexpr RadioCommand kRadioCommands[] = {
    {kIdSendSensorType, DebugSensorGroup, SendSensorType},
    {kIdSendAdcRange, DebugAdcGroup, SendAdcRange},
    {kIdSendBurnout, DebugBurnoutGroup, SendBurnout},
    {kIdSendPauseOutput, DebugPauseGroup, SendPauseOutput},
    {kIdSendOutputRange, DebugOutputGroup, SendOutputRange},
};

constexpr EditCommand kEditCommands[] = {
    {kIdSendTemp0, kIdDebugZeroPoint, SendTemp0},
    {kIdSendTemp100, kIdDebugSpanPoint, SendTemp100},
    {kIdSendBurnoutTime, kIdDebugBurnoutTime, SendBurnoutTime},
    {kIdSendPauseTime, kIdDebugPauseTime, SendPauseTime},
    {kIdSendUserZero, kIdDebugUserZero, SendUserZero},
    {kIdSendUserSpan, kIdDebugUserSpan, SendUserSpan},
};

constexpr PlainCommand kPlainCommands[] = {
    {kIdStartProgramming, StartProgramming, Shown::kNothing},
    {kIdEndProgramming, EndProgramming, Shown::kNothing},
    {kIdRequestModel, RequestModel, Shown::kAnswer},
    {kIdRequestSettings, RequestSettings, Shown::kSettings},
    {kIdRequestModelInfo, RequestModelInfo, Shown::kEventLog},
    {kIdRequestCoefficientInfo, RequestCoefficientInfo, Shown::kAnswer},
};

template <typename Command, std::size_t N>
const Command* Find(const Command (&commands)[N], int button) {
  for (const Command& command : commands) {
    if (command.button == button) return &command;
  }
  return nullptr;
}

// A failed exchange has shown its message; the window adds its one step text.
bool Sent(ui::Dialog& dialog, int result) {
  if (result == kResultOk) return true;
  Alert(dialog, kTextTestFailed);
  return false;
}

}  // namespace

DebugWindow::DebugWindow(RunState& run, DeviceLink& link)
    : run_(run), link_(link), decl_(BuildDebugWindowDecl()) {}

void DebugWindow::OnCommand(ui::Dialog& dialog, int id) {
  if (const RadioCommand* command = Find(kRadioCommands, id)) {
    const DebugRadioGroup group = command->group();
    const int checked = dialog.CheckedRadio(group.firstId, group.LastId());
    if (checked == 0) return Alert(dialog, model::kTextNoSelect);
    Sent(dialog, command->send(link_, group.buttons[checked - group.firstId].code));
    return;
  }
  if (const EditCommand* command = Find(kEditCommands, id)) {
    Sent(dialog, command->send(link_, TextToInt(dialog.Text(command->edit))));
    return;
  }
  if (const PlainCommand* command = Find(kPlainCommands, id)) {
    if (!Sent(dialog, command->send(link_))) return;
    switch (command->shown) {
      case Shown::kNothing:
        return;
      case Shown::kSettings:
        ParseSettings(link_.LastAnswer, run_.StoredSettings);
        [[fallthrough]];
      case Shown::kAnswer:
        return dialog.SetText(kIdDebugReply, link_.LastAnswer);
      case Shown::kEventLog:
        return dialog.SetText(kIdDebugReply, FormatEventLog(link_.LastAnswer));
    }
    return;
  }
  if (id == kIdCoefficientSet) return OpenCoefficientDebugWindow(dialog);
  ui::Window::OnCommand(dialog, id);  // OK and CANCEL close; the spare buttons do nothing
}

void DebugWindow::OpenCoefficientDebugWindow(ui::Dialog& dialog) {
  CoefficientDebugWindow window(link_);
  dialog.platform().RunModal(window);
}

}  // namespace norvane::tools
