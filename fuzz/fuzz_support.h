#pragma once
// What every fuzz target shares: CHECK, which stops the run with a clear
// message when a reader breaks one of its promises; the input cut into
// fields; and one scratch file per process for the readers that take a path.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::fuzz {

[[noreturn]] inline void Fail(const char* promise, const char* condition, const char* file,
                              int line) {
  std::fprintf(stderr, "\nbroken promise: %s\n  check: %s\n  at %s:%d\n", promise, condition, file,
               line);
  std::abort();  // libFuzzer keeps the input that got here
}

// CHECK(condition, "the promise in words"): aborts with both when false.
#define CHECK(condition, promise) \
  ((condition) ? (void)0 : ::norvane::fuzz::Fail((promise), #condition, __FILE__, __LINE__))

// Fields of an input are separated by the ASCII unit separator (0x1F); only
// the last field, which takes the rest, can hold one.
inline constexpr char kFieldSeparator = '\x1f';

// The input cut into `count` fields; the last one takes the rest,
// separators included. Fields the input does not reach are empty.
inline std::vector<std::string_view> Fields(const std::uint8_t* data, std::size_t size,
                                            std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> fields(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t end = i + 1 < count ? rest.find(kFieldSeparator) : std::string_view::npos;
    fields[i] = rest.substr(0, end);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return fields;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One folder per process, made at the first use and removed at exit, holding
// the one file the readers are pointed at. The INI layer syncs every save; a
// memory file system makes that free, so /dev/shm is taken when $TMPDIR is
// not set.
class ScratchFolder {
 public:
  static ScratchFolder& Get() {
    static ScratchFolder folder;
    return folder;
  }

  const std::string& Folder() const { return folder_; }
  const std::string& FilePath() const { return file_; }

  // Names in the folder other than the scratch file (a temporary a save left).
  std::vector<std::string> Strays() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path() != file_) names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || *base == '\0')
      base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/norvane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("norvane fuzz: mkdtemp");
      std::abort();
    }
    folder_ = pattern;
    file_ = folder_ + "/input";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
  std::string file_;
};

// Replaces the scratch file's content with `bytes` and gives its path.
inline const std::string& WriteScratchFile(std::string_view bytes) {
  const std::string& path = ScratchFolder::Get().FilePath();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  while (ok && !bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    ok = written > 0;
    if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (fd >= 0) close(fd);
  CHECK(ok, "the scratch file can be written");
  return path;
}

inline std::string ReadScratchFile() {
  std::string content;
  const int fd = open(ScratchFolder::Get().FilePath().c_str(), O_RDONLY | O_CLOEXEC);
  CHECK(fd >= 0, "the scratch file can be read");
  char chunk[4096];
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
    content.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return content;
}

}  // namespace norvane::fuzz
