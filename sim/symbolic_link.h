#pragma once
// A fixed name for the simulated device, made and removed the way the names
// under /dev/serial/by-id come and go with an adapter.

#include <string>

namespace norvane::sim {

// Points path at target. An existing symbolic link is replaced; anything else
// at that path is left alone (EEXIST). Returns 0, or the errno of the step
// that failed and says why in problem.
int MakeSymbolicLink(const std::string& path, const std::string& target, std::string& problem);

// Removes path only while it is a symbolic link to target, so a link that
// someone else has made since is kept.
void RemoveSymbolicLinkTo(const std::string& path, const std::string& target);

}  // namespace norvane::sim
