#include "ui/file_filter.h"

namespace norvane::ui {
namespace {

// Splits at every `separator`; n separators give n + 1 parts.
std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  const std::vector<std::string_view> parts = SplitAll(filter, '|');
  std::vector<FileFilter> filters;
  for (size_t i = 0; i < parts.size() && !parts[i].empty(); i += 2) {
    if (i + 1 >= parts.size() || parts[i + 1].empty()) break;
    filters.push_back(FileFilter{std::string(parts[i]), std::string(parts[i + 1])});
  }
  return filters;
}

std::vector<std::string> SplitPatterns(std::string_view pattern) {
  std::vector<std::string> patterns;
  for (std::string_view part : SplitAll(pattern, ';')) {
    if (!part.empty()) patterns.emplace_back(part);
  }
  return patterns;
}

std::string ApplyDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty() || path.empty() || path.back() == '/') return path;
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot > nameStart) return path;
  return path + "." + extension;
}

}  // namespace norvane::ui
