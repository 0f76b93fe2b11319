#pragma once
// The INI layer's documented rules (ini/ini_profile.h), written out on their
// own so the targets can tell what a save must do and what must read back.

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane::fuzz {

inline bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

inline bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

inline bool HasBlankAtAnEnd(std::string_view name) {
  return !name.empty() && (IsBlankOrTab(name.front()) || IsBlankOrTab(name.back()));
}

// Names the reader could not find again, and text the line layout cannot carry.
inline bool SectionRefused(std::string_view section) {
  return HasLineBreakOrNul(section) || HasBlankAtAnEnd(section) ||
         section.find(']') != std::string_view::npos;
}

inline bool KeyRefused(std::string_view key) {
  return HasLineBreakOrNul(key) || HasBlankAtAnEnd(key) ||
         key.find('=') != std::string_view::npos || key.starts_with(';') || key.starts_with('[');
}

// Blanks and tabs around a value are dropped, then one matching pair of
// quotes, then the buffer keeps bufferSize - 1 characters.
inline std::string ExpectedReadBack(std::string_view value, std::size_t bufferSize) {
  while (!value.empty() && IsBlankOrTab(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlankOrTab(value.back())) value.remove_suffix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return bufferSize == 0 ? std::string() : std::string(value.substr(0, bufferSize - 1));
}

// Names compare without regard to the case of ASCII letters; other bytes
// compare exactly.
inline char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace norvane::fuzz
