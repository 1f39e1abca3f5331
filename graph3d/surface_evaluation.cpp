#include "graph3d/surface_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/variables.h"
#include "graph3d/fault.h"

namespace graph3d {
namespace {

// Below this many points a second thread costs more than it saves.
constexpr std::size_t kPointsPerThread = 16384;

// What one thread saw of the undefined points in its rows.
struct RowsReport {
  std::int64_t undefined = 0;
  std::string firstMessage;
  bool firstIsFault = false;
};

void EvaluateRows(const PostfixProgram& program, const Lattice& lattice,
                  std::int32_t firstRow, std::int32_t endRow, Surface& surface,
                  RowsReport& report) {
  FormulaVariables vars;
  std::string errorText;
  auto undefinedPoint = [&](const std::string& message, bool fault) {
    if (report.undefined++ == 0) {
      report.firstMessage = message;
      report.firstIsFault = fault;
    }
  };
  for (std::int32_t j = firstRow; j < endRow; ++j) {
    vars.VarY = lattice.Y(j);
    for (std::int32_t i = 0; i < lattice.PointsX(); ++i) {
      vars.VarX = lattice.X(i);
      try {
        const double z = EvaluateProgram(vars, program, errorText);
        if (!errorText.empty()) {
          undefinedPoint(errorText, false);
        } else if (!std::isfinite(z)) {
          undefinedPoint(FaultMessage(std::isnan(z) ? FaultKind::kInvalidOperation
                                                    : FaultKind::kOverflow),
                         true);
        } else {
          surface.SetHeight(i, j, z);
        }
      } catch (const FloatingPointFault& fault) {
        undefinedPoint(fault.what(), true);
      }
    }
  }
}

unsigned ThreadsFor(const Lattice& lattice, unsigned requested) {
  unsigned threads = requested != 0 ? requested
                                     : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t byWork = lattice.PointCount() / kPointsPerThread + 1;
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, byWork));
  return std::min<unsigned>(threads, static_cast<unsigned>(lattice.PointsY()));
}

}  // namespace

Surface EvaluateSurface(const PostfixProgram& program, const Lattice& lattice,
                        unsigned threads) {
  Surface surface(lattice);
  const unsigned count = ThreadsFor(lattice, threads);
  std::vector<RowsReport> reports(count);
  const std::int32_t rows = lattice.PointsY();
  auto firstRowOf = [&](unsigned part) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(rows) * part /
                                     count);
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned part = 1; part < count; ++part) {
      workers.emplace_back([&, part] {
        EvaluateRows(program, lattice, firstRowOf(part), firstRowOf(part + 1),
                     surface, reports[part]);
      });
    }
    EvaluateRows(program, lattice, 0, firstRowOf(1), surface, reports[0]);
  }  // the workers join here

  // The parts lie in lattice order, so the first part with an undefined
  // point holds the first one of all.
  UndefinedPoints& undefined = surface.Undefined();
  for (const RowsReport& report : reports) {
    if (report.undefined > 0 && undefined.count == 0) {
      undefined.firstMessage = report.firstMessage;
      undefined.firstIsFault = report.firstIsFault;
    }
    undefined.count += report.undefined;
  }
  return surface;
}

}  // namespace graph3d
