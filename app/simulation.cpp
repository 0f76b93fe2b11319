#include "app/simulation.h"

#include <cstring>

#include "sim/visible_text.h"

namespace norvane::app {

std::unique_ptr<sim::PtyConditioner> StartSimulation(const std::string& model, std::FILE* log,
                                                     std::string& error) {
  sim::ConditionerConfig config;
  config.modelNumber = model;
  error = sim::ConfigProblem(config);
  if (!error.empty()) return nullptr;

  auto conditioner = std::make_unique<sim::PtyConditioner>(config);
  if (log != nullptr) {
    conditioner->SetObserver([log](const sim::LineEvent& event) {
      const std::string line = std::string("sim: ") +
                               (event.kind == sim::LineEvent::Kind::kReceived ? "recv " : "send ") +
                               sim::VisibleText(event.text) +
                               (event.note.empty() ? "" : "  (" + event.note + ")") + "\n";
      std::fputs(line.c_str(), log);  // one call per line: lines never mix
      std::fflush(log);
    });
  }
  const int failure = conditioner->Start();
  if (failure != 0) {
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(failure);
    return nullptr;
  }
  if (log != nullptr) {
    const std::string line =
        "sim: simulated " + model + " conditioner on " + conditioner->DevicePath() + "\n";
    std::fputs(line.c_str(), log);
    std::fflush(log);
  }
  return conditioner;
}

}  // namespace norvane::app
