#include "app/script_mode.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "app/program_run.h"
#include "ui/headless/headless_platform.h"
#include "ui/headless/run_script.h"

namespace norvane::app {

int RunScriptMode(const ProgramOptions& options, const WindowRegistry& windows, std::ostream& out,
                  std::ostream& err) {
  std::ifstream script(options.scriptFile);
  if (!script) {
    err << "norvane: cannot read the script " << options.scriptFile << ": " << std::strerror(errno)
        << '\n';
    return 1;
  }

  ProgramRun run;
  std::string error;
  if (!PrepareRun(options, run, error)) {
    err << "norvane: " << error << '\n';
    return 1;
  }

  // Scripted runs answer boxes nobody queued an answer for, and say so.
  ui::HeadlessPlatform platform(ui::HeadlessPlatform::Mode::Lenient);
  platform.EchoTo(&out);
  Shell shell(platform, windows, run.shell);
  if (!shell.StartUp()) {
    err << "norvane: another copy is running (" << options.instanceName << ")\n";
    return 1;
  }
  const ui::ScriptOutcome outcome = ui::RunScript(script, platform, shell.Main());
  out.flush();
  if (outcome.exitCode != 0)
    err << "norvane: " << options.scriptFile << ": " << outcome.error << '\n';
  return outcome.exitCode;
}

}  // namespace norvane::app
