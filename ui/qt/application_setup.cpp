#include "ui/qt/application_setup.h"

#include <clocale>

#include "ui/qt/dialog_metrics.h"
#include "ui/qt/dialog_style.h"
#include "ui/qt/program_icon.h"

namespace norvane::ui {

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
  // The name only, no display name: Qt would append a display name to every
  // window title on some desktops.
  QApplication::setApplicationName(QStringLiteral("norvane"));
  QApplication::setOrganizationName(QStringLiteral("norvane"));
  auto application = std::make_unique<QApplication>(argc, argv);
  ConfigureApplication();
  return application;
}

void ConfigureApplication() {
  // QApplication has called setlocale(LC_ALL, "") on Unix; with a German or
  // French desktop, printf and strtod would use a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setStyle(new DialogStyle);
  QApplication::setFont(DialogFont());
  QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace norvane::ui
