#pragma once
// The exit statuses of norvane. A script tells every failure of the
// command-line mode apart by the status alone.

namespace norvane::app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUnitFailed = 1;     // the unit refused or did not answer
inline constexpr int kExitCommandLine = 2;    // a wrong command line
inline constexpr int kExitPortProblem = 3;    // the port cannot be opened
inline constexpr int kExitOtherModel = 4;     // the unit is of another model line than the file
inline constexpr int kExitFileProblem = 5;    // a file cannot be read or written
inline constexpr int kExitInterrupted = 130;  // Ctrl-C: stopped between two exchanges

}  // namespace norvane::app
