#pragma once
// The combo box of a declared window: before its list drops down it lets the
// window fill the list again, so that a list of things that come and go (the
// serial ports) shows what is there now.

#include <QComboBox>
#include <functional>

namespace norvane::ui {

class DropDownComboBox : public QComboBox {
 public:
  explicit DropDownComboBox(QWidget* parent);

  // Called each time the list is about to drop down; nothing to forget it.
  void BeforeDropDown(std::function<void()> refill) { refill_ = std::move(refill); }

  void showPopup() override;

 private:
  std::function<void()> refill_;
};

}  // namespace norvane::ui
