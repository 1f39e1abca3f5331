#pragma once

namespace persplot::cli {

// Exit statuses of persplot-cli (sysexits.h numbering for usage and I/O).
enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFormulaError = 1,  // a formula-language message
  kExitFault = 2,         // a floating-point fault
  kExitUsage = 64,        // bad command line
  kExitCannotWrite = 73,  // the picture file could not be written
};

}  // namespace persplot::cli
