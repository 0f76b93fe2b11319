#pragma once
// File dialog filters in the form Qt's file dialogs read:
// "CONFIGURATION FILE(*.rzd)|*.rzd||" -> "CONFIGURATION FILE(*.rzd)".

#include <QStringList>
#include <string>

namespace norvane::ui {

// One "DESCRIPTION (PATTERNS)" entry per filter pair. The description stays
// as written; the patterns are appended unless it already ends with exactly
// them in parentheses.
QStringList ToNameFilters(const std::string& filter);

// The entry of ToNameFilters(filter) whose patterns include `pattern`
// ("*.rzd"), or an empty text.
QString NameFilterFor(const std::string& filter, const std::string& pattern);

}  // namespace norvane::ui
