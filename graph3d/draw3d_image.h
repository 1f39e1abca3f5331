// Preparing the view window's picture.
#pragma once

#include <cstdint>

namespace graph3d {

class TDraw3D;

// A new white picture of the given size.
void SetupImage(TDraw3D& draw, std::int32_t width, std::int32_t height);

// Every pixel set to the colour. Showing it is the front end's business.
void ClearImage(TDraw3D& draw, std::uint8_t red, std::uint8_t green,
                std::uint8_t blue);

}  // namespace graph3d
