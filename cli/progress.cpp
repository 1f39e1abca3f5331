/*
 * Turns the counts of finished work into one line of text with a bar, a percentage and a time
 * estimate. The plot's thread only stores numbers; Tick reads them, extrapolates the time left and
 * hands the line made by Text to the status line. Text works from its arguments alone, so its
 * layout depends on no clock or terminal.
 */
#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace persplot::cli {
namespace {

// Quick renders show no bar at all.
constexpr auto kDelayBeforeShowing = std::chrono::milliseconds(300);
constexpr int kMaxBarWidth = 40;
constexpr int kMinBarWidth = 10;

// The three values arrive as doubles, so a format may only use conversions such as %.0f; values it
// does not use are ignored.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

std::string TimeLeft(double seconds) {
  // Written as a negation so that NaN, too, counts as unknown, like the -1 that Tick passes.
  if (!(seconds >= 0.0)) return "--:-- left";
  if (seconds >= 100 * 3600.0) return ">99 h left";
  // Rounded up before it is split, so that no part can show 60: 59.5 becomes 60 and reads 1:00,
  // and 3725.2 reads 1:02:06.
  const double whole = std::ceil(seconds);
  const double hours = std::floor(whole / 3600);
  const double minutes = std::floor((whole - hours * 3600) / 60);
  const double secs = whole - hours * 3600 - minutes * 60;
  if (hours > 0) return Format("%.0f:%02.0f:%02.0f left", hours, minutes, secs);
  return Format("%.0f:%02.0f left", minutes, secs);
}

}  // namespace

int TerminalColumns() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return 80;
}

ProgressBar::ProgressBar(StatusLine& line, int frames, double unitsPerFrame,
                         const char* unit)
    : line_(line),
      frames_(frames),
      unitsPerFrame_(unitsPerFrame),
      unit_(unit),
      start_(std::chrono::steady_clock::now()) {}

void ProgressBar::FrameDone(int framesDone) {
  // The next frame counts from zero. Relaxed order is enough, since no other data is published
  // through these counts.
  doneInFrame_.store(0, std::memory_order_relaxed);
  framesDone_.store(framesDone, std::memory_order_relaxed);
}

void ProgressBar::Tick() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  if (elapsed < kDelayBeforeShowing) return;
  // The two counts are read apart; at a frame's end they may disagree for
  // one tick, which the clamping keeps within the frames' bounds.
  const int framesDone = framesDone_.load(std::memory_order_relaxed);
  const bool byUnits = unitsPerFrame_ > 0;
  const double unitsPerFrame = byUnits ? unitsPerFrame_ : 1.0;
  const double inFrame =
      byUnits ? static_cast<double>(
                    doneInFrame_.load(std::memory_order_relaxed))
              : 0.0;
  const double total = frames_ * unitsPerFrame;
  // With 3 frames of 100 units, 1 frame ended and 50 units done in the next, this is 150 of 300.
  const double done = std::min(
      framesDone * unitsPerFrame + std::min(inFrame, unitsPerFrame), total);
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // Assumes a steady pace: 50 of 200 units after 10 s leave 10 * 150 / 50 = 30 s. With nothing
  // done there is no pace to go by, and -1 stands for unknown.
  const double left = done > 0 ? seconds * (total - done) / done : -1.0;
  line_.ShowBar(Text(std::min(framesDone + 1, frames_), frames_, done, total,
                     left, TerminalColumns(), byUnits ? unit_ : "frames"));
}

std::string ProgressBar::Text(int frame, int frames, double done, double total,
                              double secondsLeft, int columns,
                              const char* unit) {
  const int width = std::max(columns - 1, 0);  // the last column would wrap
  const std::string prefix =
      frames > 1 ? Format("frame %.0f/%.0f ", frame, frames) : "";
  const double fraction = total > 0 ? done / total : 0.0;
  // Rounded down, so that 99.6 shows as 99 and not as finished.
  const std::string percent = Format("%3.0f%%", std::floor(100 * fraction));
  const std::string left = TimeLeft(secondsLeft);
  // Sized for the widest counts and times, so that the bar keeps its width.
  constexpr std::size_t kWidestTimeLeft = sizeof "99:59:59 left" - 1;
  const std::string counts = Format("%.0f/%.0f ", done, total) + unit;
  const std::size_t widestCounts =
      (Format("%.0f/%.0f ", total, total) + unit).size();
  auto padded = [](std::string text, std::size_t size) {
    if (text.size() < size) text.append(size - text.size(), ' ');
    return text;
  };

  std::string info = " " + percent + "  " + padded(counts, widestCounts) +
                     "  " + padded(left, kWidestTimeLeft);
  // The 2 is for the bar's brackets.
  if (static_cast<int>(prefix.size() + info.size()) + 2 + kMinBarWidth >
      width) {
    info = " " + percent + "  " + padded(left, kWidestTimeLeft);  // no counts
  }
  // For one frame of 300 cells on 80 columns, info takes 35 of the 79 usable columns, which leaves
  // room for 42 and so a bar of the full 40.
  const int room = width - static_cast<int>(prefix.size() + info.size()) - 2;
  std::string text = prefix;
  if (room >= kMinBarWidth) {
    const int barWidth = std::min(room, kMaxBarWidth);
    const int filled = static_cast<int>(std::floor(fraction * barWidth));
    text += "[" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]";
  } else {
    // Without a bar, the blank that set info apart from it has to go.
    info.erase(0, 1);
  }
  text += info;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (static_cast<int>(text.size()) > width) {
    text.resize(static_cast<std::size_t>(width));
  }
  return text;
}

}  // namespace persplot::cli
