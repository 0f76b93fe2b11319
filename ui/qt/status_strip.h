#pragma once
// The status line of a declared window: a read-only strip below the declared
// controls, as wide as the client area. A text longer than the strip ends in
// "..." and shows whole as its tooltip; it never widens the window.

#include <QLabel>
#include <string>

namespace norvane::ui {

class StatusStrip : public QLabel {
 public:
  StatusStrip(int width, QWidget* parent);

  void SetLine(const std::string& text);
  const std::string& Line() const { return line_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowFitted();

  std::string line_;
};

}  // namespace norvane::ui
