// norvane-sim: a simulated conditioner on a pseudo-terminal, for trying the
// program, training and tests without a unit on the bench.

#include <signal.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "sim/command_line.h"
#include "sim/pty_conditioner.h"
#include "sim/visible_text.h"

int main(int argc, char** argv) {
  using namespace norvane::sim;
  SimOptions options;
  std::string error;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (ParseCommandLine(arguments, options, error)) {
    case CommandLineResult::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLineResult::kError:
      std::fprintf(stderr, "norvane-sim: %s\nTry norvane-sim --help.\n", error.c_str());
      return 2;
    case CommandLineResult::kRun:
      break;
  }

  // The runner's thread inherits this mask; the signals arrive at sigwait below.
  // A closed terminal (SIGHUP) stops as cleanly as Ctrl-C, so the link goes too.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // The log goes to whoever reads standard output; when that reader goes away
  // the conditioner keeps answering on its line instead of dying mid-answer.
  ::signal(SIGPIPE, SIG_IGN);

  PtyConditioner conditioner(options.config);
  conditioner.SetLinkPath(options.linkPath);
  conditioner.SetPacing(options.pace);
  for (const FaultRule& rule : options.faults) conditioner.AddFault(rule);
  conditioner.WithConditioner([&](Conditioner& unit) {
    for (ErrorSource source : options.errors) unit.RaiseError(source);
  });

  Clock::time_point started = Clock::now();
  std::mutex printing;
  conditioner.SetObserver([&](const LineEvent& event) {
    double seconds = std::chrono::duration<double>(event.at - started).count();
    std::lock_guard lock(printing);
    std::printf("%10.3f %s %s%s%s%s\n", seconds,
                event.kind == LineEvent::Kind::kReceived ? "recv" : "send",
                VisibleText(event.text).c_str(), event.note.empty() ? "" : "  (",
                event.note.c_str(), event.note.empty() ? "" : ")");
    std::fflush(stdout);
  });

  if (conditioner.Start() != 0) {
    std::fprintf(stderr, "norvane-sim: %s\n", conditioner.StartProblem().c_str());
    return 1;
  }
  std::string device = conditioner.DevicePath();
  {
    std::lock_guard lock(printing);
    std::printf("norvane-sim: simulated %s conditioner%s%s\n", options.config.modelNumber.c_str(),
                options.pace ? ", paced at 9600 baud" : "",
                options.faults.empty() ? "" : ", with faults");
    std::printf("device: %s\n", device.c_str());
    if (!options.linkPath.empty()) {
      std::printf("link: %s -> %s\n", options.linkPath.c_str(), device.c_str());
    }
    for (const FaultRule& rule : options.faults) {
      std::printf("fault: %s\n", FaultRuleText(rule).c_str());
    }
    std::fflush(stdout);
  }

  int signal = 0;
  while (sigwait(&stopSignals, &signal) != 0) {
  }
  conditioner.Stop();
  std::printf("norvane-sim: stopped\n");
  return 0;
}
