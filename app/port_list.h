#pragma once
// The port list of the main window: found at start-up and found again each
// time it drops down, so that an adapter plugged in later is offered. The
// list shows labels; the program works with the names behind them.

#include <functional>
#include <string>
#include <vector>

#include "app/port_probe.h"

namespace norvane::app {

// Finds the ports to offer, each time it is called.
using PortFinder = std::function<std::vector<PortEntry>()>;

// The probe's ports, with `first` listed first whether or not the probe finds
// it (the simulated conditioner's device). A `first` without a name adds
// nothing.
PortFinder FindPortsWith(PortProbe probe, PortEntry first);

// Entries for names alone, labelled by their names.
std::vector<PortEntry> EntriesFor(const std::vector<std::string>& names);

// The name behind `text`, which the list shows: the name of the entry with
// that label, else the text itself (a name or path the user typed).
std::string PortNameFor(const std::vector<PortEntry>& ports, const std::string& text);

}  // namespace norvane::app
