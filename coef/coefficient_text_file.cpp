#include "coef/coefficient_text_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace norvane {
namespace {

// The longest piece of a line read at once; a longer line is read on as the
// next piece, which then counts as the next line.
constexpr int kLineBufferSize = 256;

std::string ValueText(const char* line) {
  std::string value = line[0] == '-' ? std::string(line, strnlen(line, 6))
                                     : "+" + std::string(line, strnlen(line, 5));
  // A short line would otherwise keep its line end ("7.5\n" or "7.5\r\n" from a
  // file made on another PC). Sent inside a command frame, a CR ends the frame
  // early and a LF is a stray byte, so neither belongs in the value.
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<LinearisationTable> ReadCoefficientTextFile(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) return std::nullopt;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

  LinearisationTable table;
  char line[kLineBufferSize];
  for (std::string& value : table) {
    if (!std::fgets(line, sizeof line, file.get())) break;
    value = ValueText(line);
  }
  // A read error part-way would send a half table as if it were the file.
  if (std::ferror(file.get())) return std::nullopt;
  return table;
}

}  // namespace norvane
