// norvane-sim itself: started like a user starts it, talked to through its
// link, and stopped by the signals a terminal or a service manager sends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sim_test_support.h"

extern char** environ;

namespace norvane::sim::test {
namespace {

using namespace std::chrono_literals;

// Reads from fd until the text holds `until` or the wait ends.
void ReadUntil(int fd, std::string& text, const std::string& until,
               std::chrono::milliseconds wait = 5000ms) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (text.find(until) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd fds{fd, POLLIN, 0};
    if (::poll(&fds, 1, static_cast<int>(left.count())) <= 0) return;
    char buffer[512];
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) return;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

// The program on a pipe for its output and errors, in a folder of its own for
// the link; with linkPathTaken a plain file already holds the link's name.
class SimProgram {
 public:
  explicit SimProgram(std::vector<std::string> arguments, bool linkPathTaken = false) {
    char folder[] = "/tmp/norvane-sim-test-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    link_ = folder_ + "/conditioner";
    if (linkPathTaken) {
      int file = ::open(link_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (file < 0) return;
      ::close(file);
    }
    arguments.insert(arguments.begin(), {NORVANE_SIM_PATH, "--link", link_});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    output_ = out[0];
  }

  ~SimProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    CloseOutput();
    if (!link_.empty()) ::unlink(link_.c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }

  bool Started() const { return pid_ > 0; }
  const std::string& Link() const { return link_; }
  std::string& Output() { return text_; }
  void ReadOutput(const std::string& until) { ReadUntil(output_, text_, until); }
  void CloseOutput() {
    if (output_ >= 0) ::close(output_);
    output_ = -1;
  }

  // Sends the signal and waits for the exit; the wait status, or -1.
  int Stop(int signal) {
    ::kill(pid_, signal);
    return WaitForExit();
  }
  // The wait status, or -1 when the program has not ended within 5 s.
  int WaitForExit() {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

 private:
  std::string folder_;
  std::string link_;
  pid_t pid_ = -1;
  int output_ = -1;
  std::string text_;
};

// What came back for one frame on a freshly opened port.
std::string ExchangeOn(const std::string& device, const std::string& commandText) {
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return "cannot open " + device;
  std::string frame = Frame(commandText);
  std::string answer;
  if (::write(fd, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size())) {
    ReadUntil(fd, answer, "\r", 3000ms);
  }
  ::close(fd);
  return answer;
}

TEST(SimProgram, AnswersThroughItsLinkAndStopsCleanlyOnEachStopSignal) {
  struct Case {
    int signal;
    bool outputClosed;  // whoever read its output has gone away
  };
  const std::vector<Case> cases{
      {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.outputClosed ? ", output closed" : ""));
    SimProgram program({"--model", "6123", "--fault", "status=03:61:1"});
    ASSERT_TRUE(program.Started());
    program.ReadOutput("device: ");
    program.ReadOutput("\n");
    ASSERT_NE(program.Output().find("link: " + program.Link()), std::string::npos)
        << program.Output();
    if (c.outputClosed) program.CloseOutput();

    EXPECT_EQ(BodyOf(ExchangeOn(program.Link(), "60")), "60006123-A01");
    EXPECT_EQ(BodyOf(ExchangeOn(program.Link(), "61")), "6103")
        << "the fault from the command line";

    int status = program.Stop(c.signal);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    EXPECT_NE(::lstat(program.Link().c_str(), &info), 0) << "the link is removed";
    if (!c.outputClosed) {
      program.ReadOutput("norvane-sim: stopped\n");
      EXPECT_NE(program.Output().find(" recv 607B90\\r\n"), std::string::npos) << program.Output();
      EXPECT_NE(program.Output().find("norvane-sim: stopped\n"), std::string::npos);
    }
  }
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The line pulled under a running norvane-sim: the frame is logged with the
// fault, the link goes with the line, and the program still stops cleanly.
TEST(SimProgram, HangUpTakesTheLinkAwayAndTheProgramStillStopsCleanly) {
  SimProgram program({"--fault", "hang-up:61:1"});
  ASSERT_TRUE(program.Started());
  program.ReadOutput("fault: hang-up:61:1\n");
  EXPECT_EQ(BodyOf(ExchangeOn(program.Link(), "60")), "60006121-A01");
  EXPECT_EQ(ExchangeOn(program.Link(), "61"), "") << "the line went instead of an answer";
  program.ReadOutput("(fault hang-up:61:1)\n");
  EXPECT_NE(program.Output().find(" recv 616BB1\\r  (fault hang-up:61:1)\n"), std::string::npos)
      << program.Output();
  EXPECT_FALSE(Exists(program.Link()));

  int status = program.Stop(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  program.ReadOutput("norvane-sim: stopped\n");
  EXPECT_NE(program.Output().find("norvane-sim: stopped\n"), std::string::npos);
}

TEST(SimProgram, AFileInThePlaceOfTheLinkIsKeptAndNothingStarts) {
  SimProgram program({}, true);
  ASSERT_TRUE(program.Started());
  int status = program.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string message =
      "norvane-sim: " + program.Link() + " exists and is not a symbolic link\n";
  program.ReadOutput(message);
  EXPECT_EQ(program.Output(), message);
  struct stat info {};
  ASSERT_EQ(::lstat(program.Link().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

}  // namespace
}  // namespace norvane::sim::test
