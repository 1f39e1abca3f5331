/*
 * Computes what varies between the frames of a film, each value directly from the frame's index,
 * so that rounding errors do not build up from one frame to the next.
 */
#include "cli/turntable.h"

#include <cmath>

#include "app/intake/number_text.h"
#include "cli/shortest_number.h"
#include "graph3d/fault.h"

namespace persplot::cli {

bool TurntableAlphaTexts(const std::string& firstText, double turn,
                         int frames, std::vector<std::string>& texts,
                         std::string& error, std::string* fullTurnNote) {
  // Filling every entry first keeps frame 0 as typed and leaves the early return below with a text
  // for each frame.
  texts.assign(static_cast<std::size_t>(frames), firstText);
  double first = 0.0;
  try {
    first = TextToNumber(firstText);
  } catch (const graph3d::FloatingPointFault&) {
    return true;  // every frame faults as the single render does
  }
  for (int i = 1; i < frames; ++i) {
    // Angles are not wrapped: from 30 with a turn of 90, frame 4 gets "390".
    const double alpha = first + i * turn;
    if (!std::isfinite(alpha)) {
      error = "--turn: the angle of frame " + std::to_string(i) +
              " is beyond the range of a double";
      return false;
    }
    if (fullTurnNote != nullptr && alpha == 0.0) {
      if (fullTurnNote->empty()) {
        *fullTurnNote = "frame " + std::to_string(i) +
                        ": the horizontal angle 0 is drawn as 360, the same "
                        "view (the classic view cannot look from 0)";
      }
      texts[static_cast<std::size_t>(i)] = "360";
      continue;
    }
    texts[static_cast<std::size_t>(i)] = ShortestText(alpha);
  }
  return true;
}

double AnimationValue(double from, double to, int index, int frames) {
  if (frames < 2 || index <= 0) return from;
  if (index >= frames - 1) return to;
  // From 0 to 10 in 5 frames, index 1 gives 10 * 1 / 4 = 2.5. From -1e308 to 1e308 the span is
  // infinite, and the weighted form takes over.
  const double span = to - from;
  if (std::isfinite(span)) return from + span * index / (frames - 1);
  // Ends far apart: weighed, which cannot overflow.
  const double share = static_cast<double>(index) / (frames - 1);
  return from * (1.0 - share) + to * share;
}

}  // namespace persplot::cli
