#pragma once
// Runs the norvane program as a script on a production line would: its own
// arguments (no shell), standard output and error kept, the audit file's
// default place inside the test's folder.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/files.h"

extern char** environ;

namespace norvane::app::testing {

struct ProgramResult {
  int status = -1;  // the exit status, -1 after a signal
  std::string out;
  std::string err;
};

class ProgramRunner {
 public:
  // $XDG_STATE_HOME of the program: the default audit file is
  // StateFolder() + "/norvane/audit.csv".
  std::string StateFolder() const { return folder_.Path("state"); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  // Starts norvane with `arguments`; Wait() ends it.
  pid_t Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{NORVANE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables{"XDG_STATE_HOME=" + StateFolder()};
    for (char** v = environ; *v != nullptr; ++v) {
      if (std::string(*v).rfind("XDG_STATE_HOME=", 0) != 0) variables.emplace_back(*v);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Path("out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, Path("err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, NORVANE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failed, 0);
    return pid;
  }

  ProgramResult Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ProgramResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = norvane::testing::ReadBytes(Path("out.txt"));
    result.err = norvane::testing::ReadBytes(Path("err.txt"));
    return result;
  }

  ProgramResult Run(const std::vector<std::string>& arguments) { return Wait(Start(arguments)); }

 private:
  norvane::testing::TempFolder folder_;
};

}  // namespace norvane::app::testing
