#include "bench/command_line_bench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_units.h"

extern char** environ;

namespace norvane::bench {

namespace {

constexpr int kRounds = 3;  // the best of these counts: the machine is shared

// Runs `norvane write FILE --port ...` on every unit; the exit status, or -1.
int WriteAll(const std::string& program, const std::string& file,
             const std::vector<std::unique_ptr<sim::PtyConditioner>>& units) {
  std::vector<std::string> words{program, "write", file, "--no-audit"};
  for (const auto& unit : units) words.insert(words.end(), {"--port", unit->DevicePath()});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The best wall time in seconds of writing into `count` units at once.
double BestSeconds(const std::string& program, const std::string& file, int count, int& status) {
  double best = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<sim::PtyConditioner>> units;
    for (int n = 0; n < count; ++n) units.push_back(StartPacedUnit("6150"));
    const auto began = std::chrono::steady_clock::now();
    status = WriteAll(program, file, units);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) return seconds;
    if (round == 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace

void ParallelWrites(const std::string& program) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("norvane-bench-write-" + std::to_string(getpid()) + ".rzf"))
                               .string();
  WriteBenchSetValueFile(file);
  int status = 0;
  const double one = BestSeconds(program, file, 1, status);
  const int oneStatus = status;
  const double eight = BestSeconds(program, file, 8, status);
  std::filesystem::remove(file);
  std::printf("norvane write of a 6150 .rzf (52 steps), paced units, best of %d:\n", kRounds);
  std::printf("  1 port:  %.2f s, %.0f units per hour (exit status %d)\n", one, 3600 / one,
              oneStatus);
  std::printf("  8 ports: %.2f s, %.0f units per hour (exit status %d)\n", eight, 8 * 3600 / eight,
              status);
  std::printf("  speed-up: %.1f times (goal: at least 7)\n", (8 / eight) / (1 / one));
}

}  // namespace norvane::bench
