// Which of the two pictures a front end asks for.
#pragma once

namespace persplot {

enum class Renderer {
  kClassic,  // the control panel's Start, exactly: the walk, row by row
  kModern,   // the surface evaluated once, drawn right from every side
};

}  // namespace persplot
