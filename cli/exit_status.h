#pragma once

#include <algorithm>

namespace persplot::cli {

// Exit statuses of persplot-cli (sysexits.h numbering for usage and I/O).
// A larger status is a worse outcome: where several points or frames each
// have one, the program ends with the largest.
enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFormulaError = 1,  // a formula-language message
  kExitFault = 2,         // a floating-point fault
  kExitUsage = 64,        // bad command line (or a bad line of points)
  kExitCannotRead = 66,   // an input file could not be opened or read
  kExitNoMemory = 71,     // memory (or another system resource) ran out
  kExitCannotWrite = 73,  // the picture file could not be written
  kExitOutputError = 74,  // standard output could not be written
  // 130 (128 + SIGINT): interrupted; the program ends by the signal itself,
  // after clearing the progress bar and removing a half-written file.
};

inline int WorseStatus(int a, int b) { return std::max(a, b); }

}  // namespace persplot::cli
