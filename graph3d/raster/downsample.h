// Averaging a picture drawn at a higher resolution down to its final size.
#pragma once

#include "graph3d/raster/frame_buffer.h"

namespace graph3d {

// Each pixel of the result is the rounded mean of a factor x factor block
// of `large`, whose width and height are multiples of the factor.
FrameBuffer Downsample(const FrameBuffer& large, int factor);

}  // namespace graph3d
