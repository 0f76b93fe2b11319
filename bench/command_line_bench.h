#pragma once
// `norvane write` of a 6150 set value & coefficient file on one conditioner
// and on eight at once (one worker process per port), each paced like a
// 9600-baud line: units per hour and the speed-up.

#include <string>

namespace norvane::bench {

// `program` is the norvane executable.
void ParallelWrites(const std::string& program);

}  // namespace norvane::bench
