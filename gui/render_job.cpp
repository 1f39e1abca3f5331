#include "gui/render_job.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "app/classic/plot_driver.h"
#include "app/intake/fault_cause.h"
#include "app/intake/field_advice.h"
#include "app/intake/field_reading.h"
#include "app/intake/field_table.h"
#include "app/intake/formula_fault_text.h"
#include "app/intake/modern_fields.h"
#include "app/intake/surface_formula.h"
#include "app/modern/modern_picture.h"
#include "app/modern/vector_picture.h"
#include "app/modern/window_fit.h"
#include "app/out_of_memory.h"
#include "app/picture/background.h"
#include "graph3d/draw3d_image.h"
#include "graph3d/fault.h"
#include "graph3d/raster/image_file.h"
#include "gui/field_format.h"
#include "gui/picture_export.h"
#include "gui/pointer_readout.h"

namespace persplot::gui {
namespace {

// A turn with the mouse draws coarser classic frames above this many
// segments along an axis, so that they keep up with the mouse.
constexpr std::int32_t kFrameSegments = 100;
// The modern frames of a drag draw every k-th lattice line, at most this
// many segments a side: a frame of a 2000 x 2000 lattice paints as fast as
// one of 250 x 250, and the full lattice follows on release.
constexpr std::int32_t kDragSegments = 250;

QString ProblemText(const FieldProblem& problem, const EditFields& fields) {
  const FieldRow* row = FieldOf(problem.field);
  return QStringLiteral("%1 '%2' %3")
      .arg(QString::fromUtf8(row != nullptr ? row->caption : "A field"),
           QString::fromStdString(fields.*problem.field),
           QString::fromStdString(problem.message));
}

// A frame of a turn: at most kFrameSegments segments along the axis of
// `segments`.
void Coarsen(EditFields& fields, std::string EditFields::*segments) {
  try {
    if (ReadField(fields, segments) > kFrameSegments) {
      fields.*segments = std::to_string(kFrameSegments);
    }
  } catch (const graph3d::FloatingPointFault&) {
    // The full plot reports it.
  }
}

// The classic plot's front end on the worker thread.
class WorkerPlotHost : public PlotHost {
 public:
  WorkerPlotHost(std::uint64_t id, const graph3d::TDraw3D& draw,
                 const RenderJob::Context& context, bool rowByRow)
      : id_(id), draw_(draw), context_(context), rowByRow_(rowByRow) {}

  // The cleared picture.
  void RepaintImage() override { Publish(QStringLiteral("Plotting")); }
  void BeginWalk(std::int32_t rows, std::int32_t) override { rows_ = rows; }
  bool ShowEdges() override {
    return context_.showEdges.load(std::memory_order_relaxed);
  }
  void RowDone() override {
    ++rowsDone_;
    Publish(QStringLiteral("Plotting: %1 of %2 rows").arg(rowsDone_).arg(rows_));
  }
  void ShowError(const std::string& message) override { message_ = message; }

  const std::string& Message() const { return message_; }

 private:
  void Publish(const QString& status) {
    if (rowByRow_) context_.publish({id_, CopyFrameBuffer(draw_.Image), status});
  }

  std::uint64_t id_;
  const graph3d::TDraw3D& draw_;
  const RenderJob::Context& context_;
  bool rowByRow_;
  std::int32_t rows_ = 0;
  std::int32_t rowsDone_ = 0;
  std::string message_;
};

}  // namespace

std::shared_ptr<const graph3d::Surface> KeptSurface::Find(
    const std::string& key) const {
  std::lock_guard lock(mutex_);
  return key == key_ ? surface_ : nullptr;
}

void KeptSurface::Keep(const std::string& key,
                       std::shared_ptr<const graph3d::Surface> surface) {
  std::lock_guard lock(mutex_);
  key_ = key;
  surface_ = std::move(surface);
}

RenderJob::RenderJob(KeptSurface& kept) : kept_(kept) {
  graph3d::SetupImage(draw_, graph3d::kClassicPictureSize,
                      graph3d::kClassicPictureSize);
}

RenderResult RenderJob::Run(std::uint64_t id, const RenderRequest& request,
                            const Context& context) {
  const auto started = std::chrono::steady_clock::now();
  RenderResult result;
  result.id = id;
  EditFields fields = request.fields;
  fieldRejected_ = false;
  // The frames of a turn say nothing of their own.
  if (request.kind != RenderKind::kFrame) {
    for (const FieldRow& row : kFieldTable) {
      if (const std::optional<std::string> note = NotPlainNumberNote(
              fields, row.member, false, FieldNaming::kCaption)) {
        result.warnings.push_back(QString::fromStdString(*note));
      }
    }
  }
  try {
    // Several surfaces have no window to fit: the frame holds them all.
    const bool fit = request.fit && request.surfaces.empty();
    if (!fit || Fit(request, fields, context, result)) {
      if (request.renderer == Renderer::kClassic) {
        RunClassic(id, request, fields, context, result);
      } else if (!request.surfaces.empty()) {
        surfaceSet_.Run(request, fields, &context.cancel, result);
      } else {
        RunModern(request, fields, context, result);
      }
    }
  } catch (const graph3d::EvaluationCancelled&) {
    result.cancelled = true;
  } catch (const graph3d::FloatingPointFault& fault) {
    result.fault = QString::fromUtf8(fault.what());
  } catch (const OutOfMemory& shortage) {
    result.fault = QString::fromUtf8(shortage.what());
  } catch (const std::bad_alloc&) {
    result.fault = QString::fromStdString(OutOfMemoryText("the picture"));
  } catch (const std::exception& error) {
    // A thread or a lock the system could not give: the next request may
    // well get it.
    result.fault = QStringLiteral("The picture could not be drawn: %1")
                       .arg(QString::fromLocal8Bit(error.what()));
  }
  if (!result.message.isEmpty()) {
    result.messageDetail = QString::fromStdString(
        FormulaFaultText(result.message.toStdString(), fields.EditRov,
                         request.renderer));
  }
  // The picture shown after a failure; with no memory left there may be
  // none to copy, and the window keeps the one it shows.
  try {
    if (result.picture.isNull() && request.renderer == Renderer::kClassic) {
      result.picture = CopyFrameBuffer(draw_.Image);
    }
    // A field the modern picture cannot take leaves the picture on screen
    // (a null one), so that the user sees what the other fields made.
    if (result.picture.isNull() && !fieldRejected_) {
      result.picture = CopyFrameBuffer(
          BackgroundPicture(request.size, request.look.background.colour));
    }
  } catch (const std::bad_alloc&) {
    result.picture = QImage();
  }
  result.milliseconds = std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - started)
                            .count();
  return result;
}

void RenderJob::RunClassic(std::uint64_t id, const RenderRequest& request,
                           const EditFields& given, const Context& context,
                           RenderResult& result) {
  EditFields fields = given;
  if (request.kind == RenderKind::kFrame) {
    Coarsen(fields, &EditFields::EditSegmX);
    Coarsen(fields, &EditFields::EditSegmY);
  }
  WorkerPlotHost host(id, draw_, context, request.kind == RenderKind::kStart);
  try {
    RunClassicPlot(draw_, fields, host, &context.cancel);
  } catch (const graph3d::FloatingPointFault&) {
    // The bare runtime message, and the field that made it certain.
    if (const std::optional<FaultCause> cause = ClassicFaultCause(fields)) {
      result.faultDetail = QString::fromStdString(
          FaultAdvice(*cause, fields, false, FieldNaming::kCaption));
    }
    throw;
  }
  result.message = QString::fromStdString(host.Message());
  result.picture = CopyFrameBuffer(draw_.Image);
}

std::shared_ptr<const graph3d::Surface> RenderJob::Surface(
    const RenderRequest& request, const EditFields& fields,
    const Context& context, RenderResult& result) {
  ModernScene scene;
  FieldProblem problem;
  if (!ReadModernFields(fields, scene, problem)) {
    result.fault = ProblemText(problem, fields);
    fieldRejected_ = true;
    return nullptr;
  }
  // The classic picture's Fit Picture reads its formula as the classic
  // picture does.
  const SurfaceFormula formula(scene.formula, request.renderer,
                               request.parameters);
  std::string key = SurfaceKey(fields);
  key += request.renderer == Renderer::kModern ? "\nmodern" : "\nclassic";
  for (const auto& [name, value] : formula.parameters) {
    key += '\n' + name + '=' + QString::number(value, 'g', 17).toStdString();
  }
  if (auto kept = kept_.Find(key)) {
    Hold(kept);
    return kept;
  }
  // The old heights go before the new ones are made.
  kept_.Keep(std::string(), nullptr);
  Hold(nullptr);
  const std::uint64_t id = result.id;
  const qlonglong points = static_cast<qlonglong>(scene.lattice.PointCount());
  const auto progress = [&context, id, points](std::int32_t rowsDone,
                                               std::int32_t rows) {
    context.publish({id, QImage(),
                     QStringLiteral("Evaluating the formula at %1 points: "
                                    "%2 of %3 rows")
                         .arg(points)
                         .arg(rowsDone)
                         .arg(rows)});
  };
  std::string message;
  // Cleared again however the evaluation ends.
  struct Evaluating {
    std::atomic<bool>* flag;
    explicit Evaluating(std::atomic<bool>* f) : flag(f) {
      if (flag) flag->store(true);
    }
    ~Evaluating() {
      if (flag) flag->store(false);
    }
  } evaluating(context.evaluating);
  std::optional<graph3d::Surface> built =
      BuildSurface(formula, scene.lattice, message, &context.cancel, progress);
  if (!built) {
    result.message = QString::fromStdString(message);
    return nullptr;
  }
  auto surface =
      std::make_shared<const graph3d::Surface>(std::move(*built));
  kept_.Keep(key, surface);
  Hold(surface);
  return surface;
}

void RenderJob::Hold(std::shared_ptr<const graph3d::Surface> surface) {
  if (surface == surface_) return;
  normals_.Forget();
  thinnedNormals_.Forget();
  surface_ = std::move(surface);
  thinned_.reset();
  if (surface_) heights_ = HeightsShown(*surface_, HeightLimits{});
}

const std::shared_ptr<const graph3d::Surface>& RenderJob::DragSurface() {
  const graph3d::Lattice& lattice = surface_->Grid();
  const std::int32_t most = std::max(lattice.segmentsX, lattice.segmentsY);
  if (most <= kDragSegments) return surface_;
  if (!thinned_) {
    const std::int32_t step = (most + kDragSegments - 1) / kDragSegments;
    thinned_ = std::make_shared<const graph3d::Surface>(
        graph3d::ThinnedSurface(*surface_, step));
  }
  return thinned_;
}

bool RenderJob::Fit(const RenderRequest& request, EditFields& fields,
                    const Context& context, RenderResult& result) {
  const auto surface = Surface(request, fields, context, result);
  if (!surface) return false;
  ModernScene scene;
  FieldProblem problem;
  ReadModernFields(fields, scene, problem);
  // Only the classic picture fits its window: the modern one frames its box
  // by itself.
  const graph3d::PictureWindow window = FitWindow(
      *surface, scene.camera, scene.window,
      PictureSize{graph3d::kClassicPictureSize, graph3d::kClassicPictureSize});
  fields.EditX1 = FormatFieldNumber(window.X1);
  fields.EditX2 = FormatFieldNumber(window.X2);
  fields.EditY1 = FormatFieldNumber(window.Y1);
  fields.EditY2 = FormatFieldNumber(window.Y2);
  result.fittedFields = fields;
  return true;
}

void RenderJob::RunModern(const RenderRequest& request,
                          const EditFields& fields, const Context& context,
                          RenderResult& result) {
  const auto surface = Surface(request, fields, context, result);
  if (!surface) return;
  // Dragging during a slow evaluation: the newest view is drawn at once
  // from these heights instead.
  if (context.superseded()) {
    result.cancelled = true;
    return;
  }
  ModernScene scene;
  FieldProblem problem;
  ReadModernFields(fields, scene, problem);
  // The frames of a turn follow each other too fast for a status of their
  // own; a large lattice takes a while to paint.
  if (request.kind != RenderKind::kFrame) {
    context.publish({result.id, QImage(), QStringLiteral("Drawing")});
  }
  const std::shared_ptr<const graph3d::Surface> drawn =
      request.kind == RenderKind::kFrame ? DragSurface() : surface_;
  ModernAim aim;
  aim.framing = request.framing;
  graph3d::PickBuffer pick;
  ModernPainting how;
  how.heights = &heights_;
  how.normals = drawn == surface_ ? &normals_ : &thinnedNormals_;
  how.pick = &pick;
  how.cancel = &context.cancel;
  ModernFrame frame = PaintModernFrame(*drawn, scene.camera, aim, request.size,
                                       request.look, how);
  result.picture = CopyFrameBuffer(frame.picture);
  const double factor = frame.supersample;
  graph3d::PictureRect area = FrameArea(frame.layout.view.PlotArea(),
                                        LabelSize(request.size) * factor,
                                        frame.layout.axes);
  area = {area.left / factor, area.top / factor, area.right / factor,
          area.bottom / factor};
  result.picked = std::make_shared<const PickedPicture>(
      PickedPicture{drawn, frame.layout.view, std::move(pick),
                    frame.supersample, area});
  const graph3d::UndefinedPoints& undefined = surface->Undefined();
  result.undefinedPoints = undefined.count;
  result.points = static_cast<std::int64_t>(surface->Grid().PointCount());
  result.firstUndefined = QString::fromStdString(undefined.firstMessage);
  // A formula with no value anywhere draws nothing: it is told as a formula
  // that fails (or faults) is.
  if (result.points > 0 && undefined.count == result.points) {
    bool fault = false;
    for (const auto kind :
         {graph3d::FaultKind::kDivisionByZero, graph3d::FaultKind::kOverflow,
          graph3d::FaultKind::kInvalidOperation}) {
      fault = fault || undefined.firstMessage == graph3d::FaultMessage(kind);
    }
    if (fault) {
      result.fault = result.firstUndefined;
    } else {
      result.message = result.firstUndefined;
    }
  }
}

SaveResult RenderJob::Save(const SaveRequest& save, const Context& context) {
  SaveResult saved;
  saved.path = save.path;
  std::string error;
  if (!IsVectorFormat(save.format)) {
    if (save.shown.isNull()) {
      saved.error = QStringLiteral("There is no picture to save.");
      return saved;
    }
    try {
      const graph3d::FrameBuffer picture = FrameBufferOf(save.shown);
      const std::string path = save.path.toStdString();
      const bool written = save.format == PictureFormat::kPpm
                               ? graph3d::WritePpm(picture, path, error)
                               : graph3d::WritePng(picture, path, error);
      if (!written) saved.error = QString::fromStdString(error);
    } catch (const std::bad_alloc&) {
      saved.error = QString::fromStdString(OutOfMemoryText(
          PictureAllocation(save.shown.width(), save.shown.height())));
    }
    return saved;
  }
  // The picture on screen has said how far it came; the file says nothing
  // until it is written.
  const Context quiet{context.cancel, context.showEdges,
                      [](RenderProgress) {}};
  const RenderRequest& request = save.picture;
  RenderResult problem;
  EditFields fields = request.fields;
  try {
    if (!request.surfaces.empty()) {
      if (!SaveSurfaceSetFile(request, fields, save.format,
                              save.path.toStdString(), &context.cancel,
                              error)) {
        saved.error = QString::fromStdString(error);
      }
      return saved;
    }
    std::shared_ptr<const graph3d::Surface> surface;
    if (!request.fit || Fit(request, fields, quiet, problem)) {
      surface = Surface(request, fields, quiet, problem);
    }
    if (!surface) {
      saved.error = problem.message.isEmpty() ? problem.fault : problem.message;
      return saved;
    }
    ModernScene scene;
    FieldProblem unused;
    ReadModernFields(fields, scene, unused);
    ModernAim aim;
    aim.framing = request.framing;
    if (!SaveModernVector(*surface, scene.camera, aim, request.size,
                          request.look, save.format, save.path.toStdString(),
                          error, &context.cancel)) {
      saved.error = QString::fromStdString(error);
    }
  } catch (const graph3d::EvaluationCancelled&) {
    saved.cancelled = true;
  } catch (const graph3d::FloatingPointFault& fault) {
    saved.error = QString::fromUtf8(fault.what());
  } catch (const OutOfMemory& shortage) {
    saved.error = QString::fromUtf8(shortage.what());
  } catch (const std::bad_alloc&) {
    saved.error = QString::fromStdString(OutOfMemoryText("the picture file"));
  } catch (const std::exception& failure) {
    saved.error = QString::fromLocal8Bit(failure.what());
  }
  return saved;
}

}  // namespace persplot::gui
