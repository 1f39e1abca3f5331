// persplot-cli render: one plot exactly as the desktop program's Start
// makes it, on a fresh plot state, written to a PNG or PPM file.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/edit_fields.h"
#include "app/headless_host.h"
#include "app/plot_driver.h"
#include "app/y_range.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/field_options.h"
#include "cli/modern_render.h"
#include "cli/progress.h"
#include "graph3d/draw3d.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/fault.h"
#include "graph3d/raster/image_file.h"

namespace persplot::cli {
namespace {

enum class PictureFormat { kPng, kPpm, kUnknown };

PictureFormat FormatOf(const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  auto endsWith = [&](const char* suffix) {
    const std::string s(suffix);
    return lower.size() > s.size() &&
           lower.compare(lower.size() - s.size(), s.size(), s) == 0;
  };
  if (endsWith(".png")) return PictureFormat::kPng;
  if (endsWith(".ppm")) return PictureFormat::kPpm;
  return PictureFormat::kUnknown;
}

struct RenderOptions {
  EditFields fields;
  bool edges = false;
  bool fixY2 = false;
  bool modern = false;
  bool fit = false;
  bool strict = false;
  std::string size;         // WxH
  std::string supersample;  // K
  std::string output;
};

constexpr std::int32_t kLargestPicture = 16384;

// "WxH" with each side a whole number from 1 to kLargestPicture.
bool ParseSize(const std::string& text, PictureSize& size) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view digits, std::int32_t& value) {
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLargestPicture;
  };
  const std::string_view all(text);
  return side(all.substr(0, x), size.width) && side(all.substr(x + 1), size.height);
}

bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error) {
  Arguments parser;
  for (const FieldOption& option : kFieldOptions) {
    parser.AddValue(option.name, &(options.fields.*option.field));
  }
  parser.AddFlag("--edges", &options.edges);
  parser.AddFlag("--fix-y2", &options.fixY2);
  parser.AddFlag("--modern", &options.modern);
  parser.AddFlag("--fit", &options.fit);
  parser.AddFlag("--strict", &options.strict);
  parser.AddValue("--size", &options.size);
  parser.AddValue("--supersample", &options.supersample);
  parser.AddValue("-o", &options.output);
  parser.AddValue("--output", &options.output);
  if (!parser.Parse(args, error)) return false;
  if (!parser.Positional().empty()) {
    error = "unexpected argument " + parser.Positional().front();
    return false;
  }
  if (options.output.empty()) {
    error = "render needs -o FILE";
    return false;
  }
  if (FormatOf(options.output) == PictureFormat::kUnknown) {
    error = "the output file must end in .png or .ppm: " + options.output;
    return false;
  }
  if ((options.fit || !options.supersample.empty()) && !options.modern) {
    error = "--fit and --supersample need --modern";
    return false;
  }
  return true;
}

bool WritePicture(const graph3d::FrameBuffer& image, const std::string& path) {
  std::string error;
  const bool written = FormatOf(path) == PictureFormat::kPng
                           ? graph3d::WritePng(image, path, error)
                           : graph3d::WritePpm(image, path, error);
  if (!written) std::fprintf(stderr, "persplot-cli: %s\n", error.c_str());
  return written;
}

}  // namespace

// The classic plot, exactly as the desktop program's Start makes it, into a
// picture of the given size.
int RenderClassic(RenderOptions& options, PictureSize size,
                  graph3d::FrameBuffer& picture) {
  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, size.width, size.height);
  ProgressBar progress(isatty(STDERR_FILENO) == 1);
  HeadlessHost host(options.edges);
  host.onRowDone = [&](std::int32_t done, std::int32_t total) {
    progress.Update(done, total);
  };
  host.onError = [&](const std::string& message) {
    progress.Finish();
    std::fprintf(stderr, "%s\n", message.c_str());
  };

  int status = kExitSuccess;
  try {
    if (Plocha(draw, options.fields, host) == PlotOutcome::kFormulaError) {
      status = kExitFormulaError;
    }
  } catch (const graph3d::FloatingPointFault& fault) {
    progress.Finish();
    std::fprintf(stderr, "%s\n", fault.what());
    status = kExitFault;
  }
  progress.Finish();
  picture = std::move(draw.Image);
  return status;
}

int RunRender(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  if (!ParseRenderOptions(args, options, error)) return UsageError(error);
  PictureSize size{graph3d::kClassicPictureSize, graph3d::kClassicPictureSize};
  if (!options.size.empty() && !ParseSize(options.size, size)) {
    return UsageError("--size must be WxH, each from 1 to 16384: " +
                      options.size);
  }
  ModernLook look;
  look.edges = options.edges;
  if (!options.supersample.empty()) {
    const std::string& k = options.supersample;
    if (k.size() != 1 || k[0] < '1' || k[0] > '4') {
      return UsageError("--supersample must be 1, 2, 3 or 4: " + k);
    }
    look.supersample = k[0] - '0';
  }

  graph3d::FrameBuffer picture;
  int status = kExitSuccess;
  if (options.fixY2) {
    graph3d::TDraw3D scratch;
    try {
      options.fields.EditY2 =
          SetY2(scratch, options.fields, size.width, size.height);
    } catch (const graph3d::FloatingPointFault& fault) {
      // Nothing drawn: the fresh white picture, as the plot never started.
      std::fprintf(stderr, "%s\n", fault.what());
      picture.Resize(size.width, size.height);
      return WritePicture(picture, options.output) ? kExitFault
                                                   : kExitCannotWrite;
    }
  }
  if (options.modern) {
    status = RenderModern({options.fields, size, look, options.fit, options.strict},
                          picture);
    if (status == kExitUsage) return status;
  } else {
    status = RenderClassic(options, size, picture);
  }
  // The picture as it stands, also after an error.
  if (!WritePicture(picture, options.output)) return kExitCannotWrite;
  return status;
}

}  // namespace persplot::cli
