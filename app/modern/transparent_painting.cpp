/*
 * Gets colour and alpha out of a painter that knows only opaque pictures, by calling it with looks
 * that differ in background alone, so both calls must draw the same content.
 */
#include "app/modern/transparent_painting.h"

#include <utility>

#include "app/picture/background.h"
#include "app/out_of_memory.h"

namespace persplot {

graph3d::MattedPicture PaintOverNothing(const ModernLook& look,
                                        const LookPainter& paint) {
  ModernLook over = look;
  over.background = Background{{0, 0, 0}, false};
  const graph3d::FrameBuffer overBlack = paint(over);
  over.background = Background{{255, 255, 255}, false};
  const graph3d::FrameBuffer overWhite = paint(over);
  try {
    return graph3d::MatteOf(overBlack, overWhite);
  } catch (const std::bad_alloc&) {
    // Covers the matte's own allocation; a std::bad_alloc from `paint` passes through unchanged.
    throw OutOfMemory(PictureAllocation(overBlack.Width(), overBlack.Height()));
  }
}

LookPicture PaintLookPicture(const ModernLook& look, const LookPainter& paint) {
  // An opaque background needs one painting, and the absent alpha tells the caller so.
  if (!look.background.transparent) return {paint(look), std::nullopt};
  graph3d::MattedPicture matted = PaintOverNothing(look, paint);
  return {std::move(matted.colour), std::move(matted.alpha)};
}

LookPicture BackgroundOnly(const ModernLook& look, PictureSize size) {
  LookPicture shown{BackgroundPicture(size, look.background.colour),
                    std::nullopt};
  if (look.background.transparent) {
    // Zero alpha throughout hides the background colour that `picture` still holds.
    shown.alpha = graph3d::AlphaPlane(shown.picture.Width(),
                                      shown.picture.Height(), 0);
  }
  return shown;
}

}  // namespace persplot
