#pragma once
// The progress of an operation of many exchanges: its name, "STEP n OF N", a
// bar and CANCEL. Modal over the whole program while it shows. Cancel (the
// button, Escape or the close box) only asks: the exchange running finishes
// first, and the window says so until the operation stops.

#include <QDialog>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace norvane::ui {

class ProgressWindow : public QDialog {
 public:
  ProgressWindow(const QString& title, const std::string& operation, int steps, QWidget* parent);

  // Step `step` (1..steps) is running; the bar shows the steps before it done.
  void ShowStep(int step);
  bool CancelRequested() const { return cancelRequested_; }

  // For tests and pictures.
  QPushButton* CancelButton() const { return cancel_; }
  QString StepText() const;

 protected:
  void reject() override;  // Escape
  void closeEvent(QCloseEvent* event) override;

 private:
  void RequestCancel();

  int steps_;
  int step_ = 0;
  bool cancelRequested_ = false;
  QLabel* stepLabel_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace norvane::ui
