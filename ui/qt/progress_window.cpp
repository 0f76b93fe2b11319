#include "ui/qt/progress_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/progress.h"
#include "ui/qt/dialog_metrics.h"
#include "ui/qt/program_icon.h"

namespace norvane::ui {

ProgressWindow::ProgressWindow(const QString& title, const std::string& operation, int steps,
                               QWidget* parent)
    : QDialog(parent),
      steps_(steps),
      stepLabel_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("CANCEL"), this)) {
  setFont(DialogFont());
  setWindowTitle(title);
  setWindowIcon(ProgramIcon());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowModality(Qt::ApplicationModal);

  auto* name = new QLabel(QString::fromStdString(operation), this);
  bar_->setRange(0, steps > 0 ? steps : 1);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(40 * BaseUnitsOf(font()).width);
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { RequestCancel(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name);
  layout->addWidget(stepLabel_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowStep(0);
}

void ProgressWindow::ShowStep(int step) {
  step_ = step;
  bar_->setValue(step > 0 ? step - 1 : 0);
  const int shown = step > 0 ? step : 1;
  stepLabel_->setText(QString::fromStdString(cancelRequested_
                                                 ? "STOPPING AFTER " + ui::StepText(shown, steps_)
                                                 : ui::StepText(shown, steps_)));
}

QString ProgressWindow::StepText() const {
  return stepLabel_->text();
}

void ProgressWindow::RequestCancel() {
  if (cancelRequested_) return;
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  ShowStep(step_);
}

void ProgressWindow::reject() {
  RequestCancel();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // The window closes when the operation stops; the close box asks for that.
  event->ignore();
  RequestCancel();
}

}  // namespace norvane::ui
