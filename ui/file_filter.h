#pragma once
// File dialog filters written as "DESCRIPTION|PATTERN|DESCRIPTION|PATTERN||".
// Every front end shows the descriptions exactly as written: in
// "A(*.a)|*.a|;B(*.b)|*.b||" the second description is ";B(*.b)", leading ';'
// included, because the platform's own dialog shows it that way.

#include <string>
#include <string_view>
#include <vector>

namespace norvane::ui {

struct FileFilter {
  std::string description;  // as written
  std::string pattern;      // "*.rzd", or several joined by ';': "*.a;*.b"
  bool operator==(const FileFilter&) const = default;
};

// The pairs in order. Reading stops at the first empty description (the "||"
// end mark); a description without a pattern is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// "*.a;*.b" -> {"*.a", "*.b"}; empty parts are dropped.
std::vector<std::string> SplitPatterns(std::string_view pattern);

// A name typed without an extension gets ".extension", as the file dialogs do
// with their default extension. A name whose last path component already has
// a '.' (other than a leading one) is left alone, as is any name when
// `extension` is empty.
std::string ApplyDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace norvane::ui
