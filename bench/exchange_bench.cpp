// Figures for the desktop front end's waits on the line, against the
// simulated conditioner on a pseudo-terminal with the 9600-baud pacing on:
//
//  1. the longest gap between two turns of the Qt event loop while one
//     exchange waits 3 s for an answer that never comes (goal: under 50 ms);
//  2. the wall time of the 42-value user table download divided by its line
//     time: characters sent and received x 1.04 ms, plus the 1 ms pause after
//     each character sent (goal: under 1.05), once with the waits on the port
//     thread (the desktop) and once in place (scripted runs), for comparison;
//  3. the same figure for the file transfer of a 6150 set value & coefficient
//     file: "91", "60", the settings, the 42 table values, "61", "99";
//  4. `norvane write` of that file on 1 and on 8 conditioners at once: units
//     per hour and the speed-up (goal: at least 7 times).
//
// Prints the figures; never fails on time. Runs offscreen unless a display
// is set.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_units.h"
#include "bench/command_line_bench.h"
#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/frame.h"
#include "link/result_codes.h"
#include "model/config_file.h"
#include "model/run_state.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tools/file_transfer.h"
#include "ui/headless/headless_platform.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_platform.h"

namespace {

using namespace norvane;

constexpr double kCharacterMs = 1.0416667;  // 10 bits at 9600 baud
constexpr double kPauseAfterSentMs = 1.0;

using bench::BenchTable;

std::unique_ptr<sim::PtyConditioner> StartUnit(const std::string& model) {
  return bench::StartPacedUnit(model);
}

bool Connect(DeviceLink& link, sim::PtyConditioner& unit) {
  return link.OpenPort(unit.DevicePath()) == kResultOk && link.SetDefaultTimeouts() &&
         StartProgramming(link) == kResultOk;
}

// 1. One unanswered exchange while a zero-interval timer marks every turn of
// the event loop.
void LongestEventLoopGap(ui::QtPlatform& platform) {
  auto unit = StartUnit("6121");
  DeviceLink link(platform);
  if (!Connect(link, *unit)) {
    std::printf("event loop: could not reach the simulated conditioner\n");
    return;
  }
  sim::FaultRule silent;
  silent.kind = sim::FaultKind::kNoAnswer;
  unit->AddFault(silent);

  QElapsedTimer clock;
  qint64 lastTurn = -1;
  qint64 longestGap = 0;
  long turns = 0;
  QTimer turn;
  turn.setInterval(0);
  QObject::connect(&turn, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastTurn >= 0 && now - lastTurn > longestGap) longestGap = now - lastTurn;
    lastTurn = now;
    ++turns;
  });
  clock.start();
  turn.start();
  const int result = link.TransmitAndReceive(BuildFrame("60"));
  turn.stop();
  const double waitedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  link.ClosePort();

  std::printf("event loop during a %.0f ms unanswered exchange (result %d):\n", waitedMs, result);
  std::printf("  turns: %ld\n", turns);
  std::printf("  longest gap between two turns: %.2f ms (goal: under 50 ms)\n",
              static_cast<double>(longestGap) / 1e6);
}


// Prints the wall time of what crossed the line against its line time.
void ReportLineTime(const char* what, const char* label, int result, sim::PtyConditioner& unit,
                    double wallMs) {
  std::size_t sent = 0;
  std::size_t received = 0;
  std::size_t exchanges = 0;
  for (const std::string& frame : unit.Transcript().ReceivedFrames()) {
    sent += frame.size();
    ++exchanges;
  }
  for (const std::string& answer : unit.Transcript().SentAnswers()) received += answer.size();
  const double lineMs = static_cast<double>(sent + received) * kCharacterMs +
                        static_cast<double>(sent) * kPauseAfterSentMs;
  std::printf("%s, %s (result %d):\n", what, label, result);
  std::printf(
      "  %zu exchanges, %zu characters sent, %zu received; line time %.1f ms, wall time "
      "%.1f ms\n",
      exchanges, sent, received, lineMs, wallMs);
  std::printf("  wall time / line time: %.3f (goal: under 1.05)\n", wallMs / lineMs);
}

// 2. The 42 "20" writes of the user table, wall time against line time.
void TableDownload(const char* label, ui::Platform& platform) {
  auto unit = StartUnit("6150");
  DeviceLink link(platform);
  if (!Connect(link, *unit)) {
    std::printf("%s: could not reach the simulated conditioner\n", label);
    return;
  }
  const LinearisationTable table = BenchTable();
  unit->Transcript().Clear();

  const auto began = std::chrono::steady_clock::now();
  int result = 0;
  {
    ui::NoProgress quiet;
    ui::OperationProgress progress(quiet, kLinearisationTableOperation, kLinearisationTableSteps);
    result = SendLinearisationTable(link, table, progress);
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  link.ClosePort();
  ReportLineTime("user table download", label, result, *unit, wallMs);
}

// 3. TRANSFER of a 6150 set value & coefficient file, as DOWNLOAD runs it.
void SetValueFileTransfer(const char* label, ui::Platform& platform) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("norvane-bench-" + std::to_string(getpid()) + ".rzf");
  bench::WriteBenchSetValueFile(path.string());
  auto unit = StartUnit("6150");
  DeviceLink link(platform);
  RunState run;
  tools::FileTransferRequest request;
  request.path = path.string();
  request.settings = ReadConfigurationFile(request.path);
  request.sendUserTrim = true;
  if (link.OpenPort(unit->DevicePath()) != kResultOk || !link.SetDefaultTimeouts()) {
    std::printf("%s: could not reach the simulated conditioner\n", label);
    return;
  }
  link.PortName = unit->DevicePath();

  const auto began = std::chrono::steady_clock::now();
  model::OperationOutcome outcome;
  {
    ui::NoProgress quiet;
    ui::OperationProgress progress(quiet, tools::kFileTransferOperation,
                                   tools::FileTransferSteps(request));
    outcome = tools::TransferFile(link, run, request, progress);
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  link.ClosePort();
  std::filesystem::remove(path);
  ReportLineTime("file transfer of a 6150 .rzf", label, outcome.result, *unit, wallMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  const auto application = ui::CreateApplication(argc, argv);
  ui::QtPlatform desktop;
  LongestEventLoopGap(desktop);
  TableDownload("waits on the port thread (desktop)", desktop);
  ui::HeadlessPlatform inPlace(ui::HeadlessPlatform::Mode::Lenient);
  TableDownload("waits in place (scripted runs)", inPlace);
  SetValueFileTransfer("waits on the port thread (desktop)", desktop);
  SetValueFileTransfer("waits in place (scripted runs)", inPlace);
  bench::ParallelWrites(NORVANE_PROGRAM);
  return 0;
}
