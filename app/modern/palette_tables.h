// The colour maps' tables, as data.
#pragma once

#include <array>

#include "graph3d/types.h"

namespace persplot {

extern const std::array<graph3d::RgbColor, 256> kViridisTable;
extern const std::array<graph3d::RgbColor, 256> kCividisTable;

}  // namespace persplot
