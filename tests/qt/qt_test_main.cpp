// The Qt tests run offscreen, in one QApplication set up as the program sets
// up its own, and under a desktop language that writes numbers with a
// decimal comma where such a locale is installed.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <clocale>
#include <cstdlib>

#include "ui/qt/application_setup.h"

namespace {

const char* FirstInstalledLocale(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      std::setlocale(LC_ALL, "C");
      return name;
    }
  }
  return nullptr;
}

QtMessageHandler qtDefaultHandler = nullptr;

// The offscreen platform says so each time a fixed-size dialog is shown.
void DropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
  if (qtDefaultHandler != nullptr) qtDefaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef NORVANE_TEST_LOCALES
  setenv("LOCPATH", NORVANE_TEST_LOCALES, 0);  // the build's own German locale
#endif
  if (const char* comma = FirstInstalledLocale({"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8"})) {
    setenv("LC_ALL", comma, 1);
  }
  qtDefaultHandler = qInstallMessageHandler(DropOffscreenNotes);
  ::testing::InitGoogleTest(&argc, argv);
  const auto application = norvane::ui::CreateApplication(argc, argv);
  return RUN_ALL_TESTS();
}
