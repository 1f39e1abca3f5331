// What the desktop program's benchmarks share: a presenter that blocks on
// nothing, settings kept apart, and the median of a sample.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/message_presenter.h"

namespace persplot::gui::bench {

// Reports instead of showing boxes, so that nothing blocks.
class SilentPresenter : public MessagePresenter {
 public:
  void ShowError(QWidget*, const QString&, const QString& text,
                 const QString&) override {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
  }
};

// The settings in a folder of their own, before QApplication starts: a
// remembered choice must neither steer the benchmark nor be left behind.
inline void KeepSettingsApart() {
  static std::string folder = [] {
    std::string pattern = "/tmp/persplot-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

struct Spread {
  double median;
  double lowest;
  double highest;
};

inline Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace persplot::gui::bench
