// The factory configuration window: one exchange per action.

#include "tools/factory_window.h"

#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "link/text_number.h"
#include "ui/data_exchange.h"
#include "ui/platform.h"

namespace norvane::tools {
namespace {

constexpr int kDaLow = 0;
constexpr int kDaHigh = 65535;
constexpr int kOffsetLow = -32768;
constexpr int kOffsetHigh = 32767;
constexpr int kBurnoutTimeLow = 0;
constexpr int kBurnoutTimeHigh = 60;
constexpr int kSerialLength = 6;

// A trim edit and how a typed value goes out: sign and four digits ("%+05d").
struct TypedTrim {
  int edit;
  int low;
  int high;
  int (*send)(DeviceLink&, int);
};

constexpr TypedTrim kTypedTrims[] = {
    {kIdDaZero, kDaLow, kDaHigh, SendDaZeroValue},
    {kIdDaSpan, kDaLow, kDaHigh, SendDaSpanValue},
    {kIdOffset, kOffsetLow, kOffsetHigh, SendOffsetValue},
};

const TypedTrim* FindTypedTrim(int edit) {
  for (const TypedTrim& trim : kTypedTrims) {
    if (trim.edit == edit) return &trim;
  }
  return nullptr;
}

// Keeps `value` within low..high; a value beyond them is replaced by the
// bound, which the edit then shows.
int ClampShown(ui::Dialog& dialog, int edit, long long value, int low, int high) {
  if (value < low || value > high) {
    value = value < low ? low : high;
    dialog.SetText(edit, FormatInt("%d", static_cast<int>(value)));
  }
  return static_cast<int>(value);
}

// The window's data exchange: the burn-out time is a whole number 0..60
// (the platform's prompt otherwise). The serial number's six characters are
// kept by the edit's own limit.
void RefreshDataExchange(ui::Dialog& dialog) {
  ui::ExchangeInteger(dialog, kIdBurnoutTime, kBurnoutTimeLow, kBurnoutTimeHigh);
}

void ZeroWhenEmpty(ui::Dialog& dialog, int edit) {
  if (dialog.Text(edit).empty()) dialog.SetText(edit, "0");
}

// Six characters: "1".."9", "X", "Y", "Z" or "?", then five digits.
bool IsSerialNumber(const std::string& text) {
  if (text.size() != kSerialLength) return false;
  const char first = text[0];
  const bool firstOk = (first >= '1' && first <= '9') || first == 'X' || first == 'Y' ||
                       first == 'Z' || first == '?';
  if (!firstOk) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

FactoryWindow::FactoryWindow(DeviceLink& link, const RunState& run) : link_(link), run_(run) {}

void FactoryWindow::OnInit(ui::Dialog& dialog) {
  const SettingsRecord& record = run_.StoredSettings;
  dialog.SetText(kIdBurnoutTime, FormatInt("%d", TextToInt(record.burnoutTime)));
  dialog.SetText(kIdDaZero, record.daZero);
  dialog.SetText(kIdDaSpan, record.daSpan);
  dialog.SetText(kIdOffset, record.coldJunctionOffset);
  dialog.SetText(kIdSerialNumber, record.serialNumber);
  dialog.SetTextLimit(kIdSerialNumber, kSerialLength);
  dialog.SetSpinRange(kIdBurnoutTimeSpin, kBurnoutTimeLow, kBurnoutTimeHigh);
  dialog.CheckRadio(kIdDaZeroChoice, kIdDaSpanChoice, kIdDaZeroChoice);
  dialog.Enable(kIdDaSpan, false);
}

void FactoryWindow::OnCommand(ui::Dialog& dialog, int id) {
  switch (id) {
    case kIdRunInternalZero:
      SendInternalAutoZero(link_);
      return;
    case kIdRunInputZero:
      SendInputAutoZero(link_);
      return;
    case kIdRunInputSpan:
      SendInputAutoSpan(link_);
      return;
    case kIdDaZeroChoice:
    case kIdDaSpanChoice:
      dialog.Enable(kIdDaZero, id == kIdDaZeroChoice);
      dialog.Enable(kIdDaSpan, id == kIdDaSpanChoice);
      return;
    case kIdDaUp:
    case kIdDaDown:
      return StepDaTrim(dialog, id == kIdDaUp ? 1 : -1);
    case kIdOffsetUp:
    case kIdOffsetDown:
      return StepOffset(dialog, id == kIdOffsetUp ? 1 : -1);
    case kIdBurnoutTimeConfig:
      return ConfigureBurnoutTime(dialog);
    case kIdSerialConfig:
      return ConfigureSerialNumber(dialog);
    case kIdSaveFactory:
      return SaveAsFactoryConfiguration(dialog);
    case ui::kIdOk:
      return OnEnter(dialog);
    default:
      return Window::OnCommand(dialog, id);  // EXIT and Escape
  }
}

void FactoryWindow::OnFocusLost(ui::Dialog& dialog, int id) {
  if (id == kIdBurnoutTime) {
    RefreshDataExchange(dialog);
    ZeroWhenEmpty(dialog, id);
    return;
  }
  if (FindTypedTrim(id) != nullptr) SendTypedTrim(dialog, id);
}

void FactoryWindow::OnEnter(ui::Dialog& dialog) {
  // Only Enter in a trim edit asks for its value to be sent; Enter anywhere
  // else must not make a later tab through a trim edit write a trim.
  if (FindTypedTrim(dialog.Focus()) != nullptr) sendOnLeaving_ = true;
  dialog.SetFocus(kIdFactoryExit);
}

void FactoryWindow::SendTypedTrim(ui::Dialog& dialog, int edit) {
  const TypedTrim& trim = *FindTypedTrim(edit);
  RefreshDataExchange(dialog);
  ZeroWhenEmpty(dialog, edit);
  if (!sendOnLeaving_) return;
  const int value = ClampShown(dialog, edit, TextToInt(dialog.Text(edit)), trim.low, trim.high);
  const int result = trim.send(link_, value);
  // Taken whatever the result: a failed send is not repeated at every later
  // leave (on a dead line each would cost the three tries and a message).
  sendOnLeaving_ = false;
  if (result != kResultOk) dialog.SetFocus(edit);
}

void FactoryWindow::StepDaTrim(ui::Dialog& dialog, int step) {
  RefreshDataExchange(dialog);
  const bool span = dialog.CheckedRadio(kIdDaZeroChoice, kIdDaSpanChoice) == kIdDaSpanChoice;
  const int edit = span ? kIdDaSpan : kIdDaZero;
  // In 64 bits, so that a step from the largest int cannot overflow.
  const long long stepped = static_cast<long long>(TextToInt(dialog.Text(edit))) + step;
  const int value = ClampShown(dialog, edit, stepped, kDaLow, kDaHigh);
  const int result = span ? SendDaSpanStep(link_, value) : SendDaZeroStep(link_, value);
  if (result == kResultOk) dialog.SetText(edit, FormatInt("%05d", value));
}

void FactoryWindow::StepOffset(ui::Dialog& dialog, int step) {
  const long long stepped = static_cast<long long>(TextToInt(dialog.Text(kIdOffset))) + step;
  const int value = ClampShown(dialog, kIdOffset, stepped, kOffsetLow, kOffsetHigh);
  if (SendOffsetStep(link_, value) == kResultOk) dialog.SetText(kIdOffset, FormatInt("%d", value));
}

void FactoryWindow::ConfigureBurnoutTime(ui::Dialog& dialog) {
  RefreshDataExchange(dialog);
  const int seconds = TextToInt(dialog.Text(kIdBurnoutTime));
  if (seconds < kBurnoutTimeLow || seconds > kBurnoutTimeHigh) return;
  SendBurnoutTime(link_, seconds);
}

void FactoryWindow::ConfigureSerialNumber(ui::Dialog& dialog) {
  const std::string serial = dialog.Text(kIdSerialNumber);
  if (!IsSerialNumber(serial)) {
    dialog.platform().ShowMessage(kTextUndefinedData, ui::MessageButtons::OkCancel,
                                  ui::MessageIcon::Warning);
    return;
  }
  SendSerialNumber(link_, serial);
}

void FactoryWindow::SaveAsFactoryConfiguration(ui::Dialog& dialog) {
  const ui::MessageResult answer = dialog.platform().ShowMessage(
      kTextSaveFactoryQuestion, ui::MessageButtons::OkCancel, ui::MessageIcon::Question);
  if (answer == ui::MessageResult::Ok) SaveFactoryConfiguration(link_);
}

}  // namespace norvane::tools
