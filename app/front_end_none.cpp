// The program built without a desktop toolkit: --script works, the rest says why not.

#include <cstdio>

#include "app/front_end.h"

namespace norvane::app {

namespace {
int NotBuiltIn(const char* what) {
  std::fprintf(stderr,
               "norvane: %s needs the Qt front end, which this build does not have "
               "(NORVANE_QT=OFF); --script FILE works without it\n",
               what);
  return 1;
}
}  // namespace

int RunDesktopMode(const ProgramOptions&, const WindowRegistry&, int&, char**) {
  return NotBuiltIn("the desktop window");
}

int RunScreenshotMode(const ProgramOptions&, const WindowRegistry&, int&, char**) {
  return NotBuiltIn("--screenshot");
}

}  // namespace norvane::app
