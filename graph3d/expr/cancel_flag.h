// Cancelling an evaluation from another thread.
#pragma once

#include <atomic>
#include <stdexcept>

namespace graph3d {

// Set from any thread; the evaluators that are handed it poll it between
// slots and every few thousand multiplications of a power, so that even one
// evaluation that takes seconds ends promptly.
class CancelFlag {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  void Reset() { cancelled_.store(false, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> cancelled_{false};
};

inline bool IsCancelled(const CancelFlag* cancel) {
  return cancel != nullptr && cancel->Cancelled();
}

// How a cancelled one-point evaluation (and a plot walking through one) ends.
// Neither a formula message nor a floating-point fault: nothing is shown.
class EvaluationCancelled : public std::runtime_error {
 public:
  EvaluationCancelled() : std::runtime_error("Evaluation cancelled") {}
};

}  // namespace graph3d
