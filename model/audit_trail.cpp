#include "model/audit_trail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "link/result_codes.h"
#include "model/run_state.h"
#include "model/sha256.h"

namespace norvane {
namespace {

constexpr const char* kColumns[] = {"time",      "host", "port",   "model",  "serial",
                                    "operation", "file", "sha256", "result", "step"};
constexpr const char* kFileSeparator = " + ";
// A temporary name taken by a process killed long ago is skipped, not reused.
constexpr int kTemporaryNameTries = 100;

std::string Reason(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += kFileSeparator;
    text += parts[i];
  }
  return text;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Writes all of `bytes`, going on after a signal or a partial write (for the
// temporary file only: a row goes out in one write()).
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new, empty file of our own next to `path`.
int CreateTemporary(const std::string& path, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path target(path);
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    name = (target.parent_path() /
            ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
             std::to_string(counter++) + ".tmp"))
               .string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The file with its header, made whole under a temporary name and linked
// into place: a reader or another writer sees no file or a file that starts
// with the header, never an empty one. Another process may have made it
// first; then its file stays.
bool MakeFileWithHeader(const std::string& path, std::string& error) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    error = Reason("cannot make a file beside", path, errno);
    return false;
  }
  const bool written = WriteAll(fd, AuditCsvHeader());
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  bool made = written && closed;
  if (!made) {
    error = Reason("cannot write", temporary, written ? closeError : writeError);
  } else if (::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST) {
    error = Reason("cannot make", path, errno);
    made = false;
  }
  ::unlink(temporary.c_str());
  return made;
}

// O_NONBLOCK: a FIFO put in the file's place must not hold the program.
int OpenForAppend(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
}

}  // namespace

AuditFile::AuditFile(std::string path) : path_(std::move(path)) {}

bool AuditFile::Prepare(std::string& error) {
  if (path_.empty()) {
    error = "no place for the audit file: HOME is not set";
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
      error = "cannot make " + folder.string() + ": " + failed.message();
      return false;
    }
  }
  struct stat status;
  if (::stat(path_.c_str(), &status) != 0) {
    if (errno != ENOENT) {
      error = Reason("cannot reach", path_, errno);
      return false;
    }
    if (!MakeFileWithHeader(path_, error)) return false;
  } else if (!S_ISREG(status.st_mode)) {
    // A device (/dev/full) or a FIFO would swallow or hold the rows.
    error = path_ + " is not a regular file";
    return false;
  }
  const int fd = OpenForAppend(path_);
  if (fd < 0) {
    error = Reason("cannot append to", path_, errno);
    return false;
  }
  ::close(fd);
  return true;
}

bool AuditFile::Record(const AuditRow& row, std::string& error) {
  AuditRow whole = row;
  HashAuditFiles(whole);
  const std::string line = AuditCsvLine(UtcNow(), HostName(), whole);

  int fd = OpenForAppend(path_);
  if (fd < 0 && errno == ENOENT) {
    if (!Prepare(error)) return false;
    fd = OpenForAppend(path_);
  }
  if (fd < 0) {
    error = Reason("cannot append to", path_, errno);
    return false;
  }
  // One write() of the whole line: with O_APPEND the rows of several
  // processes never mix. A short write would leave half a row.
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  if (written < 0) {
    error = Reason("cannot write to", path_, writeError);
    return false;
  }
  if (static_cast<std::size_t>(written) != line.size()) {
    error = "short write to " + path_ + ": " + std::to_string(written) + " of " +
            std::to_string(line.size()) + " bytes";
    return false;
  }
  if (!closed) {
    error = Reason("cannot write to", path_, closeError);
    return false;
  }
  return true;
}

std::string DefaultAuditPath() {
  // The base directory rules: a relative XDG_STATE_HOME is to be ignored.
  const std::string stateHome = Environment("XDG_STATE_HOME");
  if (!stateHome.empty() && stateHome.front() == '/') return stateHome + "/norvane/audit.csv";
  const std::string home = Environment("HOME");
  if (home.empty()) return {};
  return home + "/.local/state/norvane/audit.csv";
}

std::string AuditCsvHeader() {
  return CsvLine(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)));
}

std::string AuditCsvLine(const std::string& time, const std::string& host, const AuditRow& row) {
  return CsvLine({time, host, row.port, row.model, row.serial, row.operation, Joined(row.files),
                  Joined(row.sha256), row.result, row.step});
}

void SetAuditOutcome(AuditRow& row, const model::OperationOutcome& outcome, int steps) {
  if (outcome.Ok()) {
    row.result = "ok";
    row.step.clear();
    return;
  }
  row.result = outcome.result == kResultCancelled ? "cancelled" : "failed";
  row.step = std::to_string(outcome.step) + " of " + std::to_string(steps);
  if (!outcome.failure.empty()) row.step += " " + outcome.failure;
}

void RecordAudit(const RunState& run, const AuditRow& row) {
  if (run.Audit == nullptr) return;
  AuditRow whole = row;
  HashAuditFiles(whole);
  std::string error;
  if (!run.Audit->Record(whole, error)) std::fprintf(stderr, "norvane: audit: %s\n", error.c_str());
}

std::string FileSha256(const std::string& path) {
  std::error_code failed;
  if (!std::filesystem::is_regular_file(path, failed)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  Sha256 hash;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    hash.Update(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) return {};
  return hash.Hex();
}

void HashAuditFiles(AuditRow& row) {
  for (std::size_t i = row.sha256.size(); i < row.files.size(); ++i) {
    row.sha256.push_back(FileSha256(row.files[i]));
  }
  // The record is read later and elsewhere: a path relative to the folder the
  // program ran in would name nothing there.
  for (std::string& file : row.files) {
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(file, failed);
    if (!failed && !file.empty()) file = whole.lexically_normal().string();
  }
}

}  // namespace norvane
