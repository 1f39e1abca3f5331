// Where and how a render's pictures are written.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/picture/picture_format.h"
#include "cli/scratch_file.h"

namespace graph3d {
class AlphaPlane;
class FrameBuffer;
}

namespace persplot::cli {

// Writes `picture` (PNG or PPM) to `stream`; `name` says what it is in
// messages. With `alpha` a PNG holds it beside the colours (a PPM has no
// alpha: the caller refuses a transparent one before).
bool WritePicture(const graph3d::FrameBuffer& picture,
                  const graph3d::AlphaPlane* alpha, PictureFormat format,
                  std::FILE* stream, const std::string& name,
                  std::string& error);

// Writes through `write` to the file `path` safely (see safe_write.h), or
// to standard output for "-": the one way every picture file is written.
bool WriteOutput(const std::string& path, ScratchFile& scratch,
                 const std::function<bool(std::FILE*, const std::string& name,
                                          std::string& error)>& write,
                 std::string& error);

// Writes `picture` (PNG or PPM, `alpha` as above) as WriteOutput does.
bool WritePictureTo(const graph3d::FrameBuffer& picture,
                    const graph3d::AlphaPlane* alpha, PictureFormat format,
                    const std::string& path, ScratchFile& scratch,
                    std::string& error);

}  // namespace persplot::cli
