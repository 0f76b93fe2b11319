#include "ui/qt/text_limit.h"

#include <QLineEdit>

namespace norvane::ui {
namespace {

constexpr char kLimitProperty[] = "norvaneTypingLimit";
constexpr int kNoLimit = 32767;  // QLineEdit's own maximum

int LimitOf(const QLineEdit* edit) {
  return edit->property(kLimitProperty).toInt();
}

// Qt's maximum length cuts whatever exceeds it, so it follows the text: the
// limit, or the length of a longer text the program has set.
void FitMaxLength(QLineEdit* edit, qsizetype textLength) {
  const int limit = LimitOf(edit);
  edit->setMaxLength(limit > 0 ? qMax(limit, static_cast<int>(textLength)) : kNoLimit);
}

}  // namespace

void SetTypingLimit(QLineEdit* edit, int maxChars) {
  if (!edit->property(kLimitProperty).isValid()) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString& text) { FitMaxLength(edit, text.size()); });
  }
  edit->setProperty(kLimitProperty, qMax(maxChars, 0));
  FitMaxLength(edit, edit->text().size());
}

void SetProgramText(QLineEdit* edit, const QString& text) {
  FitMaxLength(edit, text.size());
  edit->setText(text);
}

}  // namespace norvane::ui
