#pragma once
// The program icon: a small gauge, drawn rather than loaded so that the
// program needs no image files.

#include <QIcon>
#include <QPixmap>

namespace norvane::ui {

QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();  // 16, 32 and 48 pixel versions

}  // namespace norvane::ui
