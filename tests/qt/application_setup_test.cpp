// The application as the program sets it up: numbers keep their decimal
// point whatever the desktop's language, dialogs get their style and font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/qt/dialog_metrics.h"
#include "ui/qt/dialog_style.h"

namespace norvane::ui {
namespace {

TEST(ApplicationSetup, NumbersKeepTheDecimalPointUnderAnyDesktopLanguage) {
  // The test program runs with LC_ALL set to a decimal-comma language where
  // one is installed (see the test main).
  const char* desktop = std::getenv("LC_ALL");
  RecordProperty("desktop_locale", desktop != nullptr ? desktop : "none installed");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%+1.9e", 1.5);
  EXPECT_STREQ(text, "+1.500000000e+00");
  std::snprintf(text, sizeof text, "%g", -0.25);
  EXPECT_STREQ(text, "-0.25");
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

TEST(ApplicationSetup, DialogsUseTheDialogStyleAndACondensedDejaVu) {
  EXPECT_NE(dynamic_cast<DialogStyle*>(QApplication::style()), nullptr);
  const QFontInfo font(DialogFont());
  // Without the face the windows fall back to DejaVu Sans: 7 pixel units,
  // wider windows, captions still fit, but pictures differ from these.
  EXPECT_EQ(font.family().toStdString(), "DejaVu Sans Condensed")
      << "the condensed face comes with fonts-dejavu-extra (scripts/install-deps)";
  EXPECT_EQ(QApplication::font().family(), DialogFont().family());
  EXPECT_TRUE(QApplication::applicationDisplayName() == QApplication::applicationName())
      << "a display name of its own would be appended to every window title";
}

}  // namespace
}  // namespace norvane::ui
