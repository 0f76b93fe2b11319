#pragma once
// What the benchmarks share: a simulated conditioner paced like a 9600-baud
// line, and a 6150 set value & coefficient file to write into it.

#include <memory>
#include <string>

#include "coef/coefficient_text_file.h"
#include "sim/pty_conditioner.h"

namespace norvane::bench {

// A started conditioner of `model`, answering at the pace of the line; the
// program ends when no pseudo-terminal can be had.
std::unique_ptr<sim::PtyConditioner> StartPacedUnit(const std::string& model);

// 42 values from -0.300 in steps of 0.021.
LinearisationTable BenchTable();

// A 6150 .rzf with settings, user zero and span, and BenchTable().
void WriteBenchSetValueFile(const std::string& path);

}  // namespace norvane::bench
