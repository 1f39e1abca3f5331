#include "cli/progress.h"

#include <cstdio>

namespace persplot::cli {
namespace {
// Short plots show no bar at all; a long one is redrawn a few times a second.
constexpr auto kDelayBeforeShowing = std::chrono::milliseconds(300);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
}  // namespace

ProgressBar::ProgressBar(bool enabled)
    : enabled_(enabled),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Update(std::int64_t done, std::int64_t total) {
  if (!enabled_ || total <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kDelayBeforeShowing) return;
  if (shown_ && now - lastDrawn_ < kRedrawInterval && done < total) return;
  lastDrawn_ = now;
  shown_ = true;
  const int filled = static_cast<int>(kBarWidth * done / total);
  std::fprintf(stderr, "\r[%-*.*s] %3d%% row %lld/%lld", kBarWidth, filled,
               "########################################",
               static_cast<int>(100 * done / total),
               static_cast<long long>(done), static_cast<long long>(total));
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (!shown_) return;
  std::fprintf(stderr, "\r%*s\r", kBarWidth + 30, "");
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace persplot::cli
