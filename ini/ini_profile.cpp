#include "ini/ini_profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

namespace norvane {
namespace {

// ---------------------------------------------------------------------------
// The text of an INI file

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A stray CR (a CRLF file edited on a system that kept the CR) counts as a blank.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char FoldAsciiCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

// One line of the file: its text starts at `begin` and is followed by
// `endLength` bytes of line end ("\r\n", "\n", or nothing on a last line).
struct Line {
  std::size_t begin;
  std::size_t length;
  std::size_t endLength;
};

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  std::size_t begin = content.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  while (begin < content.size()) {
    const std::size_t feed = content.find('\n', begin);
    if (feed == std::string_view::npos) {
      lines.push_back({begin, content.size() - begin, 0});
      break;
    }
    const bool crlf = feed > begin && content[feed - 1] == '\r';
    const std::size_t end = crlf ? feed - 1 : feed;
    lines.push_back({begin, end - begin, feed + 1 - end});
    begin = feed + 1;
  }
  return lines;
}

// The file's own line end: that of its first line; CRLF when it has none.
std::string_view LineEndStyle(std::string_view content) {
  const std::size_t feed = content.find('\n');
  if (feed != std::string_view::npos && (feed == 0 || content[feed - 1] != '\r')) return "\n";
  return "\r\n";
}

enum class LineKind { kOther, kSection, kKey };  // kOther: blank lines and comments

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;
  std::string_view value;
};

ParsedLine ParseLine(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || trimmed.front() == ';') return {};
  if (trimmed.front() == '[') {
    std::string_view name = trimmed.substr(1);
    name = name.substr(0, name.find(']'));  // an unclosed header runs to the end of the line
    return {LineKind::kSection, Trim(name), {}};
  }
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos)
    return {LineKind::kKey, trimmed, {}};  // a key without value
  return {LineKind::kKey, Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

struct KeyLocation {
  std::optional<std::size_t> sectionLine;  // header of the section's first occurrence
  std::size_t lastKeyLine = 0;             // its last key line, or the header
  std::optional<std::size_t> keyLine;      // the key's first line within it
  std::string_view keyName;                // the key's name as spelt in the file
  std::string_view value;
};

KeyLocation FindKey(std::string_view content, const std::vector<Line>& lines,
                    std::string_view section, std::string_view key) {
  KeyLocation found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine line = ParseLine(content.substr(lines[i].begin, lines[i].length));
    if (line.kind == LineKind::kSection) {
      if (found.sectionLine) break;  // the first occurrence has ended
      if (SameName(line.name, section)) found.sectionLine = found.lastKeyLine = i;
    } else if (line.kind == LineKind::kKey && found.sectionLine) {
      found.lastKeyLine = i;
      if (!found.keyLine && SameName(line.name, key)) {
        found.keyLine = i;
        found.keyName = line.name;
        found.value = line.value;
      }
    }
  }
  return found;
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string CutToBuffer(std::string_view text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  return std::string(text.substr(0, bufferSize - 1));
}

bool HasAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// Names and values that the line layout cannot carry, and names that the
// reader would not find again in the line written for them: a key that would
// read as a comment or a section header, blanks that the reader trims away, a
// name cut short at ']' or '='.
bool CanWrite(std::string_view section, std::span<const ProfileEntry> entries) {
  using namespace std::string_view_literals;
  const std::string_view lineBreaks = "\r\n\0"sv;
  if (HasAny(section, lineBreaks)) return false;
  const std::string headerLine = "[" + std::string(section) + "]";
  const ParsedLine header = ParseLine(headerLine);
  if (header.kind != LineKind::kSection || header.name != section) return false;
  for (const ProfileEntry& entry : entries) {
    if (HasAny(entry.key, lineBreaks) || HasAny(entry.value, lineBreaks)) return false;
    const std::string keyLine = std::string(entry.key) + "=";
    const ParsedLine parsed = ParseLine(keyLine);
    if (parsed.kind != LineKind::kKey || parsed.name != entry.key) return false;
  }
  return true;
}

void SetKey(std::string& content, std::string_view section, std::string_view key,
            std::string_view value) {
  const std::vector<Line> lines = SplitLines(content);
  const KeyLocation found = FindKey(content, lines, section, key);
  const std::string_view lineEnd = LineEndStyle(content);

  if (found.keyLine) {
    const Line& line = lines[*found.keyLine];
    std::string replacement(found.keyName);
    replacement += '=';
    replacement += value;
    content.replace(line.begin, line.length, replacement);
    return;
  }

  std::string added;
  std::size_t at = content.size();
  if (found.sectionLine) {
    const Line& anchor = lines[found.lastKeyLine];
    at = anchor.begin + anchor.length + anchor.endLength;
    if (anchor.endLength == 0) added += lineEnd;  // the anchor is a last line without line end
  } else {
    if (!content.empty() && content.back() != '\n') added += lineEnd;
    added += '[';
    added += section;
    added += ']';
    added += lineEnd;
  }
  added += key;
  added += '=';
  added += value;
  added += lineEnd;
  content.insert(at, added);
}

// ---------------------------------------------------------------------------
// Files

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string& content, struct stat& info) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  ReadResult result = ReadResult::kRead;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result = ReadResult::kFailed;
  } else {
    content.clear();
    char chunk[8192];
    for (;;) {
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got > 0) {
        content.append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        result = ReadResult::kFailed;
        break;
      }
    }
  }
  close(fd);
  return result;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Each file has one temporary of its own next to it, ".NAME.tmp", held under
// an exclusive lock from its creation until it is renamed over the file or
// removed. A save killed half-way leaves it behind, unlocked; the next save of
// that file removes it and starts afresh, so leftovers cannot pile up. Two
// saves of one file take turns on the lock instead of writing into the same
// temporary.
std::string TemporaryPathFor(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // Keep the name within the file system's limit whatever the target's length.
  const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
  return folder + "." + base + ".tmp";
}

bool LockExclusively(int fd) {
  for (;;) {
    if (flock(fd, LOCK_EX) == 0) return true;
    if (errno == EINTR) continue;
    // A file system without locks (NFS without its lock service): save
    // unlocked, as one program saving alone always could.
    return errno == ENOLCK || errno == EOPNOTSUPP;
  }
}

// Creates the temporary at `temporaryPath`, empty and locked, or gives -1.
int CreateTemporaryFile(const std::string& temporaryPath) {
  const char* path = temporaryPath.c_str();
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool created = true;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // Another user's leftover may be ours to remove but not to write.
      if (fd < 0 && errno == EACCES)
        fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) continue;  // its save has just ended
    }
    if (fd < 0) return -1;
    struct stat held {};
    if (!LockExclusively(fd) || fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      // A temporary we made and cannot use is not left behind.
      if (created) unlink(path);
      close(fd);
      return -1;
    }
    // Once the lock is ours, the save that held it has renamed or removed it.
    struct stat atPath {};
    const bool stillThere =
        lstat(path, &atPath) == 0 && atPath.st_dev == held.st_dev && atPath.st_ino == held.st_ino;
    if (stillThere && created) return fd;
    // Still there but not created by us: a killed save left it. A fresh file
    // takes the folder's default permissions, not those of the leftover.
    if (stillThere) unlink(path);
    close(fd);
  }
  return -1;
}

// Gives up the temporary of a save that does not go ahead.
void DiscardTemporaryFile(int fd, const std::string& temporaryPath) {
  unlink(temporaryPath.c_str());  // while the lock makes sure it is still ours
  close(fd);
}

// Puts `content` in place of the file at `target` through the locked
// temporary `fd`. `original` is the replaced file's status, or null for a new
// file.
bool ReplaceFile(int fd, const std::string& temporaryPath, const std::string& target,
                 std::string_view content, const struct stat* original) {
  bool ok = WriteAll(fd, content);
  if (ok && original) {
    // Ownership only changes when we run with the rights to change it.
    if (fchown(fd, original->st_uid, original->st_gid) != 0) {
    }
    ok = fchmod(fd, original->st_mode & 07777) == 0;
  }
  ok = ok && fsync(fd) == 0;
  // Renamed before the lock goes with close(), so no other save takes the
  // finished temporary for a leftover.
  ok = ok && rename(temporaryPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    DiscardTemporaryFile(fd, temporaryPath);
    return false;
  }
  close(fd);  // the data is synced: close has nothing left to report
  // Make the rename itself durable; the data is already safe if this fails.
  const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

// A save worked out from the file as it is now.
struct Edit {
  ReadResult read = ReadResult::kMissing;
  struct stat info {};
  std::string target;  // the file to replace: an absolute path, through links
  std::string before;
  std::string after;

  bool ChangesNothing() const { return read == ReadResult::kRead && after == before; }
};

// Reads the file at `path` and sets the entries in its content. False when
// the file cannot be written.
bool PlanEdit(const std::string& path, std::string_view section,
              std::span<const ProfileEntry> entries, Edit& edit) {
  edit.read = ReadWholeFile(path, edit.before, edit.info);
  if (edit.read == ReadResult::kFailed) return false;
  char resolved[PATH_MAX];
  if (edit.read == ReadResult::kRead) {
    // A read-only file stays read-only, even though a rename could replace it.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // Through a symbolic link the file it points to is replaced, not the link.
    if (!realpath(path.c_str(), resolved)) return false;
    edit.target = resolved;
  } else {
    edit.before.clear();
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty()) return false;
    // Spelt like the target of an existing file, so that both name one temporary.
    if (!realpath(FolderOf(path).c_str(), resolved)) return false;
    edit.target = resolved;
    if (!edit.target.ends_with('/')) edit.target += '/';
    edit.target += name;
  }
  edit.after = edit.before;
  for (const ProfileEntry& entry : entries) SetKey(edit.after, section, entry.key, entry.value);
  return true;
}

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultText,
                              std::size_t bufferSize) {
  std::string content;
  struct stat info {};
  if (ReadWholeFile(path, content, info) == ReadResult::kRead) {
    const KeyLocation found = FindKey(content, SplitLines(content), section, key);
    if (found.keyLine) return CutToBuffer(StripQuotes(found.value), bufferSize);
  }
  while (!defaultText.empty() && defaultText.back() == ' ') defaultText.remove_suffix(1);
  return CutToBuffer(defaultText, bufferSize);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  const ProfileEntry entry{key, value};
  return WriteProfileStrings(path, section, std::span(&entry, 1));
}

bool WriteProfileStrings(const std::string& path, std::string_view section,
                         std::span<const ProfileEntry> entries) {
  if (!CanWrite(section, entries)) return false;
  Edit planned;
  if (!PlanEdit(path, section, entries, planned)) return false;
  if (planned.ChangesNothing()) return true;

  const std::string temporaryPath = TemporaryPathFor(planned.target);
  const int fd = CreateTemporaryFile(temporaryPath);
  if (fd < 0) return false;
  // Another save of this file may have ended while we waited for the lock:
  // start from what it wrote, so that its keys stay.
  Edit edit;
  if (!PlanEdit(path, section, entries, edit) || edit.target != planned.target) {
    DiscardTemporaryFile(fd, temporaryPath);
    return false;
  }
  if (edit.ChangesNothing()) {
    DiscardTemporaryFile(fd, temporaryPath);
    return true;
  }
  return ReplaceFile(fd, temporaryPath, edit.target, edit.after,
                     edit.read == ReadResult::kRead ? &edit.info : nullptr);
}

}  // namespace norvane
