#include "ui/qt/qt_platform.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextDocument>
#include <QThread>
#include <atomic>
#include <exception>
#include <stdexcept>

#include "ui/file_filter.h"
#include "ui/qt/name_filters.h"
#include "ui/qt/progress_window.h"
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

// The program's "\r\n" line ends as line breaks.
QString WithLineBreaks(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// A reason up to this long is read at a glance under the text; a longer one
// waits behind the box's details button.
constexpr std::size_t kLongestInformativeReason = 300;

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

QtPlatform::QtPlatform(std::string title) : title_(std::move(title)) {
  progressTimer_.setSingleShot(true);
  // Only in the middle of a wait: a box the operation shows (a failed step)
  // must stay on top until it is answered; the next step shows the window.
  QObject::connect(&progressTimer_, &QTimer::timeout, &progressTimer_, [this] {
    if (hold_.Holding()) ShowProgress();
  });
}

QtPlatform::~QtPlatform() {
  delete progress_.data();
  while (busyDepth_ > 0) EndBusy();
}

QWidget* QtPlatform::Owner() const {
  // Boxes raised while an operation shows its progress go on top of it. An
  // operation opens no window of its own, so nothing parented to the
  // progress window outlives it.
  if (progress_ != nullptr && progress_->isVisible()) return progress_;
  for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
    if ((*it)->isVisible()) return *it;
  }
  return nullptr;
}

MessageResult QtPlatform::ShowMessage(const std::string& text, MessageButtons buttons,
                                      MessageIcon icon) {
  return ShowMessageWithReason(text, "", buttons, icon);
}

MessageResult QtPlatform::ShowMessageWithReason(const std::string& text, const std::string& reason,
                                                MessageButtons buttons, MessageIcon icon) {
  const bool okCancel = buttons == MessageButtons::OkCancel;
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(title_), WithLineBreaks(text),
                  okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, Owner());
  box.setTextFormat(Qt::PlainText);
  if (reason.size() > kLongestInformativeReason) {
    box.setDetailedText(WithLineBreaks(reason));
  } else if (!reason.empty()) {
    // Plain like the text (a reason quotes what came from the line or a
    // file); the box takes its informative text as rich text when it looks
    // like it, so it is handed over as such.
    box.setInformativeText(Qt::convertFromPlainText(WithLineBreaks(reason), Qt::WhiteSpaceNormal));
  }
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
  if (busyDepth_++ == 0) QApplication::setOverrideCursor(BusyCursor());
}

Qt::CursorShape QtPlatform::BusyCursor() const {
  return progress_ != nullptr && progress_->isVisible() ? Qt::BusyCursor : Qt::WaitCursor;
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

void QtPlatform::RunBlocking(const std::function<void()>& wait) {
  QCoreApplication* application = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (application == nullptr || dispatcher == nullptr) {  // no event loop to turn
    wait();
    return;
  }
  // The port library holds one port: its calls come one at a time, from here.
  if (QThread::currentThread() != application->thread()) {
    throw std::logic_error("a wait on the line from outside the user-interface thread");
  }
  if (hold_.Holding()) throw std::logic_error("a wait on the line inside another");

  std::atomic<bool> done{false};
  std::exception_ptr failure;
  // Leaves only once the job has ended, so the job never outlives what it
  // was handed, and lets the input go again, also when something throws.
  struct WaitScope {
    InputHold& hold;
    PortThread& thread;
    explicit WaitScope(InputHold& h, PortThread& t) : hold(h), thread(t) { hold.Hold(true); }
    ~WaitScope() {
      thread.Wait();
      hold.Hold(false);
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
  } scope(hold_, portThread_);
  portThread_.Start([&done, &failure, &wait, dispatcher] {
    try {
      wait();
    } catch (...) {
      failure = std::current_exception();
    }
    done.store(true, std::memory_order_release);
    dispatcher->wakeUp();  // the event loop below may be asleep
  });
  while (!done.load(std::memory_order_acquire)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  portThread_.Wait();
  if (failure) std::rethrow_exception(failure);
}

void QtPlatform::OperationBegins(const std::string& name, int steps) {
  if (operationRunning_) throw std::logic_error("operation \"" + name + "\" inside another");
  operationRunning_ = true;
  progress_ = new ProgressWindow(QString::fromStdString(title_), name, steps, Owner());
  operationClock_.start();
  progressTimer_.start(progressDelay_);
  // One wait cursor for the whole operation, not one per exchange.
  BeginBusy();
}

bool QtPlatform::StepBegins(int step) {
  if (progress_ == nullptr) return true;
  if (progress_->CancelRequested()) return false;
  progress_->ShowStep(step);
  if (operationClock_.elapsed() >= progressDelay_.count()) ShowProgress();
  return true;
}

void QtPlatform::OperationEnds(const ProgressEnd&) {
  if (!operationRunning_) return;
  operationRunning_ = false;
  progressTimer_.stop();
  hold_.LetThrough(nullptr);
  delete progress_.data();
  EndBusy();
  if (busyDepth_ > 0) QApplication::changeOverrideCursor(BusyCursor());
}

void QtPlatform::ShowProgress() {
  if (progress_ == nullptr || progress_->isVisible()) return;
  hold_.LetThrough(progress_);
  progress_->show();
  if (busyDepth_ > 0) QApplication::changeOverrideCursor(BusyCursor());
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
