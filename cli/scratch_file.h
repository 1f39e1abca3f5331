// The temporary file a picture is written into before it takes the target's
// name, kept track of so that an interrupt can remove it.
#pragma once

#include <mutex>
#include <string>

namespace persplot::cli {

class ScratchFile {
 public:
  // Creates an empty file of mode 0600 with a new name in `directory`,
  // after `targetName`. Returns its descriptor, or -1 with errno set.
  int Create(const std::string& directory, const std::string& targetName);
  // Renames the file over `target`; false with errno set on failure (the
  // file is then still there, for Discard).
  bool Commit(const std::string& target);
  // Removes the file, if one was created and not committed.
  void Discard();
  // Removes the file and keeps any other call waiting until the program
  // ends, so that no new file appears after it.
  void DiscardForExit();

  const std::string& Path() const { return path_; }

 private:
  std::mutex mutex_;
  std::string path_;  // empty when there is no file
};

}  // namespace persplot::cli
