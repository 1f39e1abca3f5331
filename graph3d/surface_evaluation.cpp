#include "graph3d/surface_evaluation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/outcome.h"
#include "graph3d/expr/variables.h"
#include "graph3d/row_shares.h"

namespace graph3d {
namespace {

// Below this many points a second thread costs more than it saves.
constexpr std::size_t kPointsPerThread = 16384;

// What one thread saw of the undefined points in its rows.
struct RowsReport {
  std::int64_t undefined = 0;
  Outcome first = Outcome::kValue;
  bool cancelled = false;
};

// Rows finished by all the threads together, and whom to tell.
struct Progress {
  std::atomic<std::int32_t> rowsDone{0};
  const SurfaceProgress* listener = nullptr;  // on the calling thread only
  std::int32_t rows = 0;
};

void EvaluateRows(const BatchProgram& program, const Lattice& lattice,
                  std::int32_t firstRow, std::int32_t endRow,
                  const CancelFlag* cancel, Surface& surface,
                  RowsReport& report, Progress& progress, bool reports) {
  const auto width = static_cast<std::size_t>(lattice.PointsX());
  std::vector<double> xs(width), ys(width);
  std::vector<Outcome> outcomes(width);
  for (std::size_t i = 0; i < width; ++i) {
    xs[i] = lattice.X(static_cast<std::int32_t>(i));
  }
  const FormulaVariables vars;  // all but x and y stay 0
  BatchScratch scratch;
  for (std::int32_t j = firstRow; j < endRow; ++j) {
    std::fill(ys.begin(), ys.end(), lattice.Y(j));
    // Straight into the row; the points from the first without a value on
    // are looked at one by one.
    const std::span<double> heights(surface.RowToSet(j), width);
    const BatchStop stop = EvaluateBatch(program, vars, xs, ys, heights,
                                         outcomes, scratch, cancel);
    for (std::size_t i = stop.index; i < width; ++i) {
      const Outcome outcome = outcomes[i];
      if (outcome == Outcome::kValue) continue;
      heights[i] = std::numeric_limits<double>::quiet_NaN();
      if (outcome == Outcome::kCancelled) {
        report.cancelled = true;
        return;
      }
      if (report.undefined++ == 0) report.first = outcome;
    }
    const std::int32_t done = ++progress.rowsDone;
    if (reports && *progress.listener) (*progress.listener)(done, progress.rows);
  }
}

std::string TextOf(Outcome outcome) {
  if (IsFault(outcome)) return FaultMessage(FaultOf(outcome));
  return MessageOf(outcome);
}

}  // namespace

Surface EvaluateSurface(const PostfixProgram& program, const Lattice& lattice,
                        unsigned threads, const CancelFlag* cancel,
                        const SurfaceProgress& listener) {
  const BatchProgram batchProgram(program);  // shared, never changed
  // Every row is set below, or the evaluation ends with an exception.
  Surface surface(lattice, Surface::EveryHeightToBeSet{});
  const std::int32_t rows = lattice.PointsY();
  const unsigned count =
      ThreadsForRows(rows, lattice.PointCount(), kPointsPerThread, threads);
  std::vector<RowsReport> reports(count);
  Progress progress;
  progress.listener = &listener;
  progress.rows = rows;
  ForRowShares(rows, count,
               [&](unsigned part, std::int32_t first, std::int32_t end) {
                 EvaluateRows(batchProgram, lattice, first, end, cancel,
                              surface, reports[part], progress, part == 0);
               });

  // The parts lie in lattice order, so the first part with an undefined
  // point holds the first one of all.
  UndefinedPoints& undefined = surface.Undefined();
  for (const RowsReport& report : reports) {
    if (report.cancelled) throw EvaluationCancelled();
    if (report.undefined > 0 && undefined.count == 0) {
      undefined.firstMessage = TextOf(report.first);
      undefined.firstIsFault = IsFault(report.first);
      undefined.first = report.first;
    }
    undefined.count += report.undefined;
  }
  return surface;
}

RimTable EvaluateRims(const PostfixProgram& program, const Surface& surface,
                      const CancelFlag* cancel) {
  const BatchProgram batchProgram(program);
  const FormulaVariables vars;  // all but x and y stay 0, as on the lattice
  BatchScratch scratch;
  std::vector<Outcome> outcomes;
  const HeightsAt heightsAt = [&](std::span<const double> xs,
                                  std::span<const double> ys,
                                  std::span<double> heights) {
    outcomes.resize(xs.size());
    EvaluateBatch(batchProgram, vars, xs, ys, heights, outcomes, scratch,
                  cancel);
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
      if (outcomes[k] == Outcome::kCancelled) throw EvaluationCancelled();
      if (outcomes[k] != Outcome::kValue) {
        heights[k] = std::numeric_limits<double>::quiet_NaN();
      }
    }
  };
  return FindRims(surface, heightsAt);
}

}  // namespace graph3d
