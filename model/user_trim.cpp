// The user zero and span trim: every change goes to the conditioner at once.

#include <string>

#include "link/commands.h"
#include "link/result_codes.h"
#include "link/text_number.h"
#include "model/config_window.h"
#include "model/config_window_ids.h"
#include "model/config_window_status.h"
#include "model/config_window_texts.h"
#include "ui/alert.h"

namespace norvane::model {

namespace {

constexpr int kTrimLimit = 2047;

struct Trim {
  int edit;
  int (*send)(DeviceLink&, int);
  const char* failure;
  const char* name;  // for the status line
};

const Trim kZero{kIdUserZero, SendUserZero, kTextZeroFailed, "USER ZERO"};
const Trim kSpan{kIdUserSpan, SendUserSpan, kTextSpanFailed, "USER SPAN"};

bool Send(ConfigWindow& window, ui::Dialog& dialog, const Trim& trim, int value) {
  const std::string text = FormatInt("%d", value);
  dialog.SetText(trim.edit, text);
  const int result = trim.send(window.Link(), value);
  window.ShowOutcome(dialog, std::string(trim.name) + " " + text,
                     StepOutcome(result, 1, trim.failure), 1, "sent");
  if (result == kResultOk) return true;
  Alert(dialog, trim.failure);
  return false;
}

}  // namespace

void ConfigWindow::StepTrim(ui::Dialog& dialog, int buttonId) {
  const bool zero = buttonId == kIdZeroUp || buttonId == kIdZeroDown;
  const Trim& trim = zero ? kZero : kSpan;
  const int step = (buttonId == kIdZeroUp || buttonId == kIdSpanUp) ? 1 : -1;
  // In 64 bits, so that a step from the largest int cannot overflow.
  long long value = static_cast<long long>(TextToInt(dialog.Text(trim.edit))) + step;
  if (value > kTrimLimit) value = kTrimLimit;
  if (value < -kTrimLimit) value = -kTrimLimit;
  Send(*this, dialog, trim, static_cast<int>(value));
}

void ConfigWindow::SendFocusedTrim(ui::Dialog& dialog) {
  // A typed value goes out as typed, without the step buttons' limits: the
  // conditioner decides.
  if (dialog.Focus() == kIdUserZero) {
    if (!Send(*this, dialog, kZero, TextToInt(dialog.Text(kIdUserZero)))) return;
  }
  if (dialog.Focus() == kIdUserSpan) {
    Send(*this, dialog, kSpan, TextToInt(dialog.Text(kIdUserSpan)));
  }
}

}  // namespace norvane::model
