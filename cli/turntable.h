// What changes from frame to frame of a film: the horizontal angle of each
// turntable frame, as the text of the --alfa field that the frame's plot
// reads, and the value of an animated parameter.
#pragma once

#include <string>
#include <vector>

namespace persplot::cli {

// Frame 0 keeps `firstText` as given, so that it is exactly the single
// render. Frame i gets a + i * turn, where a is what the plot reads
// `firstText` as, computed in double and written in the shortest text that
// reads back to that same double. False, with a message in `error`, when an
// angle leaves the range of a double. With `fullTurnNote` (the classic
// view, which cannot look from 0), an angle of exactly 0 is drawn as 360,
// the same view, and the note says so once.
bool TurntableAlphaTexts(const std::string& firstText, double turn,
                         int frames, std::vector<std::string>& texts,
                         std::string& error,
                         std::string* fullTurnNote = nullptr);

// The value of an animated parameter in frame `index` of `frames`: `from`
// in the first frame, `to` exactly in the last, evenly between.
double AnimationValue(double from, double to, int index, int frames);

}  // namespace persplot::cli
