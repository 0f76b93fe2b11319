#pragma once
// --screenshot FOLDER: a picture of every window: the main window, the about
// box, and each registered window that names a sample model, shown with that
// model's factory settings and drawn while a simulated unit of the model
// answers on the link (windows that read the unit when they open show it).
// Drawing is the front end's; this part chooses the windows and file names.

#include <functional>
#include <iosfwd>
#include <string>

#include "app/program_options.h"
#include "app/window_registry.h"
#include "link/settings_record.h"
#include "ui/platform.h"

namespace norvane::app {

// Draws `window` (its OnInit run) into a PNG file; false when it cannot.
using WindowPainter = std::function<bool(ui::Window& window, const std::string& pngPath)>;

// Writes the pictures into options.screenshotFolder (made when missing) and
// prints each file's path on `out`. `platform` serves the windows' messages.
// 0 when every picture was written, else 1 with the reasons on `err`.
int WriteScreenshots(const ProgramOptions& options, const WindowRegistry& windows,
                     ui::Platform& platform, const WindowPainter& paint, std::ostream& out,
                     std::ostream& err);

// "Norvane_V240 VERSION INFO" -> "Norvane_V240_VERSION_INFO.png".
std::string PictureFileName(const std::string& title);

// The settings record of a conditioner of `model` as it leaves the factory.
SettingsRecord SampleSettings(const std::string& model);

}  // namespace norvane::app
