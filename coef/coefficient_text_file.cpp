#include "coef/coefficient_text_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace norvane {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The value a line (without its line end) stands for. The value is taken as
// text up to a NUL byte, which no frame can carry.
std::string ValueText(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  if (!line.empty() && line[0] == '-') return std::string(line.substr(0, 6));
  return "+" + std::string(line.substr(0, 5));
}

// The next line without its line end (LF, CRLF or CR); nothing at the end of
// the file.
std::optional<std::string> ReadLine(std::FILE* file) {
  std::string line;
  int c = std::getc(file);
  if (c == EOF) return std::nullopt;
  for (; c != EOF; c = std::getc(file)) {
    if (c == '\n') break;
    if (c == '\r') {
      const int next = std::getc(file);
      if (next != '\n' && next != EOF) std::ungetc(next, file);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace

std::optional<LinearisationTable> ReadCoefficientTextFile(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

  LinearisationTable table;
  for (std::string& value : table) {
    const std::optional<std::string> line = ReadLine(file.get());
    if (!line) break;
    value = ValueText(*line);
  }
  // A read error part-way would send a half table as if it were the file.
  if (std::ferror(file.get())) return std::nullopt;
  return table;
}

}  // namespace norvane
