// The output name of turntable frames: 'name%03d.png' numbers the frames.
#pragma once

#include <optional>
#include <string>

namespace persplot {

class FrameNamePattern {
 public:
  // Accepts one "%d" with an optional 0 flag and width ("%d", "%3d",
  // "%03d") for the frame number and "%%" for a percent sign; any other "%"
  // is an error. Nothing, with a message in `error`, when it does not fit.
  static std::optional<FrameNamePattern> Parse(const std::string& pattern,
                                               std::string& error);

  // The name of frame `index` (counted from 0).
  std::string Name(int index) const;
  // Whether the frames get names of their own.
  bool NumbersFrames() const { return hasNumber_; }

 private:
  std::string before_;  // the text around the number, "%%" resolved
  std::string after_;
  bool hasNumber_ = false;
  bool zeroPadded_ = false;
  int width_ = 0;
};

}  // namespace persplot
