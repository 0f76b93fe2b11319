#pragma once
// The most characters a user may type into an edit. It never cuts a text the
// program set: such a text can be shortened but not lengthened beyond the
// limit. What does not fit of a typed or pasted text is dropped.

#include <QString>

class QLineEdit;

namespace norvane::ui {

// Sets (maxChars > 0) or lifts (0) the limit of `edit`.
void SetTypingLimit(QLineEdit* edit, int maxChars);

// Sets the text of `edit` for the program, past the typing limit if need be.
void SetProgramText(QLineEdit* edit, const QString& text);

}  // namespace norvane::ui
