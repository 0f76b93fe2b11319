#include "ui/qt/drop_down_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace norvane::ui {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
  // An entry longer than the field shows from its start, where its name is.
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (lineEdit() != nullptr) lineEdit()->setCursorPosition(0);
  });
}

void DropDownComboBox::showPopup() {
  if (refill_) refill_();
  // Entries may be longer than the box is wide (a port with what it is): the
  // list drops down as wide as its longest entry, the box stays as declared.
  QAbstractItemView* list = view();
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
  QComboBox::showPopup();
}

}  // namespace norvane::ui
