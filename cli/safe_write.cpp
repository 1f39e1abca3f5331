#include "cli/safe_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace persplot::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the kernel allows

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "cannot write " + path + ": " + reason;
}

// The file a chain of symbolic links ends at (which need not exist).
std::string FollowLinks(const std::string& path) {
  fs::path current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) break;
    const fs::path target = fs::read_symlink(current, error);
    if (error) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current.string();
}

std::string DirectoryOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// What fopen would give a new file. umask can only be read by setting it;
// no other thread of ours creates files meanwhile.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteDirectly(const std::string& path, const StreamWriter& write,
                   std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = CannotWrite(path, std::strerror(errno));
    return false;
  }
  bool written = write(file, error);
  if (std::fclose(file) != 0 && written) {
    error = CannotWrite(path, std::strerror(errno));
    written = false;
  }
  return written;
}

}  // namespace

bool CheckWritable(const std::string& path, std::string& error) {
  const std::string file = FollowLinks(path);
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    error = CannotWrite(path, "it is a directory");
    return false;
  }
  if (exists && ::access(file.c_str(), W_OK) != 0) {
    error = CannotWrite(path, std::strerror(errno));
    return false;
  }
  if (exists && !S_ISREG(info.st_mode)) return true;  // written directly
  const std::string directory = DirectoryOf(file);
  struct stat dirInfo {};
  if (::stat(directory.c_str(), &dirInfo) != 0) {
    error = CannotWrite(path, "directory " + directory + ": " +
                                  std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(dirInfo.st_mode)) {
    error = CannotWrite(path, directory + " is not a directory");
    return false;
  }
  if (::access(directory.c_str(), W_OK | X_OK) != 0) {
    error = CannotWrite(path, "directory " + directory + ": " +
                                  std::strerror(errno));
    return false;
  }
  return true;
}

bool WriteSafely(const std::string& path, ScratchFile& scratch,
                 const StreamWriter& write, std::string& error) {
  const std::string file = FollowLinks(path);
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return WriteDirectly(path, write, error);

  const int fd = scratch.Create(DirectoryOf(file),
                                fs::path(file).filename().string());
  if (fd < 0) {
    error = CannotWrite(path, std::strerror(errno));
    return false;
  }
  const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
  std::FILE* stream = ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (stream == nullptr) {
    error = CannotWrite(path, std::strerror(errno));
    ::close(fd);
    scratch.Discard();
    return false;
  }
  // No fsync: the rename guards against failed writes, not against a crash
  // of the whole system, and a turntable would pay for it at every frame.
  bool written = false;
  try {
    written = write(stream, error);
  } catch (...) {  // memory ran out: the old file stays as it was
    std::fclose(stream);
    scratch.Discard();
    throw;
  }
  if (std::fclose(stream) != 0 && written) {
    error = CannotWrite(path, std::strerror(errno));
    written = false;
  }
  if (written && !scratch.Commit(file)) {
    error = CannotWrite(path, std::strerror(errno));
    written = false;
  }
  if (!written) scratch.Discard();
  return written;
}

}  // namespace persplot::cli
