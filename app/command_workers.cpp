#include "app/command_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <sstream>

#include "app/command_platform.h"
#include "app/exit_status.h"

extern char** environ;

namespace norvane::app {

namespace {

// The descriptor a worker reports on.
constexpr int kWorkerReportDescriptor = 3;

struct Worker {
  std::string port;
  pid_t pid = -1;
  int report = -1;      // the read end; -1 once it closed
  std::string pending;  // a line not yet ended
  std::string progress = "starting";
  std::optional<UnitResult> result;
  std::string spawnError;
};

void TakeLine(Worker& worker, const std::string& line) {
  if (line.starts_with("progress ")) {
    std::istringstream words(line.substr(9));
    int step = 0;
    int steps = 0;
    std::string name;
    words >> step >> steps;
    std::getline(words >> std::ws, name);
    worker.progress = step == 0
                          ? name + " ended"
                          : name + " step " + std::to_string(step) + " of " + std::to_string(steps);
  } else if (line.starts_with("result ")) {
    worker.result = ResultFromJson(line.substr(7));
  }
}

void ReadReport(Worker& worker) {
  char buffer[4096];
  const ssize_t count = ::read(worker.report, buffer, sizeof buffer);
  if (count < 0 && errno == EINTR) return;
  if (count <= 0) {
    ::close(worker.report);
    worker.report = -1;
    return;
  }
  worker.pending.append(buffer, static_cast<std::size_t>(count));
  for (std::size_t end = worker.pending.find('\n'); end != std::string::npos;
       end = worker.pending.find('\n')) {
    TakeLine(worker, worker.pending.substr(0, end));
    worker.pending.erase(0, end + 1);
  }
}

bool Spawn(Worker& worker, const ProgramOptions& options, const std::string& program) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    worker.spawnError = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> words{program};
  for (std::string& word : WorkerArguments(options, worker.port, kWorkerReportDescriptor)) {
    words.push_back(std::move(word));
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the copy open across exec; every other pipe end is close-on-exec.
  posix_spawn_file_actions_adddup2(&actions, ends[1], kWorkerReportDescriptor);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const int failed =
      posix_spawn(&worker.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (failed != 0) {
    ::close(ends[0]);
    worker.spawnError = "cannot start a worker: " + std::string(std::strerror(failed));
    return false;
  }
  worker.report = ends[0];
  return true;
}

// One line per port, drawn again in place on a terminal.
class ProgressLines {
 public:
  explicit ProgressLines(std::ostream* out) : out_(out) {}
  void Draw(const std::vector<Worker>& workers, bool final) {
    if (out_ == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    if (!final && drawn_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::string text;
    if (drawn_) text += "\x1b[" + std::to_string(workers.size()) + "A";
    for (const Worker& worker : workers) {
      std::string state = worker.progress;
      if (worker.result) state = worker.result->Ok() ? "done" : "failed";
      text += "\r\x1b[K" + worker.port + ": " + state + "\n";
    }
    *out_ << text << std::flush;
    drawn_ = true;
  }

 private:
  std::ostream* out_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_;
};

UnitResult MissingResult(const Worker& worker, const std::string& command, int status) {
  UnitResult result;
  result.command = command;
  result.port = worker.port;
  result.status = kExitUnitFailed;
  if (!worker.spawnError.empty()) {
    result.error = worker.spawnError;
  } else if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    result.error = "the worker ended by signal " + std::to_string(signal) + " without a result";
    // A second Ctrl-C ends a worker at once: the user stopped it.
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) result.status = kExitInterrupted;
  } else {
    result.error =
        "the worker ended (status " + std::to_string(WEXITSTATUS(status)) + ") without a result";
    // Its own status says what went wrong, even without the result line.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) result.status = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace

std::string ProgressReportLine(const std::string& operation, int step, int steps) {
  return "progress " + std::to_string(step) + " " + std::to_string(steps) + " " + operation + "\n";
}

std::string ResultReportLine(const UnitResult& result) {
  return "result " + ResultJson(result) + "\n";
}

std::string OwnProgramPath() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

std::vector<UnitResult> RunWorkers(const ProgramOptions& options, const std::string& program,
                                   std::ostream* progress) {
  std::vector<Worker> workers(options.command.ports.size());
  for (std::size_t i = 0; i < workers.size(); ++i) {
    workers[i].port = options.command.ports[i];
    Spawn(workers[i], options, program);
  }

  ProgressLines lines(progress);
  bool forwarded = false;
  for (;;) {
    std::vector<pollfd> watched;
    std::vector<Worker*> owners;
    for (Worker& worker : workers) {
      if (worker.report < 0) continue;
      watched.push_back(pollfd{worker.report, POLLIN, 0});
      owners.push_back(&worker);
    }
    if (watched.empty()) break;
    lines.Draw(workers, false);
    // Ctrl-C reaches the workers from the terminal; a signal sent to this
    // process alone is passed on, so that every unit stops between exchanges.
    if (CommandPlatform::Interrupted() && !forwarded) {
      for (const Worker& worker : workers) {
        if (worker.pid > 0) ::kill(worker.pid, SIGINT);
      }
      forwarded = true;
    }
    const int ready = ::poll(watched.data(), watched.size(), 200);
    if (ready < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].revents != 0) ReadReport(*owners[i]);
    }
  }

  std::vector<UnitResult> results;
  for (Worker& worker : workers) {
    int status = 0;
    if (worker.pid > 0) {
      while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    if (worker.result) {
      worker.result->port = worker.port;
      results.push_back(*worker.result);
    } else {
      results.push_back(MissingResult(worker, options.command.name, status));
      worker.result = results.back();
    }
  }
  lines.Draw(workers, true);
  return results;
}

}  // namespace norvane::app
