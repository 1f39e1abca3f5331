// Memory running out, said in one line that names what could not be
// allocated: the same words in the desktop program and on the command line.
// Where a large buffer is made, std::bad_alloc becomes OutOfMemory, which
// the front ends catch at their edge.
#pragma once

#include <cstdint>
#include <new>
#include <string>

namespace persplot {

// "Not enough memory for <what>".
std::string OutOfMemoryText(const std::string& what);

class OutOfMemory : public std::bad_alloc {
 public:
  explicit OutOfMemory(const std::string& what)
      : text_(OutOfMemoryText(what)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// What a picture of that size needs: "a picture of 10000 × 10000 pixels".
std::string PictureAllocation(std::int64_t width, std::int64_t height);

// What the heights of a lattice need: "the heights of 16008001 lattice
// points".
std::string LatticeAllocation(std::int64_t points);

}  // namespace persplot
