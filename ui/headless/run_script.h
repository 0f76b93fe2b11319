#pragma once
// A scripted run of the program: the whole script is read and checked first,
// then `mainWindow` runs modally and takes the actions in order. The
// transcript goes wherever `platform` echoes it (HeadlessPlatform::EchoTo).
//
//   HeadlessPlatform platform(HeadlessPlatform::Mode::Lenient);
//   platform.EchoTo(&std::cout);
//   const ScriptOutcome outcome = RunScript(file, platform, mainWindow);
//   if (outcome.exitCode != 0) std::cerr << "norvane: " << outcome.error << '\n';
//   return outcome.exitCode;

#include <iosfwd>
#include <string>

#include "ui/headless/headless_platform.h"

namespace norvane::ui {

struct ScriptOutcome {
  int exitCode = 0;   // 0: every line applied; 1: `error` tells which one could not be
  std::string error;  // "line 7: click 1163: control 1163 is disabled"
};

ScriptOutcome RunScript(std::istream& script, HeadlessPlatform& platform, Window& mainWindow);

}  // namespace norvane::ui
