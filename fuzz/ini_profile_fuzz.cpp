// The INI layer over any file: reads keep to the layout's rules, and a save
// succeeds exactly when the layer's header allows it, makes the value read
// back, leaves every other key and no temporary behind.
//
// Input: section, key, value, other section, other key, file content.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/ini_rules.h"
#include "ini/ini_profile.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kWholeValue = static_cast<std::size_t>(-1);  // a buffer nothing fills

struct KeyRead {
  bool present = false;
  std::string value;
  bool operator==(const KeyRead&) const = default;
};

// A missing key gives the default, so a key is there when two defaults read
// the same.
KeyRead ReadKey(const std::string& path, std::string_view section, std::string_view key) {
  const std::string plain = ReadProfileString(path, section, key, "", kWholeValue);
  const std::string other = ReadProfileString(path, section, key, "-", kWholeValue);
  return {plain == other, plain};
}

std::string WithAsciiCase(std::string_view name, bool upper) {
  std::string changed(name);
  for (char& c : changed) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return changed;
}

std::string WithCrlf(std::string_view content) {
  std::string crlf;
  for (char c : content) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

void CheckReads(const std::string& content, std::string_view section, std::string_view key) {
  const std::string& path = WriteScratchFile(content);
  const KeyRead read = ReadKey(path, section, key);
  if (read.present) {
    CHECK(read.value.find('\n') == std::string::npos, "a value ends with its line");
  } else {
    CHECK(ReadProfileString(path, section, key, "gone \t  ", kWholeValue) == "gone \t",
          "a missing key gives the default without its trailing blanks");
  }
  const std::string shown = read.present ? read.value : std::string("gone");
  for (std::size_t size : {0, 1, 2, 5}) {
    const std::string cut = ReadProfileString(path, section, key, "gone", size);
    CHECK(cut == shown.substr(0, size == 0 ? 0 : size - 1),
          "a buffer of n characters keeps the first n - 1");
  }
  CHECK(ReadKey(path, WithAsciiCase(section, true), WithAsciiCase(key, false)) == read,
        "names compare without regard to ASCII case");

  if (!content.starts_with(kByteOrderMark)) {
    WriteScratchFile(std::string(kByteOrderMark) + content);
    CHECK(ReadKey(path, section, key) == read, "a leading byte order mark is skipped");
  }
  if (content.find('\r') == std::string::npos) {
    WriteScratchFile(WithCrlf(content));
    CHECK(ReadKey(path, section, key) == read, "CRLF and LF files read the same");
  }
}

void CheckSave(const std::string& content, std::string_view section, std::string_view key,
               std::string_view value, std::string_view otherSection, std::string_view otherKey) {
  const std::string& path = WriteScratchFile(content);
  const KeyRead otherBefore = ReadKey(path, otherSection, otherKey);
  const bool refused = SectionRefused(section) || KeyRefused(key) || HasLineBreakOrNul(value);

  const bool saved = WriteProfileString(path, section, key, value);
  CHECK(saved == !refused, "a save into a writable file fails only for what the layer refuses");
  CHECK(ScratchFolder::Get().Strays().empty(), "a save leaves no temporary file behind");
  if (!saved) {
    CHECK(ReadScratchFile() == content, "a refused save leaves the file as it was");
    return;
  }
  const KeyRead back = ReadKey(path, section, key);
  CHECK(back.present, "a saved key is found again");
  CHECK(back.value == ExpectedReadBack(value, kWholeValue), "a saved value reads back");
  if (!SameName(otherSection, section) || !SameName(otherKey, key)) {
    CHECK(ReadKey(path, otherSection, otherKey) == otherBefore, "a save changes no other key");
  }
}

void CheckSaveOfTwo(const std::string& content, std::string_view section, std::string_view key,
                    std::string_view otherKey, std::string_view value) {
  const std::string& path = WriteScratchFile(content);
  const ProfileEntry entries[] = {{key, value}, {otherKey, value}};
  const bool refused = SectionRefused(section) || KeyRefused(key) || KeyRefused(otherKey) ||
                       HasLineBreakOrNul(value);

  const bool saved = WriteProfileStrings(path, section, entries);
  CHECK(saved == !refused, "a save of several keys fails only for what the layer refuses");
  const std::string together = ReadScratchFile();
  if (!saved) {
    CHECK(together == content, "one refused name saves none");
    return;
  }
  WriteScratchFile(content);
  CHECK(WriteProfileString(path, section, key, value), "the first key saves alone");
  CHECK(WriteProfileString(path, section, otherKey, value), "the second key saves alone");
  CHECK(ReadScratchFile() == together, "keys saved together give the file of single saves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto field = Fields(data, size, 6);
  const std::string content(field[5]);
  CheckReads(content, field[0], field[1]);
  CheckReads(content, field[3], field[4]);
  CheckSave(content, field[0], field[1], field[2], field[3], field[4]);
  CheckSaveOfTwo(content, field[0], field[1], field[4], field[2]);
  return 0;
}
