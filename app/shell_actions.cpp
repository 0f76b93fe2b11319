#include "app/shell_actions.h"

#include "app/action_port.h"
#include "app/previous.h"
#include "link/commands.h"
#include "link/message_table.h"
#include "link/result_codes.h"

namespace norvane::app {

namespace {

// The reopening rule of the opening exchanges ends with the action: windows
// opened later must not reopen the port on a failed command.
class OpeningExchanges {
 public:
  explicit OpeningExchanges(DeviceLink& link) : link_(link) {}
  ~OpeningExchanges() { link_.CurrentModelNumber = 0; }
  OpeningExchanges(const OpeningExchanges&) = delete;
  OpeningExchanges& operator=(const OpeningExchanges&) = delete;

 private:
  DeviceLink& link_;
};

// Runs the window registered under `key`, if there is one.
void RunRegisteredWindow(ActionContext& context, const std::string& key) {
  const WindowEntry* entry = context.windows.Find(key);
  if (entry == nullptr) return;
  WindowContext windowContext{context.link, context.state};
  std::unique_ptr<ui::Window> window = entry->make(windowContext);
  context.platform.RunModal(*window);
}

// "91"; a refusal shows "IRREGULAR RESPONSE RECEIVED" after the exchange's own
// message, with what came back on the line beside it.
bool EnterProgramming(ActionContext& context) {
  if (StartProgramming(context.link) == kResultOk) return true;
  context.platform.ShowMessageWithReason(MessageText(kMsgIrregularResponse),
                                         context.link.LastFailureReason(), ui::MessageButtons::Ok,
                                         ui::MessageIcon::Warning);
  return false;
}

PreviousButton PreviousFollowsFlags(const RunState& state) {
  return state.SettingsWritten || state.UserCoefficientsWritten ? PreviousButton::kEnable
                                                                : PreviousButton::kDisable;
}

}  // namespace

PreviousButton RunStart(ActionContext& context, const std::string& portName) {
  DeviceLink& link = context.link;
  RunState& state = context.state;
  OpeningExchanges opening(link);
  link.CurrentModelNumber = kReopeningModelNumber;
  link.PortName = portName;

  ActionPort port(context.link, portName);
  if (!port.IsOpen()) return PreviousButton::kUnchanged;
  if (!EnterProgramming(context)) return PreviousButton::kUnchanged;
  if (RequestSettings(link) != kResultOk) return PreviousButton::kUnchanged;

  link.CurrentModelNumber = 0;
  ParseSettings(link.LastAnswer, state.StoredSettings);
  state.SettingsWritten = false;
  state.UserCoefficientsWritten = false;
  state.LastCoefficientFile.clear();

  RunRegisteredWindow(context, state.StoredSettings.FamilyCode());
  // PREVIOUS follows the flags even when "99" fails: the flags were cleared
  // above and the window may have written since.
  EndProgramming(link);
  return PreviousFollowsFlags(state);
}

void RunDebug(ActionContext& context, const std::string& portName) {
  ActionPort port(context.link, portName);
  if (!port.IsOpen()) return;
  RunRegisteredWindow(context, kDebugWindow);
}

void RunFactory(ActionContext& context, const std::string& portName) {
  ActionPort port(context.link, portName);
  if (!port.IsOpen()) return;
  if (!EnterProgramming(context)) return;
  if (RequestSettings(context.link) != kResultOk) return;
  ParseSettings(context.link.LastAnswer, context.state.StoredSettings);
  RunRegisteredWindow(context, kFactoryWindow);
  EndProgramming(context.link);
}

PreviousButton RunTransfer(ActionContext& context, const std::string& portName) {
  OpeningExchanges opening(context.link);
  context.link.PortName = portName;
  {
    ActionPort port(context.link, portName);
    if (!port.IsOpen()) return PreviousButton::kUnchanged;
    RunRegisteredWindow(context, kTransferWindow);
  }
  return context.state.SettingsWritten ? PreviousButton::kEnable : PreviousButton::kUnchanged;
}

void RunPrevious(ActionContext& context, const std::string& portName) {
  context.link.PortName = portName;
  ActionPort port(context.link, portName);
  if (!port.IsOpen()) return;
  ui::OperationProgress progress(context.platform, kPreviousOperation,
                                 PreviousSteps(context.state));
  const model::OperationOutcome outcome =
      RepeatPreviousConfiguration(context.link, context.state, progress);
  progress.End();
  if (const std::optional<std::string> text = model::OutcomeText(outcome, progress.Steps())) {
    context.platform.ShowMessageWithReason(*text, outcome.reason, ui::MessageButtons::Ok,
                                           ui::MessageIcon::Warning);
  }
}

}  // namespace norvane::app
