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
  std::string output;
};

bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error) {
  EditFields& f = options.fields;
  Arguments parser;
  parser.AddValue("--formula", &f.EditRov);
  parser.AddValue("--x1", &f.EditX1);
  parser.AddValue("--x2", &f.EditX2);
  parser.AddValue("--y1", &f.EditY1);
  parser.AddValue("--y2", &f.EditY2);
  parser.AddValue("--segm-x", &f.EditSegmX);
  parser.AddValue("--segm-y", &f.EditSegmY);
  parser.AddValue("--bound-x1", &f.EditBoundX1);
  parser.AddValue("--bound-x2", &f.EditBoundX2);
  parser.AddValue("--bound-y1", &f.EditBoundY1);
  parser.AddValue("--bound-y2", &f.EditBoundY2);
  parser.AddValue("--alfa", &f.EditAlfa);
  parser.AddValue("--beta", &f.EditBeta);
  parser.AddValue("--d", &f.EditD);
  parser.AddValue("--alfa-light", &f.EditAlfaLight);
  parser.AddValue("--beta-light", &f.EditBetaLight);
  parser.AddFlag("--edges", &options.edges);
  parser.AddFlag("--fix-y2", &options.fixY2);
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

int RunRender(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  if (!ParseRenderOptions(args, options, error)) return UsageError(error);

  using graph3d::kClassicPictureSize;
  graph3d::TDraw3D draw;
  graph3d::SetupImage(draw, kClassicPictureSize, kClassicPictureSize);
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
    if (options.fixY2) {
      options.fields.EditY2 =
          SetY2(draw, options.fields, kClassicPictureSize, kClassicPictureSize);
    }
    if (Plocha(draw, options.fields, host) == PlotOutcome::kFormulaError) {
      status = kExitFormulaError;
    }
  } catch (const graph3d::FloatingPointFault& fault) {
    progress.Finish();
    std::fprintf(stderr, "%s\n", fault.what());
    status = kExitFault;
  }
  progress.Finish();
  // The picture as the frame buffer stands, also after an error.
  if (!WritePicture(draw.Image, options.output)) return kExitCannotWrite;
  return status;
}

}  // namespace persplot::cli
