// Writing a file so that it is either complete or untouched: into a
// temporary file beside it, renamed over it only once everything is written.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "cli/scratch_file.h"

namespace persplot::cli {

// Checks, before any work is done for it, that `path` can be written: its
// directory exists and takes new files, and the file, if it exists, is no
// directory and may be written. False with a message in `error` otherwise.
bool CheckWritable(const std::string& path, std::string& error);

// Writes the contents; false with a message in `error` on failure.
using StreamWriter = std::function<bool(std::FILE*, std::string& error)>;

// Writes `path` through `write`. A regular file (or a new one) is written
// into a temporary file in the same directory and renamed over `path`; on
// any failure the temporary file is removed and `path` keeps its old
// contents. The new file keeps an old file's permissions. A symbolic link is
// followed; a device or a pipe is written directly.
bool WriteSafely(const std::string& path, ScratchFile& scratch,
                 const StreamWriter& write, std::string& error);

}  // namespace persplot::cli
