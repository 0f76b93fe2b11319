#pragma once
// The QApplication of the program and of every Qt test: name, style, dialog
// font and icon, and the C number format restored after Qt has set the
// desktop's locale.

#include <QApplication>
#include <memory>

namespace norvane::ui {

// Creates the application. `argc` must outlive it (Qt keeps a reference).
// Afterwards LC_NUMERIC is "C" again, whatever the desktop's language: every
// number the program formats or reads (coefficients in "%+1.9e", file values)
// uses a decimal point.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);

// The part of CreateApplication that applies to an application that already
// exists: style, font, icon and the number format.
void ConfigureApplication();

}  // namespace norvane::ui
