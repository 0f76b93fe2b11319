#include "ui/qt/window_renderer.h"

#include <QApplication>
#include <QPixmap>

#include "ui/qt/qt_dialog.h"

namespace norvane::ui {

MessageResult QuietPlatform::ShowMessage(const std::string& text, MessageButtons buttons,
                                         MessageIcon icon) {
  return ShowMessageWithReason(text, "", buttons, icon);
}

MessageResult QuietPlatform::ShowMessageWithReason(const std::string& text,
                                                   const std::string& reason, MessageButtons,
                                                   MessageIcon) {
  messages_.push_back(text);
  reasons_.push_back(reason);
  return MessageResult::Ok;
}

std::optional<std::string> QuietPlatform::ChooseFile(const FileDialogOptions&) {
  return std::nullopt;
}

int QuietPlatform::RunModal(Window&) {
  return kIdCancel;
}

bool RenderWindow(Window& window, Platform& platform, const std::string& pngPath) {
  QtDialog dialog(window, platform);
  dialog.Initialize();
  // Laid out and painted like a shown window, but never put on the screen.
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.show();
  QApplication::processEvents();
  const QPixmap picture = dialog.grab();
  dialog.hide();
  return picture.save(QString::fromStdString(pngPath), "PNG");
}

bool RenderWindow(Window& window, const std::string& pngPath) {
  QuietPlatform platform;
  return RenderWindow(window, platform, pngPath);
}

}  // namespace norvane::ui
