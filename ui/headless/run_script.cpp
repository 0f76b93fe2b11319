#include "ui/headless/run_script.h"

#include <istream>

#include "ui/headless/transcript_text.h"

namespace norvane::ui {

ScriptOutcome RunScript(std::istream& script, HeadlessPlatform& platform, Window& mainWindow) {
  try {
    platform.QueueScript(script);
    if (script.bad()) return ScriptOutcome{1, "the script could not be read"};
    platform.RunModal(mainWindow);
  } catch (const ScriptError& error) {
    // The error quotes the script, which may hold any bytes: keep them off the terminal.
    return ScriptOutcome{1, EscapeForTranscript(error.what())};
  }
  return ScriptOutcome{};
}

}  // namespace norvane::ui
