/*
 * Tests the INI profile reader and writer against files written byte by byte into a fresh
 * TempFolder. The read tests check how a value is found and cut: case-folded names, quotes,
 * comments, the first section and key, and the buffer size. The write tests check that a write
 * changes only one line and keeps the file's line-end style. They also check that refused names
 * and failed writes change nothing, that a killed or competing save leaves a whole file, and which
 * temporary file may be left. Many cases read the written file back, so writer and reader are
 * checked together.
 */
#include "ini/ini_profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace norvane {
namespace {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

// Each case rewrites the whole file, then reads one key. bufferSize counts a terminating
// character, so the value is cut to bufferSize - 1 characters: 4 gives "123", 1 and 0 give "".
// Quotes are removed before the cut, so "\"12345\"" with 4 also gives "123". The default is
// stripped of trailing blanks and cut the same way: "abcdef" with 3 gives "ab".
TEST(ReadProfileString, ReadsFilesAsTheyComeFromTheField) {
  struct Case {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string defaultText;
    std::size_t bufferSize;
    std::string expected;
  };
  // 300 characters is longer than the 256-character buffer of its case, so only the first 255 come
  // back.
  const std::string longValue(300, '7');
  const std::vector<Case> cases = {
      {"names without case", "[Set632X]\r\nMODULE=6150\r\n", "set632x", "module", "", 512, "6150"},
      {"LF line ends", "[s]\nk=v\n", "s", "k", "", 512, "v"},
      {"no line end at the end", "[s]\r\nk=last", "s", "k", "", 512, "last"},
      {"blanks and tabs", " [ s ] \r\n \t k \t=\t v 1 \t\r\n", "s", "k", "", 512, "v 1"},
      {"double quotes", "[s]\r\nk= \"a b\" \r\n", "s", "k", "", 512, "a b"},
      {"single quotes", "[s]\r\nk='x'\r\n", "s", "k", "", 512, "x"},
      {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", "d", 512, ""},
      {"unmatched quotes", "[s]\r\nk=\"x'\r\n", "s", "k", "", 512, "\"x'"},
      {"a lone quote", "[s]\r\nk=\"\r\n", "s", "k", "", 512, "\""},
      {"'=' inside the value", "[s]\r\nk=a=b\r\n", "s", "k", "", 512, "a=b"},
      {"empty value", "[s]\r\nk=\r\n", "s", "k", "d", 512, ""},
      {"key without '='", "[s]\r\nflag\r\n", "s", "flag", "d", 512, ""},
      {"first of two keys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "", 512, "1"},
      {"first of two sections", "[s]\r\na=1\r\n[t]\r\n[S]\r\na=2\r\n", "s", "a", "", 512, "1"},
      {"key only in a second occurrence", "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n", "s", "b", "d", 512,
       "d"},
      {"key of another section", "[t]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "k", "d", 512, "d"},
      {"key before any section", "k=1\r\n[s]\r\n", "s", "k", "d", 512, "d"},
      {"commented key", "[s]\r\n;k=1\r\n ; k=2\r\n", "s", "k", "d", 512, "d"},
      {"key after a comment", "[s]\r\n;k=1\r\nk=2\r\n", "s", "k", "", 512, "2"},
      {"comment after the header", "[s] ; settings\r\nk=1\r\n", "s", "k", "", 512, "1"},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "", 512, "1"},
      {"Shift_JIS section", "[\x83\xCA\x56]\r\nvprint_0=0-100uV\r\n", "\x83\xCAv", "vprint_0", "",
       32, "0-100uV"},
      {"high bytes compare exactly", "[\x83\xCA\x56]\r\nv_0=1\r\n", "\x83\xEA\x56", "v_0", "d", 32,
       "d"},
      {"cut by the buffer", "[s]\r\nk=123456\r\n", "s", "k", "", 4, "123"},
      {"exactly fits", "[s]\r\nk=123456\r\n", "s", "k", "", 7, "123456"},
      {"one-character buffer", "[s]\r\nk=123456\r\n", "s", "k", "", 1, ""},
      {"no buffer", "[s]\r\nk=123456\r\n", "s", "k", "", 0, ""},
      {"quotes go before the cut", "[s]\r\nk=\"12345\"\r\n", "s", "k", "", 4, "123"},
      {"255 of a long value", "[s]\r\nk=" + longValue + "\r\n", "s", "k", "", 256,
       longValue.substr(0, 255)},
      {"missing key gives the default", "[s]\r\n", "s", "k", "abc", 512, "abc"},
      {"default without trailing blanks", "[s]\r\n", "s", "k", "abc  ", 512, "abc"},
      {"default cut by the buffer", "[s]\r\n", "s", "k", "abcdef", 3, "ab"},
  };
  // One path serves every case; WriteBytes replaces the whole content, so no case sees the bytes
  // of the one before it.
  TempFolder folder;
  const std::string path = folder.Path("profile.ini");
  for (const Case& c : cases) {
    WriteBytes(path, c.file);
    EXPECT_EQ(ReadProfileString(path, c.section, c.key, c.defaultText, c.bufferSize), c.expected)
        << c.what;
  }
}

TEST(ReadProfileString, UnreadablePathGivesTheDefault) {
  TempFolder folder;
  // A file, a folder or the TempFolder's own path that cannot be read as a file all yield the
  // default text rather than an error.
  EXPECT_EQ(ReadProfileString(folder.Path("missing.rzd"), "s", "k", "d", 512), "d");
  EXPECT_EQ(ReadProfileString(folder.Path("no/such/folder.rzd"), "s", "k", "", 512), "");
  EXPECT_EQ(ReadProfileString(folder.Path(""), "s", "k", "d", 512), "d");  // the folder itself
}

// Each case starts from `before`, writes one key and compares every byte of the result.
TEST(WriteProfileString, ChangesOnlyTheKeyAndKeepsEveryOtherByte) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // no value: the file does not exist
    std::string section;
    std::string key;
    std::string value;
    std::string after;
  };
  // The cases keep these rules: a replaced line keeps the file's spelling of the key ("KEY"
  // rewrites "  Key = old " as "Key=new"); a new key goes after the last key of the first matching
  // section, ahead of blank lines, comments and commented keys; a new section goes at the end; the
  // first line end in the file sets the style of added lines ("[s]\r\na=1\n" gets "k=v\r\n"); a
  // replaced last line without a line end stays without one.
  const std::vector<Case> cases = {
      {"new file", std::nullopt, "set632x", "module", "6150", "[set632x]\r\nmodule=6150\r\n"},
      {"empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"replace in place, names without case",
       "; note\r\n[S]\r\na=1\r\n  Key = old \r\n\r\n[t]\r\nkey=x\r\n", "s", "KEY", "new",
       "; note\r\n[S]\r\na=1\r\nKey=new\r\n\r\n[t]\r\nkey=x\r\n"},
      {"append after the last key", "[s]\r\na=1\r\n\r\n; about t\r\n[t]\r\nb=2\r\n", "s", "c", "3",
       "[s]\r\na=1\r\nc=3\r\n\r\n; about t\r\n[t]\r\nb=2\r\n"},
      {"append to a section without keys", "[s]\r\n\r\n[t]\r\n", "s", "k", "v",
       "[s]\r\nk=v\r\n\r\n[t]\r\n"},
      {"commented key is not replaced", "[s]\r\na=1\r\n;k=old\r\n", "s", "k", "v",
       "[s]\r\na=1\r\nk=v\r\n;k=old\r\n"},
      {"new section at the end", "[t]\r\nb=2\r\n\r\n", "s", "k", "v",
       "[t]\r\nb=2\r\n\r\n[s]\r\nk=v\r\n"},
      {"LF file, new key", "[s]\na=1\n", "s", "k", "v", "[s]\na=1\nk=v\n"},
      {"LF file, new section", "[t]\nb=2\n", "s", "k", "v", "[t]\nb=2\n[s]\nk=v\n"},
      {"LF file, replace", "[s]\nk=1\n", "s", "k", "2", "[s]\nk=2\n"},
      {"the first line end sets the style", "[s]\r\na=1\n", "s", "k", "v", "[s]\r\na=1\nk=v\r\n"},
      {"no line end, append", "[s]\r\na=1", "s", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
      {"no line end, new section", "[t]\nb=2", "s", "k", "v", "[t]\nb=2\n[s]\nk=v\n"},
      {"no line end, replace", "[s]\r\nk=1", "s", "k", "2", "[s]\r\nk=2"},
      {"no line end anywhere", "[s]", "s", "k", "v", "[s]\r\nk=v\r\n"},
      {"first of two keys", "[s]\r\nk=1\r\nk=2\r\n", "s", "K", "9", "[s]\r\nk=9\r\nk=2\r\n"},
      {"first of two sections", "[s]\r\na=1\r\n[t]\r\n[s]\r\nk=1\r\n", "s", "k", "9",
       "[s]\r\na=1\r\nk=9\r\n[t]\r\n[s]\r\nk=1\r\n"},
      {"Shift_JIS section", "[K]\r\nt_0=1\r\n[\x83\xCA\x56]\r\nv_0=1\r\n", "\x83\xCAV", "v_0", "2",
       "[K]\r\nt_0=1\r\n[\x83\xCA\x56]\r\nv_0=2\r\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "2",
       "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
      {"empty value", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so the listing below shows only what this write left.
    TempFolder folder;
    const std::string path = folder.Path("profile.ini");
    // With no `before`, the file does not exist and the write must create it.
    if (c.before) WriteBytes(path, *c.before);
    EXPECT_TRUE(WriteProfileString(path, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
    // Only the profile itself may remain: any temporary file used by the save must be gone.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"profile.ini"}) << c.what;
    // Reading back through ReadProfileString proves that the written line is the one the reader
    // finds.
    EXPECT_EQ(ReadProfileString(path, c.section, c.key, "missing", 512), c.value) << c.what;
  }
}

TEST(WriteProfileStrings, WritesLikeSingleWritesInOrder) {
  // The file uses LF line ends, and its section already has a key "b".
  TempFolder folder;
  const std::string path = folder.Path("profile.ini");
  WriteBytes(path, "[s]\nb=old\n\n[t]\nx=1\n");
  // "B" replaces "b" in place under the file's spelling. "a" and "c" are appended after it, and
  // the final "a" then replaces "a=1" where it stands. That gives "b=2\na=4\nc=3" and not four new
  // lines.
  const ProfileEntry entries[] = {{"a", "1"}, {"B", "2"}, {"c", "3"}, {"a", "4"}};
  ASSERT_TRUE(WriteProfileStrings(path, "s", entries));
  EXPECT_EQ(ReadBytes(path), "[s]\nb=2\na=4\nc=3\n\n[t]\nx=1\n");
}

// A write that fails must leave the file as it was and nothing else behind.
TEST(WriteProfileString, FailureLeavesTheOriginalAndNoTemporaryFile) {
  // Case for a write that must be refused. `path` is relative to the folder and names field.rzd, a
  // folder, a missing folder or a file not yet made.
  struct Case {
    const char* what;
    const char* path;  // inside the test's folder
    std::string section;
    std::string key;
    std::string value;
  };
  // Refused are line breaks in the value; '=' or NUL in the key; ']' in the section; a key
  // starting with ';' or '['; and blanks or tabs around a key or section. The last case shows that
  // a refused name creates no new file either.
  const std::vector<Case> cases = {
      {"folder missing", "no-such-folder/new.rzd", "s", "k", "v"},
      {"path is a folder", "folder.rzd", "s", "k", "v"},
      {"line feed in the value", "field.rzd", "s", "k", "1\n[x]"},
      {"carriage return in the value", "field.rzd", "s", "k", "1\r"},
      {"'=' in the key", "field.rzd", "s", "k=1", "v"},
      {"']' in the section", "field.rzd", "s]", "k", "v"},
      {"NUL in the key", "field.rzd", "s", std::string("k\0x", 3), "v"},
      {"key read as a comment", "field.rzd", "s", ";k", "v"},
      {"key read as a section header", "field.rzd", "s", "[k", "v"},
      {"key read as a closed section header", "field.rzd", "s", "[k]", "v"},
      {"blank before the key", "field.rzd", "s", " k", "v"},
      {"blank after the key", "field.rzd", "s", "k ", "v"},
      {"tab before the key", "field.rzd", "s", "\tk", "v"},
      {"tab after the key", "field.rzd", "s", "k\t", "v"},
      {"key of blanks only", "field.rzd", "s", " ", "v"},
      {"blank before the section", "field.rzd", " s", "k", "v"},
      {"blank after the section", "field.rzd", "s ", "k", "v"},
      {"tab before the section", "field.rzd", "\ts", "k", "v"},
      {"tab after the section", "field.rzd", "s\t", "k", "v"},
      {"refused name for a new file", "new.rzd", "s", ";k", "v"},
  };
  const std::string original = "[s]\r\nk=1\r\n";
  for (const Case& c : cases) {
    TempFolder folder;
    // Every case starts with the same field.rzd and a folder named folder.rzd. The listing taken
    // before the write is what must still be there afterwards.
    WriteBytes(folder.Path("field.rzd"), original);
    ASSERT_EQ(mkdir(folder.Path("folder.rzd").c_str(), 0755), 0);
    const std::vector<std::string> namesBefore = folder.Names();

    EXPECT_FALSE(WriteProfileString(folder.Path(c.path), c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(ReadBytes(folder.Path("field.rzd")), original) << c.what;
    // An equal listing shows that no file was created or removed and no temporary was left.
    EXPECT_EQ(folder.Names(), namesBefore) << c.what;
  }
}

// Every name that is not refused is found again: a second write replaces the
// first instead of adding a line the reader cannot see.
TEST(WriteProfileString, EveryAcceptedNameReadsBack) {
  // Names with ';', '[', ']', quotes, blanks inside, or empty names are accepted. Each case writes
  // twice and expects one line.
  struct Case {
    const char* what;
    std::string section;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"sensor name", "Set632x", "Pt100(ITS-90)"},
      {"quote inside a name", "Set632x", "JPt100(JIS'89)"},
      {"digits and underscore", "Set632x", "24_4V"},
      {"debug key", "Set632x", "@DEBUG"},
      {"digits only", "0000", "0000"},
      {"Shift_JIS names", "\x83\xCA\x56", "\x83\xCA\x56"},
      {"blank inside names", "my set", "range 1"},
      {"';' inside the key", "s", "a;b"},
      {"brackets inside the key", "s", "a[1]"},
      {"']' ends the key", "s", "k]"},
      {"quoted key", "s", "\"k\""},
      {"empty key", "s", ""},
      {"empty section", "", "k"},
      {"section starting with ';'", ";s", "k"},
      {"section starting with '['", "[s", "k"},
      {"section starting with '='", "=s", "k"},
  };
  // A comment and another section come first, so the new section must be appended after them
  // without touching them.
  const std::string start = "; notes\r\n[other]\r\nx=0\r\n";
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.Path("profile.ini");
    WriteBytes(path, start);
    // The second write must find the line made by the first; otherwise the file would hold two
    // "k=" lines and the exact byte check below would fail.
    EXPECT_TRUE(WriteProfileString(path, c.section, c.key, "1")) << c.what;
    EXPECT_TRUE(WriteProfileString(path, c.section, c.key, "2")) << c.what;
    EXPECT_EQ(ReadProfileString(path, c.section, c.key, "missing", 512), "2") << c.what;
    // The new section follows the CRLF style of the start text.
    EXPECT_EQ(ReadBytes(path), start + "[" + c.section + "]\r\n" + c.key + "=2\r\n") << c.what;
    EXPECT_EQ(ReadProfileString(path, "other", "x", "missing", 512), "0") << c.what;
  }
}

TEST(WriteProfileStrings, OneRefusedNameSavesNone) {
  TempFolder folder;
  const std::string path = folder.Path("field.rzd");
  WriteBytes(path, "[s]\r\na=0\r\n");
  // The refused ";b" comes after an accepted "a", yet even "a" must not be saved.
  const ProfileEntry entries[] = {{"a", "1"}, {";b", "2"}, {"c", "3"}};
  EXPECT_FALSE(WriteProfileStrings(path, "s", entries));
  EXPECT_EQ(ReadBytes(path), "[s]\r\na=0\r\n");
  // The check of the listing shows that no temporary is left once the batch is refused.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"field.rzd"});
}

// A full disk is simulated with a file size limit in a child process: the
// replacement cannot be written completely.
TEST(WriteProfileString, FullDiskLeavesTheOriginalAndNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.Path("field.rzd");
  // Above 8000 bytes, so any rewrite of this file crosses the 4096-byte limit set in the child.
  const std::string original = "[s]\r\nk=1\r\n[notes]\r\ntext=" + std::string(8000, 'n') + "\r\n";
  WriteBytes(path, original);

  // The limit is set in a child process so that it does not reach the test process or the tests
  // after it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ turns a write past the limit into a failing call instead of a killed child,
    // so the save has to notice the failure.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is inverted: 0 means the save reported failure, as expected, and 1 means it
    // claimed success.
    _exit(WriteProfileString(path, "s", "k", "2") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // A signal or a nonzero code here means the save claimed success or was killed.
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"field.rzd"});
}

TEST(WriteProfileString, KeepsPermissionBitsAndWritesThroughLinks) {
  TempFolder folder;
  const std::string target = folder.Path("target.rzd");
  const std::string link = folder.Path("link.rzd");
  WriteBytes(target, "[s]\r\nk=1\r\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  // A relative link target, so the link resolves to target.rzd inside the folder.
  ASSERT_EQ(symlink("target.rzd", link.c_str()), 0);

  ASSERT_TRUE(WriteProfileString(link, "s", "k", "2"));
  struct stat info {};
  // lstat looks at the link itself: it must still be a link and not a regular file put in its
  // place.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The target's mode bits, 0640, must survive the rewrite.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(target), "[s]\r\nk=2\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.rzd", "target.rzd"}));
}

TEST(WriteProfileString, ReadOnlyFileIsNotWritten) {
  // Permission bits do not stop root, so the test would not show anything under root.
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempFolder folder;
  const std::string path = folder.Path("locked.rzd");
  WriteBytes(path, "[s]\r\nk=1\r\n");
  // Only the file is made read-only; the folder stays writable.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(WriteProfileString(path, "s", "k", "2"));
  EXPECT_EQ(ReadBytes(path), "[s]\r\nk=1\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.rzd"});
}

// Saves killed at any moment: the file is always whole, one temporary at most
// is left, and the next save that completes leaves none.
TEST(WriteProfileString, KilledSavesLeaveAtMostOneTemporary) {
  TempFolder folder;
  const std::string path = folder.Path("field.rzd");
  // 64 KiB of notes make each save long enough for a kill to land partway through it.
  const std::string notes = "[notes]\r\ntext=" + std::string(64 * 1024, 'n') + "\r\n";
  const std::string withOne = "[s]\r\nk=1\r\n" + notes;
  const std::string withTwo = "[s]\r\nk=2\r\n" + notes;
  WriteBytes(path, withOne);
  const std::vector<std::string> fileOnly = {"field.rzd"};
  // ".field.rzd.tmp" is the only leftover name that is allowed.
  const std::vector<std::string> fileAndTemporary = {".field.rzd.tmp", "field.rzd"};

  // A fixed seed gives every run the same 150 kill delays, 0 to 3000 microseconds each.
  std::mt19937 random(632);
  std::uniform_int_distribution<useconds_t> delay(0, 3000);
  for (int round = 0; round < 150; ++round) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // The loop has no exit; it ends only by the SIGKILL below. It alternates "2" and "1", so the
      // file holds one of two whole versions.
      for (int i = 0;; ++i) WriteProfileString(path, "s", "k", i % 2 == 0 ? "2" : "1");
    }
    usleep(delay(random));
    ASSERT_EQ(kill(saver, SIGKILL), 0);
    // The child is reaped before the folder is inspected, so no save is still running during the
    // checks.
    ASSERT_EQ(waitpid(saver, nullptr, 0), saver);

    const std::vector<std::string> names = folder.Names();
    ASSERT_TRUE(names == fileOnly || names == fileAndTemporary)
        << "round " << round << ": " << ::testing::PrintToString(names);
    const std::string bytes = ReadBytes(path);
    // Any other content, including a truncated file, counts as damage.
    ASSERT_TRUE(bytes == withOne || bytes == withTwo) << "round " << round << ": file damaged";
  }
  // One completed save must remove whatever temporary the killed rounds left.
  ASSERT_TRUE(WriteProfileString(path, "s", "k", "3"));
  EXPECT_EQ(folder.Names(), fileOnly);
  EXPECT_EQ(ReadBytes(path), "[s]\r\nk=3\r\n" + notes);
}

// What a killed save leaves is replaced; files that only look like it are not
// touched. The new file gets the folder's default permissions, not the
// leftover's.
TEST(WriteProfileString, NextSaveRemovesALeftoverTemporaryAndNothingElse) {
  TempFolder folder;
  const std::string leftover = folder.Path(".field.rzd.tmp");
  // The leftover holds a cut-off profile with mode 0600, as an interrupted save might leave it.
  WriteBytes(leftover, "[s]\r\nk=");
  ASSERT_EQ(chmod(leftover.c_str(), 0600), 0);
  // Each look-alike differs from the temporary name in one way: an extra middle part, a suffix,
  // another base name or a missing leading dot.
  const std::vector<std::string> lookAlikes = {".field.rzd.0badf00d.tmp", ".field.rzd.tmp~",
                                               ".other.rzd.tmp", "field.rzd.tmp"};
  for (const std::string& name : lookAlikes) WriteBytes(folder.Path(name), name);

  ASSERT_TRUE(WriteProfileString(folder.Path("field.rzd"), "s", "k", "2"));
  EXPECT_EQ(ReadBytes(folder.Path("field.rzd")), "[s]\r\nk=2\r\n");
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{".field.rzd.0badf00d.tmp", ".field.rzd.tmp~",
                                      ".other.rzd.tmp", "field.rzd", "field.rzd.tmp"}));
  // Each look-alike still holds its own name as content, so none was rewritten.
  for (const std::string& name : lookAlikes) EXPECT_EQ(ReadBytes(folder.Path(name)), name);
  // umask can only be read by setting it, so the mask is read and put straight back.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(folder.Path("field.rzd").c_str(), &info), 0);
  // 0666 less the umask, e.g. 0644 under umask 022; the leftover's 0600 is not carried over.
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

// Something other than a file under the temporary's name is never written
// through or removed: the save fails and leaves everything as it was.
TEST(WriteProfileString, TemporaryNameThatIsNoFileFailsTheSave) {
  struct Case {
    const char* what;
    bool asLink;  // a link to another file, or else a folder
  };
  const std::vector<Case> cases = {{"link to another file", true}, {"folder", false}};
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder.Path("field.rzd"), "[s]\r\nk=1\r\n");
    WriteBytes(folder.Path("other.rzd"), "other");
    const std::string temporary = folder.Path(".field.rzd.tmp");
    // A link to other.rzd or a folder under the temporary's name.
    ASSERT_EQ(c.asLink ? symlink("other.rzd", temporary.c_str()) : mkdir(temporary.c_str(), 0755),
              0);
    const std::vector<std::string> namesBefore = folder.Names();

    EXPECT_FALSE(WriteProfileString(folder.Path("field.rzd"), "s", "k", "2")) << c.what;
    EXPECT_EQ(ReadBytes(folder.Path("field.rzd")), "[s]\r\nk=1\r\n") << c.what;
    // other.rzd is unchanged, so the save did not write through the link.
    EXPECT_EQ(ReadBytes(folder.Path("other.rzd")), "other") << c.what;
    EXPECT_EQ(folder.Names(), namesBefore) << c.what;
  }
}

// Two programs saving one file at once take turns: each starts from what the
// other saved, so no key is lost and no temporary is left.
TEST(WriteProfileString, SavesOfOneFileAtOnceKeepEachOthersKeys) {
  TempFolder folder;
  const std::string path = folder.Path("field.rzd");
  WriteBytes(path, "[s]\r\n");
  {
    // Without locks in this file system saves go ahead unlocked, by design.
    const int probe = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    // The probe's lock goes away when the descriptor is closed, so it does not block the savers.
    const bool locks = flock(probe, LOCK_EX) == 0;
    close(probe);
    if (!locks) GTEST_SKIP() << "the temporary folder's file system has no locks";
  }
  constexpr int kKeysEach = 40;
  int gate[2];
  // The pipe is a start gate: each saver blocks in read until every write end is closed.
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> savers;
  for (const char* prefix : {"a", "b"}) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // Each child closes its own copy of the write end; if it stayed open, read would never
      // return end of file and the child would hang.
      close(gate[1]);
      char ignored;
      // read returns 0 only at end of file. A byte or an error means the gate was not closed as
      // planned.
      if (read(gate[0], &ignored, 1) != 0) _exit(2);  // both start when the gate closes
      for (int i = 0; i < kKeysEach; ++i) {
        const std::string number = std::to_string(i);
        // The 40 keys of one saver start with its prefix, so the two savers never write the same
        // key.
        if (!WriteProfileString(path, "s", prefix + number, number)) _exit(1);
      }
      _exit(0);
    }
    savers.push_back(saver);
  }
  // Closing both ends here, after both forks, opens the gate for both savers at once.
  close(gate[0]);
  close(gate[1]);
  for (const pid_t saver : savers) {
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  for (const char* prefix : {"a", "b"}) {
    for (int i = 0; i < kKeysEach; ++i) {
      const std::string number = std::to_string(i);
      // A key lost when one save overwrote the other's file would read as "lost".
      EXPECT_EQ(ReadProfileString(path, "s", prefix + number, "lost", 512), number);
    }
  }
  // Every save completed, so no temporary may remain.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"field.rzd"});
}

}  // namespace
}  // namespace norvane
