/*
 * Remembers the errno of the first failed write, so that later writes are refused and the final
 * flush turns even an early loss into an exit status.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/exit_status.h"

namespace persplot::cli {
namespace {
int gFirstError = 0;  // errno of the first failed write
}

bool WriteOut(std::string_view text) {
  if (gFirstError != 0) return false;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    gFirstError = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

int FinishStandardOutput() {
  if (gFirstError == 0 && std::fflush(stdout) == 0 &&
      std::ferror(stdout) == 0) {
    return kExitSuccess;
  }
  // The stream's error flag can be set while errno is 0; EIO then stands in.
  const int error = gFirstError != 0 ? gFirstError : errno != 0 ? errno : EIO;
  std::fprintf(stderr, "persplot-cli: cannot write standard output: %s\n",
               std::strerror(error));
  return kExitOutputError;
}

}  // namespace persplot::cli
