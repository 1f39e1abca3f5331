// Arbitrary bytes as one line of `eval --points`: passed over, a point or no
// point, never anything else, and a point only where a second, plainer
// reading of the line finds two numbers in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/intake/number_text.h"
#include "cli/point_line.h"
#include "fuzz/fuzz_check.h"

namespace {

// The words apart by spaces and tabs, a carriage return at the end dropped.
std::vector<std::string_view> Words(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    i = end;
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;  // one line only
  double x = 0.0;
  double y = 0.0;
  const persplot::cli::PointLine kind = persplot::cli::ReadPointLine(line, x, y);
  const std::vector<std::string_view> words = Words(line);
  const bool comment = !words.empty() && words.front().front() == '#';
  if (words.empty() || comment) {
    FUZZ_CHECK(kind == persplot::cli::PointLine::kPassedOver);
    return 0;
  }
  const std::optional<double> first =
      words.size() == 2 ? persplot::ParseNumberInRange(words[0]) : std::nullopt;
  const std::optional<double> second =
      words.size() == 2 ? persplot::ParseNumberInRange(words[1]) : std::nullopt;
  if (first && second) {
    FUZZ_CHECK(kind == persplot::cli::PointLine::kPoint);
    FUZZ_CHECK(std::isfinite(x) && std::isfinite(y));
    FUZZ_CHECK(std::memcmp(&x, &*first, sizeof x) == 0);
    FUZZ_CHECK(std::memcmp(&y, &*second, sizeof y) == 0);
  } else {
    FUZZ_CHECK(kind == persplot::cli::PointLine::kNotAPoint);
  }
  return 0;
}
