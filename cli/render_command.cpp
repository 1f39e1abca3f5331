// Plots exactly as the desktop program's Start makes them (or the modern
// picture), written to picture files or to standard output; with --frames,
// a film: the horizontal angle advancing from frame to frame, or a
// parameter of the formula (--animate). The options may come from a plot
// file, the command line's own overriding its keys.
#include "cli/render_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/intake/field_advice.h"
#include "app/intake/field_reading.h"
#include "app/intake/formula_fault_text.h"
#include "app/intake/formula_messages.h"
#include "app/intake/modern_fields.h"
#include "app/intake/surface_formula.h"
#include "app/plotfile/plot_file.h"
#include "cli/classic_renderer.h"
#include "cli/exit_status.h"
#include "cli/frame_renderer.h"
#include "cli/help_text.h"
#include "cli/interrupt_watcher.h"
#include "cli/modern_renderer.h"
#include "cli/parameter_settings.h"
#include "cli/picture_output.h"
#include "cli/progress.h"
#include "app/options/render_options.h"
#include "cli/safe_write.h"
#include "cli/scratch_file.h"
#include "cli/status_line.h"
#include "app/options/surface_options.h"
#include "cli/surface_set_renderer.h"
#include "cli/turntable.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

// Warns about each field text that is not a plain number; with --strict it
// is a usage error instead. Returns the exit status to end with, if any.
std::optional<int> CheckFieldTexts(const RenderOptions& options,
                                   const RenderTexts& texts) {
  for (const auto field : options.givenFields) {
    const std::optional<std::string> note =
        NotPlainNumberNote(options.fields, field, options.strict);
    if (!note) continue;
    const std::string located = WithPlotFileLine(*note, texts);
    if (options.strict) return UsageError(located);
    std::fprintf(stderr, "persplot-cli: warning: %s\n", located.c_str());
  }
  for (const std::string& idle : options.idleOptions) {
    std::fprintf(stderr, "persplot-cli: warning: %s\n", idle.c_str());
  }
  return std::nullopt;
}

// Reads the plot file named by the one argument that is no option, when
// there is one, and the options over its keys. Returns the exit status to
// end with, if any.
std::optional<int> ReadOptions(const std::vector<std::string>& args,
                               RenderTexts& texts) {
  std::string error;
  if (!ParseRenderArguments(args, texts, error)) return UsageError(error);
  if (texts.help || texts.positional.size() != 1) return std::nullopt;
  const std::string name = texts.positional.front();
  std::ifstream in(name, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    std::fprintf(stderr, "persplot-cli: cannot read the plot file %s: %s\n",
                 name.c_str(), std::strerror(errno));
    return kExitCannotRead;
  }
  PlotFile file;
  if (!ReadPlotFile(text, PlotFileKeys(), file, error, SurfaceFileKeys())) {
    return UsageError(name + " " + error);
  }
  texts = RenderTexts{};
  texts.plotFile = name;
  ApplyPlotFile(file, texts);
  if (!ParseRenderArguments(args, texts, error)) return UsageError(error);
  texts.positional.clear();
  return std::nullopt;
}

// Every target is checked before the first cell is drawn.
bool CheckTargets(const RenderOptions& options) {
  const std::set<std::string> names(options.frameNames.begin(),
                                    options.frameNames.end());
  for (const std::string& name : names) {
    if (IsStandardOutput(name)) continue;
    std::string error;
    if (!CheckWritable(name, error)) {
      std::fprintf(stderr, "persplot-cli: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

// The cells of one classic frame, for the progress bar (0 when the counts
// cannot be read: such a plot faults before its first cell).
double CellsPerFrame(const EditFields& fields) {
  try {
    const double x = ReadField(fields, &EditFields::EditSegmX);
    const double y = ReadField(fields, &EditFields::EditSegmY);
    return std::max(x, 0.0) * std::max(y, 0.0);
  } catch (const graph3d::FloatingPointFault&) {
    return 0.0;
  }
}

// The lattice points of one modern frame, for the progress bar (0 when the
// fields cannot make a picture).
double PointsPerFrame(const EditFields& fields) {
  ModernScene scene;
  FieldProblem problem;
  if (!ReadModernFields(fields, scene, problem)) return 0.0;
  return static_cast<double>(scene.lattice.PointCount());
}

std::unique_ptr<FrameRenderer> MakeRenderer(const RenderOptions& options,
                                            ProgressBar& progress) {
  switch (options.renderer) {
    case Renderer::kClassic:
      break;
    case Renderer::kModern:
      if (!options.surfaces.empty()) {
        return std::make_unique<SurfaceSetRenderer>(
            options.surfaces, options.u, options.v, options.fixY2,
            options.size, options.look, options.aim, options.pictureWindow,
            options.strict, IsVectorFormat(options.format));
      }
      return std::make_unique<ModernRenderer>(
          options.fixY2, options.size, options.look, options.aim,
          options.pictureWindow, options.fit, options.strict, IsVectorFormat(options.format),
          [&progress](std::int64_t points) { progress.SetDoneInFrame(points); });
  }
  return std::make_unique<ClassicRenderer>(options.edges, options.fixY2,
                                           options.size,
                                           [&progress] { progress.UnitDone(); });
}

// The frame loop: each frame's fields go to the renderer, each picture to
// its file as soon as it is drawn. Ends at the first picture that cannot be
// written or fields that cannot make one; otherwise with the worst status
// of the frames.
int RenderFrames(const RenderOptions& options, const RenderTexts& texts,
                 const std::vector<std::string>& alphaTexts,
                 FrameRenderer& renderer, ProgressBar& progress,
                 StatusLine& status, ScratchFile& scratch) {
  const int frames = options.frames;
  int worst = kExitSuccess;
  for (int i = 0; i < frames; ++i) {
    const std::string frameTag =
        frames > 1 ? "frame " + std::to_string(i) + ": " : "";
    FrameInput frame{options.fields, options.parameters};
    frame.fields.EditAlfa = alphaTexts[static_cast<std::size_t>(i)];
    if (const auto& animation = options.animation) {
      frame.parameters[animation->name] =
          AnimationValue(animation->from, animation->to, i, frames);
    }
    const int result =
        renderer.Render(frame, [&](Remark kind, const std::string& text) {
          // A message stands alone, as the desktop program shows it.
          status.Print(kind == Remark::kMessage
                           ? frameTag + FormulaMessageWithPlace(
                                            text, frame.fields.EditRov,
                                            options.renderer)
                           : "persplot-cli: " + frameTag +
                                 WithPlotFileLine(text, texts));
        });
    progress.FrameDone(i + 1);
    if (result == kExitUsage) return result;
    const std::string& name = options.frameNames[static_cast<std::size_t>(i)];
    std::string error;
    if (!renderer.Write(options.format, name, scratch, error)) {
      status.Print("persplot-cli: " + error);
      return IsStandardOutput(name) ? kExitOutputError : kExitCannotWrite;
    }
    worst = WorseStatus(worst, result);
  }
  return worst;
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  RenderTexts texts;
  if (const std::optional<int> failed = ReadOptions(args, texts)) {
    return *failed;
  }
  RenderOptions options;
  std::string error;
  if (!ReadRenderTexts(texts, options, error)) {
    return UsageError(WithPlotFileLine(error, texts));
  }
  if (options.help) return PrintHelp();
  if (const std::optional<int> refused = CheckFieldTexts(options, texts)) {
    return *refused;
  }
  if (options.renderer == Renderer::kModern && options.surfaces.empty()) {
    WarnUnusedParameters(options.fields.EditRov, options.parameterNames);
    if (options.animation) {
      WarnUnusedParameters(options.fields.EditRov, {options.animation->name},
                           "--animate");
    }
  }
  if (IsStandardOutput(options.output) && isatty(STDOUT_FILENO) == 1) {
    return UsageError(
        "will not write a picture to a terminal; redirect standard output");
  }
  std::vector<std::string> alphaTexts;
  std::string fullTurnNote;
  if (!TurntableAlphaTexts(
          options.fields.EditAlfa, options.turn, options.frames, alphaTexts,
          error,
          options.renderer == Renderer::kClassic ? &fullTurnNote : nullptr)) {
    return UsageError(error);
  }
  if (!fullTurnNote.empty()) {
    std::fprintf(stderr, "persplot-cli: %s\n", fullTurnNote.c_str());
  }
  if (!CheckTargets(options)) return kExitCannotWrite;

  StatusLine status;
  ScratchFile scratch;
  // The classic plot's time goes to its cells; the modern one's, when it is
  // long, to evaluating the formula at the lattice's points (once for all
  // frames of a turntable, whose later frames then count whole).
  const bool classic = options.renderer == Renderer::kClassic;
  ProgressBar progress(status, options.frames,
                       classic ? CellsPerFrame(options.fields)
                               : PointsPerFrame(options.fields),
                       classic ? "cells" : "points");
  const std::unique_ptr<FrameRenderer> renderer =
      MakeRenderer(options, progress);
  int result = kExitSuccess;
  {
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    InterruptWatcher watcher(
        showProgress ? std::function<void()>([&] { progress.Tick(); })
                     : std::function<void()>(),
        [&] {
          status.ClearForExit();
          scratch.DiscardForExit();
        });
    result = RenderFrames(options, texts, alphaTexts, *renderer, progress,
                          status, scratch);
  }
  status.ClearBar();
  return result;
}

}  // namespace persplot::cli
