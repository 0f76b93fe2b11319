#include "app/screenshots.h"

#include <filesystem>
#include <ostream>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/port_list.h"
#include "app/simulation.h"
#include "app/start_up.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/conditioner.h"

namespace norvane::app {

namespace {

bool Paint(const WindowPainter& paint, ui::Window& window, const std::filesystem::path& folder,
           std::ostream& out, std::ostream& err) {
  const std::string path = (folder / PictureFileName(window.Declaration().title)).string();
  if (!paint(window, path)) {
    err << "norvane: cannot write " << path << '\n';
    return false;
  }
  out << path << '\n';
  return true;
}

// A simulated unit of a window's sample model on the link's port while the
// window is drawn, in programming mode, so that a window that reads the unit
// when it opens (the report, the event log) shows what a unit answers. Without
// a pseudo-terminal the window is drawn all the same, with nothing read.
class SampleUnit {
 public:
  SampleUnit(DeviceLink& link, const std::string& model) : link_(link) {
    std::string error;
    unit_ = StartSimulation(model, nullptr, error);
    if (!unit_ || link_.OpenPort(unit_->DevicePath()) != kResultOk) return;
    open_ = true;
    link_.PortName = unit_->DevicePath();  // as START leaves it, for the status line
    link_.SetDefaultTimeouts();
    StartProgramming(link_);
  }
  ~SampleUnit() {
    if (!open_) return;
    EndProgramming(link_);
    link_.ClosePort();
    link_.PortName.clear();
  }
  SampleUnit(const SampleUnit&) = delete;
  SampleUnit& operator=(const SampleUnit&) = delete;

 private:
  DeviceLink& link_;
  std::unique_ptr<sim::PtyConditioner> unit_;
  bool open_ = false;
};

}  // namespace

std::string PictureFileName(const std::string& title) {
  std::string name;
  for (const char c : title) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name += plain ? c : '_';
  }
  return (name.empty() ? std::string("window") : name) + ".png";
}

SettingsRecord SampleSettings(const std::string& model) {
  sim::ConditionerConfig config;
  config.modelNumber = model;
  const sim::Conditioner unit(config);
  SettingsRecord record;
  ParseSettings(unit.SettingsAnswer(), record);
  return record;
}

int WriteScreenshots(const ProgramOptions& options, const WindowRegistry& windows,
                     ui::Platform& platform, const WindowPainter& paint, std::ostream& out,
                     std::ostream& err) {
  const std::filesystem::path folder(options.screenshotFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    err << "norvane: cannot make the folder " << folder.string() << ": " << error.message() << '\n';
    return 1;
  }

  bool allWritten = true;
  DeviceLink link(platform);
  {
    // The main window as it starts here: the ports this machine offers.
    RunState state;
    state.SettingsFilePath = SettingsFilePath();
    MainWindow main(WindowContext{link, state}, windows, options.serviceButtons,
                    FindPortsWith(LibraryPortProbe(link), {}));
    allWritten &= Paint(paint, main, folder, out, err);
  }
  {
    AboutBox about;
    allWritten &= Paint(paint, about, folder, out, err);
  }
  for (const WindowEntry& entry : windows.Entries()) {
    if (entry.sampleModel.empty()) continue;
    RunState state;
    state.SettingsFilePath = SettingsFilePath();
    state.StoredSettings = SampleSettings(entry.sampleModel);
    const SampleUnit unit(link, entry.sampleModel);
    WindowContext context{link, state};
    std::unique_ptr<ui::Window> window = entry.make(context);
    allWritten &= Paint(paint, *window, folder, out, err);
  }
  return allWritten ? 0 : 1;
}

}  // namespace norvane::app
