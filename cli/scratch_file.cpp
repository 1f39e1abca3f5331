/*
 * Tracks one hidden temporary file by its path: Create sets it, a successful Commit or a Discard
 * clears it, and these calls share one mutex with DiscardForExit.
 */
#include "cli/scratch_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace persplot::cli {
namespace {
// A long target name is shortened so that the hidden name stays valid.
constexpr std::size_t kNameKept = 100;
}  // namespace

int ScratchFile::Create(const std::string& directory,
                        const std::string& targetName) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The name lies in the target's directory because rename cannot cross file systems.
  std::string name = directory + "/." + targetName.substr(0, kNameKept) +
                     ".XXXXXX";
  // mkostemp replaces the X's in place, so it needs a writable, terminated buffer.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd >= 0) path_ = buffer.data();
  return fd;
}

bool ScratchFile::Commit(const std::string& target) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
  path_.clear();
  return true;
}

void ScratchFile::Discard() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!path_.empty()) {
    // unlink may change errno, which the caller may still need for the failure that led here.
    const int saved = errno;
    ::unlink(path_.c_str());
    errno = saved;
  }
  path_.clear();
}

void ScratchFile::DiscardForExit() {
  mutex_.lock();  // never unlocked: the program is ending
  if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace persplot::cli
