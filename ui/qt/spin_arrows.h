#pragma once
// An up-down control: two small arrow buttons that step the whole number in
// their buddy edit within a range. The buddy keeps the text; the arrows never
// take the focus, so stepping does not end the editing of the buddy. The Up
// and Down keys in the buddy step it too.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace norvane::ui {

class SpinArrows : public QWidget {
 public:
  explicit SpinArrows(QWidget* parent);

  void SetBuddy(QLineEdit* buddy);
  QLineEdit* Buddy() const { return buddy_; }
  void SetRange(int low, int high);

  void Step(bool up);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_ = nullptr;
  QToolButton* up_;
  QToolButton* down_;
  int low_ = 0;
  int high_ = 100;
  int position_ = 0;  // the last value stepped to, used when the buddy holds no number
};

}  // namespace norvane::ui
