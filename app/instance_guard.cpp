#include "app/instance_guard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace norvane::app {

InstanceGuard::InstanceGuard(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL puts the name in the abstract namespace: no file, no cleanup.
  const std::size_t room = sizeof address.sun_path - 1;
  const std::size_t length = name.size() < room ? name.size() : room;
  std::memcpy(address.sun_path + 1, name.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    ::close(fd);
    return;
  }
  socket_ = fd;
}

InstanceGuard::~InstanceGuard() {
  if (socket_ >= 0) ::close(socket_);
}

}  // namespace norvane::app
