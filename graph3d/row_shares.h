// Work on a lattice split by rows over several threads: each thread takes a
// run of consecutive rows, the calling thread the first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace graph3d {

// How many threads share `rows` rows of `items` items in all: `requested`
// (0: one per core), but none that would get fewer than `itemsPerThread`
// items, where starting it costs more than it saves, and none without a
// row of its own.
inline unsigned ThreadsForRows(std::int32_t rows, std::size_t items,
                               std::size_t itemsPerThread, unsigned requested) {
  unsigned threads = requested != 0
                         ? requested
                         : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t byWork = items / itemsPerThread + 1;
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, byWork));
  return std::min<unsigned>(threads, static_cast<unsigned>(std::max(rows, 1)));
}

// Runs work(part, first, end) for `parts` runs of rows that together make
// 0 ... rows - 1, part 0 on the calling thread, and returns when all are
// done. `work` must not throw (an exception would end the program on a
// worker): each part leaves what went wrong for the caller to read after
// the join.
template <typename Work>
void ForRowShares(std::int32_t rows, unsigned parts, const Work& work) {
  auto firstRowOf = [&](unsigned part) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(rows) * part /
                                     parts);
  };
  std::vector<std::jthread> workers;
  workers.reserve(parts - 1);
  for (unsigned part = 1; part < parts; ++part) {
    workers.emplace_back(
        [&, part] { work(part, firstRowOf(part), firstRowOf(part + 1)); });
  }
  work(0u, 0, firstRowOf(1));
}  // the workers join here

}  // namespace graph3d
