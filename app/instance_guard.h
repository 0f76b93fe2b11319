#pragma once
// Only one copy of the program runs at a time. The guard binds an
// abstract-namespace Unix socket of the given name: the name belongs to the
// process while it holds the socket and is freed by the kernel when the
// process ends, however it ends, so a crash leaves nothing stale behind.

#include <string>

namespace norvane::app {

inline constexpr char kInstanceName[] = "test_quenzal";

class InstanceGuard {
 public:
  explicit InstanceGuard(const std::string& name = kInstanceName);
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // False when another process (or another guard) already holds the name.
  bool Acquired() const { return socket_ >= 0; }

 private:
  int socket_ = -1;
};

}  // namespace norvane::app
