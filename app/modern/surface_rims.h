// The rims of a modern surface's holes, found once where the surface is
// made and kept with it.
#pragma once

#include "app/renderer.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/postfix_program.h"
#include "graph3d/surface.h"

namespace persplot {

// Finds the rims of the holes of `surface`, the heights of `program`, and
// keeps them with it, where it has both defined and undefined points and
// is made for the modern picture (`language`): the classic picture draws
// none, and its Fit Picture sees the lattice alone.
void KeepRims(const graph3d::PostfixProgram& program, Renderer language,
              const graph3d::CancelFlag* cancel, graph3d::Surface& surface);

}  // namespace persplot
