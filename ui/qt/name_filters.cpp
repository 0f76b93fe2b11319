#include "ui/qt/name_filters.h"

#include "ui/file_filter.h"

namespace norvane::ui {

QStringList ToNameFilters(const std::string& filter) {
  QStringList entries;
  for (const FileFilter& pair : ParseFileFilter(filter)) {
    QStringList patterns;
    for (const std::string& pattern : SplitPatterns(pair.pattern)) {
      patterns.append(QString::fromStdString(pattern));
    }
    const QString description = QString::fromStdString(pair.description);
    // Qt takes the patterns from the last parentheses of an entry, separated
    // by blanks.
    const QString patternGroup =
        QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    entries.append(description.endsWith(patternGroup)
                       ? description
                       : description + QLatin1Char(' ') + patternGroup);
  }
  return entries;
}

QString NameFilterFor(const std::string& filter, const std::string& pattern) {
  const QStringList nameFilters = ToNameFilters(filter);
  const std::vector<FileFilter> pairs = ParseFileFilter(filter);
  for (size_t i = 0; i < pairs.size() && i < static_cast<size_t>(nameFilters.size()); ++i) {
    for (const std::string& candidate : SplitPatterns(pairs[i].pattern)) {
      if (candidate == pattern) return nameFilters[static_cast<qsizetype>(i)];
    }
  }
  return QString();
}

}  // namespace norvane::ui
