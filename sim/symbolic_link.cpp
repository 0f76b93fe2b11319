#include "sim/symbolic_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace norvane::sim {

int MakeSymbolicLink(const std::string& path, const std::string& target, std::string& problem) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode)) {
      problem = path + " exists and is not a symbolic link";
      return EEXIST;
    }
    ::unlink(path.c_str());
  }
  if (::symlink(target.c_str(), path.c_str()) != 0) {
    int error = errno;
    problem = "cannot link " + path + ": " + std::strerror(error);
    return error;
  }
  return 0;
}

void RemoveSymbolicLinkTo(const std::string& path, const std::string& target) {
  char pointsAt[PATH_MAX];
  ssize_t length = ::readlink(path.c_str(), pointsAt, sizeof pointsAt - 1);
  if (length < 0) return;
  if (std::string(pointsAt, static_cast<std::size_t>(length)) == target) ::unlink(path.c_str());
}

}  // namespace norvane::sim
