#include "ui/headless/run_script.h"

#include <istream>

namespace norvane::ui {

ScriptOutcome RunScript(std::istream& script, HeadlessPlatform& platform, Window& mainWindow) {
  try {
    platform.QueueScript(script);
    if (script.bad()) return ScriptOutcome{1, "the script could not be read"};
    platform.RunModal(mainWindow);
  } catch (const ScriptError& error) {
    return ScriptOutcome{1, error.what()};
  }
  return ScriptOutcome{};
}

}  // namespace norvane::ui
