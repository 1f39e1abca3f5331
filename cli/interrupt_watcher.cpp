#include "cli/interrupt_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace persplot::cli {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr int kTickMilliseconds = 100;
constexpr unsigned char kStop = 0;  // not a signal number

// The handler may only do what is safe in a handler: it hands the signal's
// number to the watcher's thread through a pipe.
volatile sig_atomic_t gWakeFd = -1;
std::array<struct sigaction, kSignals.size()> gPrevious;
std::array<bool, kSignals.size()> gInstalled{};

void OnSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  const int fd = gWakeFd;
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
  }
  errno = savedErrno;
}

}  // namespace

InterruptWatcher::InterruptWatcher(std::function<void()> onTick,
                                   std::function<void()> onInterrupt)
    : onTick_(std::move(onTick)), onInterrupt_(std::move(onInterrupt)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // signals as before
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  gWakeFd = wakeWrite_;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction previous {};
    ::sigaction(kSignals[i], nullptr, &previous);
    gInstalled[i] = previous.sa_handler != SIG_IGN;
    if (!gInstalled[i]) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(kSignals[i], &action, &gPrevious[i]);
  }
  thread_ = std::thread([this] { Watch(); });
}

InterruptWatcher::~InterruptWatcher() {
  if (wakeWrite_ < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (gInstalled[i]) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  }
  const unsigned char stop = kStop;
  while (::write(wakeWrite_, &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  gWakeFd = -1;
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void InterruptWatcher::Watch() {
  pollfd wake{wakeRead_, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&wake, 1, onTick_ ? kTickMilliseconds : -1);
    if (ready == 0) {
      onTick_();
      continue;
    }
    unsigned char number = kStop;
    if (ready < 0 || ::read(wakeRead_, &number, 1) != 1) continue;
    if (number == kStop) return;
    onInterrupt_();
    // End by the signal itself, as if it had not been caught.
    std::signal(number, SIG_DFL);
    std::raise(number);
    std::_Exit(128 + number);  // only if the signal did not end the program
  }
}

}  // namespace persplot::cli
