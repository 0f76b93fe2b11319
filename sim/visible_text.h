#pragma once
// Line traffic made readable for a log: "\r", "\n", "\t", "\\" and "\xNN" for
// every other byte outside printable ASCII.

#include <string>
#include <string_view>

namespace norvane::sim {

std::string VisibleText(std::string_view bytes);

}  // namespace norvane::sim
