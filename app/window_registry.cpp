#include "app/window_registry.h"

#include <memory>
#include <stdexcept>

#include "coef/coefficient_debug_window.h"
#include "model/config_window.h"
#include "model/model_line.h"
#include "tools/debug_window.h"
#include "tools/event_log_window.h"
#include "tools/factory_window.h"
#include "tools/file_transfer_window.h"
#include "tools/report_window.h"

namespace norvane::app {

void WindowRegistry::Add(std::string key, WindowFactory make, std::string sampleModel) {
  if (key.empty() || !make) throw std::logic_error("a window needs a key and a factory");
  if (Find(key) != nullptr) throw std::logic_error("window \"" + key + "\" registered twice");
  entries_.push_back(WindowEntry{std::move(key), std::move(make), std::move(sampleModel)});
}

const WindowEntry* WindowRegistry::Find(std::string_view key) const {
  for (const WindowEntry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  // START: the configuration window of each model line, by family code.
  // UPLOAD and LOG INFO open the configuration report and the event log.
  for (const model::ModelLine& line : model::ModelLines()) {
    windows.Add(
        line.family,
        [&line](WindowContext& c) {
          // The run state and the link outlive the window; the context that
          // names them need not.
          RunState& state = c.state;
          DeviceLink& link = c.link;
          model::ConfigWindowOpeners openers{
              [&state, &link] { return std::make_unique<tools::ReportWindow>(state, link); },
              [&link] { return std::make_unique<tools::EventLogWindow>(link); }};
          return std::make_unique<model::ConfigWindow>(c.state, c.link, line, std::move(openers));
        },
        line.models[0]);
  }
  windows.Add(
      kDebugWindow,
      [](WindowContext& c) { return std::make_unique<tools::DebugWindow>(c.state, c.link); },
      "6121");
  // Windows that other windows open, listed under their button only for their
  // pictures (the report and the log read the sample unit when they open).
  windows.Add(
      "UPLOAD",
      [](WindowContext& c) { return std::make_unique<tools::ReportWindow>(c.state, c.link); },
      "6150");
  windows.Add(
      "LOG INFO", [](WindowContext& c) { return std::make_unique<tools::EventLogWindow>(c.link); },
      "6121");
  windows.Add(
      "COEF SET", [](WindowContext& c) { return std::make_unique<CoefficientDebugWindow>(c.link); },
      "6123");
  // TRANSFER and, in service mode, FACTORY.
  windows.Add(
      kTransferWindow,
      [](WindowContext& c) { return std::make_unique<tools::FileTransferWindow>(c.link, c.state); },
      "6150");
  windows.Add(
      kFactoryWindow,
      [](WindowContext& c) { return std::make_unique<tools::FactoryWindow>(c.link, c.state); },
      "6121");
  // One line per window, for example:
  //   windows.Add("21", [](WindowContext& c) { return MakeWindow(c); }, "6121");
  //   windows.Add(kDebugWindow, [](WindowContext& c) { return MakeDebugWindow(c); });
  return windows;
}

}  // namespace norvane::app
