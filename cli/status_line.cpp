#include "cli/status_line.h"

#include <unistd.h>

#include <cstdio>

namespace persplot::cli {
namespace {

// One write(2), so that the terminal gets the line whole.
void WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done,
                              text.size() - done);
    if (n <= 0) return;  // nothing to be done about a broken stderr
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void StatusLine::ClearLocked() {
  if (barLength_ == 0) return;
  WriteAll("\r" + std::string(barLength_, ' ') + "\r");
  barLength_ = 0;
}

void StatusLine::Print(const std::string& line) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ClearLocked();
  std::fflush(stderr);
  WriteAll(line + "\n");
}

void StatusLine::ShowBar(const std::string& bar) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::string text = "\r" + bar;
  if (bar.size() < barLength_) text += std::string(barLength_ - bar.size(), ' ');
  WriteAll(text);
  barLength_ = bar.size();
}

void StatusLine::ClearBar() {
  const std::lock_guard<std::mutex> lock(mutex_);
  ClearLocked();
}

void StatusLine::ClearForExit() {
  mutex_.lock();  // never unlocked: the program is ending
  ClearLocked();
}

}  // namespace persplot::cli
