/*
 * Words the message for a failed allocation: PictureAllocation and LatticeAllocation build phrases
 * that fit after the opening OutOfMemoryText puts before its argument.
 */
#include "app/out_of_memory.h"

namespace persplot {

std::string OutOfMemoryText(const std::string& what) {
  return "Not enough memory for " + what;
}

std::string PictureAllocation(std::int64_t width, std::int64_t height) {
  return "a picture of " + std::to_string(width) + " × " +
         std::to_string(height) + " pixels";
}

std::string LatticeAllocation(std::int64_t points) {
  return "the heights of " + std::to_string(points) + " lattice points";
}

}  // namespace persplot
