#include "app/command_platform.h"

#include <atomic>
#include <csignal>

namespace norvane::app {

namespace {

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
  interrupted = true;
}

}  // namespace

void CommandPlatform::CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in the port library wakes up, sees EINTR and goes
  // on waiting for the answer of the exchange that runs. SA_RESETHAND: a
  // second Ctrl-C ends the program at once, for a user who will not wait.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed terminal or ssh session stops the units between exchanges too.
  sigaction(SIGHUP, &action, nullptr);
  // A reader that went away (a parent killed, `| head`) is an error on the
  // write, not the end of the program in the middle of programming a unit.
  signal(SIGPIPE, SIG_IGN);
}

bool CommandPlatform::Interrupted() {
  return interrupted;
}

void CommandPlatform::Interrupt() {
  interrupted = true;
}

ui::MessageResult CommandPlatform::ShowMessage(const std::string& text, ui::MessageButtons buttons,
                                               ui::MessageIcon icon) {
  return ShowMessageWithReason(text, "", buttons, icon);
}

ui::MessageResult CommandPlatform::ShowMessageWithReason(const std::string& text,
                                                         const std::string& reason,
                                                         ui::MessageButtons, ui::MessageIcon) {
  messages_.push_back(text);
  reasons_.push_back(reason);
  return ui::MessageResult::Ok;
}

void CommandPlatform::OperationBegins(const std::string& name, int steps) {
  operation_ = name;
  steps_ = steps;
}

bool CommandPlatform::StepBegins(int step) {
  if (interrupted) return false;
  if (display_) display_(operation_, step, steps_);
  return true;
}

void CommandPlatform::OperationEnds(const ui::ProgressEnd&) {
  if (display_) display_(operation_, 0, steps_);
}

}  // namespace norvane::app
