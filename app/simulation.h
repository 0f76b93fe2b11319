#pragma once
// --simulate: a simulated conditioner inside the program, on a pseudo-terminal
// of its own, with its line log written as it happens.

#include <cstdio>
#include <memory>
#include <string>

#include "sim/pty_conditioner.h"

namespace norvane::app {

// Starts a conditioner of `model` and logs every line it receives and sends
// to `log` ("sim: recv 917B90..."). Nothing, with `error` set, when the
// pseudo-terminal cannot be made.
std::unique_ptr<sim::PtyConditioner> StartSimulation(const std::string& model, std::FILE* log,
                                                     std::string& error);

}  // namespace norvane::app
