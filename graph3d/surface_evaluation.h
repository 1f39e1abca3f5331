// Filling a surface's lattice with the heights of a compiled formula.
#pragma once

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/surface.h"

namespace graph3d {

// Evaluates `program` once at every lattice point, a lattice row at a time
// as one batch. A point where the formula gives a message or a
// floating-point fault stays undefined; the surface counts them and keeps
// the first one's text. Large lattices are split by rows over up to
// `threads` threads (0: one per core); the heights and the first message are
// the same for any number of threads. A set `cancel` flag ends the work
// early with EvaluationCancelled.
Surface EvaluateSurface(const PostfixProgram& program, const Lattice& lattice,
                        unsigned threads = 0,
                        const CancelFlag* cancel = nullptr);

}  // namespace graph3d
