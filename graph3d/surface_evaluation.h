// Filling a surface's lattice with the heights of a compiled formula.
#pragma once

#include <cstdint>
#include <functional>

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/rim.h"
#include "graph3d/surface.h"

namespace graph3d {

// Told the lattice rows finished so far, of all rows; called on the
// calling thread only.
using SurfaceProgress =
    std::function<void(std::int32_t rowsDone, std::int32_t rows)>;

// Evaluates `program` once at every lattice point, a lattice row at a time
// as one batch. A point where the formula gives a message or a
// floating-point fault stays undefined; the surface counts them and keeps
// the first one's text. Large lattices are split by rows over up to
// `threads` threads (0: one per core); the heights and the first message are
// the same for any number of threads. A set `cancel` flag ends the work
// early with EvaluationCancelled. `progress`, if given, hears after each
// row the calling thread finishes how many rows all threads have finished.
Surface EvaluateSurface(const PostfixProgram& program, const Lattice& lattice,
                        unsigned threads = 0,
                        const CancelFlag* cancel = nullptr,
                        const SurfaceProgress& progress = {});

// The rims of the holes of `surface`, the heights of `program` (FindRims),
// found once with the surface: the formula evaluated as for its lattice,
// in batches of the points each step of the search asks for, a point that
// gives a message or a fault undefined. A set `cancel` flag ends the work
// early with EvaluationCancelled.
RimTable EvaluateRims(const PostfixProgram& program, const Surface& surface,
                      const CancelFlag* cancel = nullptr);

}  // namespace graph3d
