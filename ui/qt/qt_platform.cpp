#include "ui/qt/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>

#include "ui/file_filter.h"
#include "ui/qt/name_filters.h"
#include "ui/qt/qt_dialog.h"

namespace norvane::ui {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// While the program is busy the wait cursor is up; a box that waits for the
// user shows the ordinary arrow over it.
class ArrowWhileBusy {
 public:
  explicit ArrowWhileBusy(bool busy) : busy_(busy) {
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileBusy() {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  ArrowWhileBusy(const ArrowWhileBusy&) = delete;
  ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

 private:
  bool busy_;
};

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

QtPlatform::QtPlatform(std::string title) : title_(std::move(title)) {}

QtPlatform::~QtPlatform() {
  while (busyDepth_ > 0) EndBusy();
}

QWidget* QtPlatform::Owner() const {
  for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
    if ((*it)->isVisible()) return *it;
  }
  return nullptr;
}

MessageResult QtPlatform::ShowMessage(const std::string& text, MessageButtons buttons,
                                      MessageIcon icon) {
  const bool okCancel = buttons == MessageButtons::OkCancel;
  QString body = QString::fromStdString(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title_), body,
                  okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, Owner());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);

  const ArrowWhileBusy arrow(busyDepth_ > 0);
  if (messageAnswerer_) {
    box.show();
    const QMessageBox::StandardButton answer = messageAnswerer_(box);
    if (answer == QMessageBox::NoButton || box.button(answer) == nullptr) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&box, &escape);
    } else {
      box.button(answer)->click();
    }
    box.hide();
  } else {
    box.exec();
  }
  // A box closed without a button counts as its escape button.
  const QAbstractButton* clicked = box.clickedButton();
  if (!okCancel) return MessageResult::Ok;
  return clicked != nullptr && clicked == box.button(QMessageBox::Ok) ? MessageResult::Ok
                                                                      : MessageResult::Cancel;
}

void QtPlatform::BeginBusy() {
  if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPlatform::EndBusy() {
  if (busyDepth_ == 0) return;
  if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
}

std::optional<std::string> QtPlatform::ChooseFile(const FileDialogOptions& options) {
  QFileDialog dialog(Owner());
  dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!options.save && options.mustExist ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
  // Qt's own dialog on every desktop: it adds the default extension before it
  // checks that the file exists or asks before replacing it. A desktop's
  // dialog may ask about "unit7" and then let "unit7.rzd" be overwritten
  // without a word.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QStringList nameFilters = ToNameFilters(options.filter);
  if (!nameFilters.isEmpty()) dialog.setNameFilters(nameFilters);
  dialog.setDefaultSuffix(QString::fromStdString(options.defaultExtension));
  if (HasWildcard(options.initialName)) {
    // A wildcard name picks the filter that shows those files.
    const QString entry = NameFilterFor(options.filter, options.initialName);
    if (!entry.isEmpty()) dialog.selectNameFilter(entry);
  } else if (!options.initialName.empty()) {
    dialog.selectFile(QString::fromStdString(options.initialName));
  }

  std::optional<std::string> chosen;
  {
    const ArrowWhileBusy arrow(busyDepth_ > 0);
    if (fileAnswerer_) {
      chosen = fileAnswerer_(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      chosen = dialog.selectedFiles().constFirst().toStdString();
    }
  }
  if (!chosen || chosen->empty()) return std::nullopt;
  // Not every desktop's own dialog adds the default extension; a file that
  // exists under the name as chosen is opened as it is.
  const bool existing = !options.save && QFileInfo(QString::fromStdString(*chosen)).isFile();
  if (!existing) *chosen = ApplyDefaultExtension(*chosen, options.defaultExtension);
  return chosen;
}

int QtPlatform::RunModal(Window& window) {
  QtDialog dialog(window, *this, Owner());
  running_.push_back(&dialog);
  struct Pop {
    std::vector<QWidget*>& running;
    ~Pop() { running.pop_back(); }
  } pop{running_};
  return dialog.Run();
}

}  // namespace norvane::ui
