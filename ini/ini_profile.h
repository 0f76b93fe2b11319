#pragma once
// Reading and writing single keys of INI-layout files: "[section]" lines open
// a section, "key=value" lines follow. Configuration files, coefficient files
// and the scale presets file all use this layout, and many come from the field
// or were edited by hand, so the reader is forgiving:
//   - section and key names compare without regard to case (ASCII letters
//     only; every other byte, such as a Shift_JIS name, compares exactly);
//   - blanks and tabs around names and values are ignored;
//   - a value wrapped in one matching pair of double or single quotes is read
//     without them;
//   - lines whose first non-blank character is ';' are comments;
//   - the first of two equal keys in a section is the one read and written,
//     and a section that appears twice is only looked up in its first
//     occurrence;
//   - CRLF and LF line ends are both read; a leading UTF-8 byte order mark is
//     skipped.
// Names and values are bytes and are never transcoded.
//
// Every call opens, reads and closes the file; nothing is cached.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace norvane {

// The value of `key` in `section`, as a buffer of `bufferSize` characters
// would hold it: at most bufferSize - 1 characters are kept. A missing file,
// section or key gives `defaultText` (without trailing blanks, cut the same
// way).
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultText,
                              std::size_t bufferSize);

struct ProfileEntry {
  std::string_view key;
  std::string_view value;
};

// Sets `key` in `section` to `value` and reports whether the file now holds it.
//   - A missing file is created, a missing section is added at the end of the
//     file.
//   - An existing key (its first occurrence) is replaced in place by
//     "<name as spelt in the file>=<value>", keeping that line's own line end.
//   - A new key goes right after the last key line of the section, so blank
//     lines and comments that follow the section's keys stay after it.
//   - Every other byte of the file stays as it was. New lines take the file's
//     own line end (the first one found); a file without any gets CRLF.
// Names the reader could not find again in the line written for them are
// refused, as are names and values the line layout cannot carry: the write
// fails when a name or the value holds a line break or NUL, a section or key
// name starts or ends with a blank or tab, a section name holds ']', or a key
// holds '=' or starts with ';' (a comment) or '[' (a section header). Every
// other name reads back, the empty name too ("[]" and "=value" lines).
// The file is replaced as a whole: the new content goes to the file's own
// temporary, ".NAME.tmp" in the same folder (NAME: the first 200 bytes of the
// file's name, through a link that of the file it points to), which is synced
// and renamed over the original only when complete, with the original's
// permission bits. The temporary is held under an exclusive lock (flock) from
// its creation to its rename, so two saves of one file, in one program or two,
// take turns, and the second starts from what the first saved. A save killed
// half-way can leave the temporary behind; the next save of that file removes
// it (the name belongs to this layer), so there is never more than one per
// file. On a file system without locks, saves go on unlocked. A write that
// fails leaves the original untouched and no temporary file behind. It fails
// when the folder does not exist, the path is not a regular file, the existing
// file is not writable by us, the disk is full, something other than a file has
// the temporary's name, or a name or the value is refused as above.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

// Several keys of one section in a single replacement of the file: the result
// is the same as writing them one after the other in order, but either all of
// them are saved or none.
bool WriteProfileStrings(const std::string& path, std::string_view section,
                         std::span<const ProfileEntry> entries);

}  // namespace norvane
