// The grid walk evaluates the formula four times per cell: an evaluation that
// succeeds must not touch the heap. The global allocation functions below
// count calls while a test asks them to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "graph3d/draw3d.h"
#include "graph3d/expr/batch_evaluator.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/messages.h"

namespace {

bool counting = false;
int allocations = 0;
int deallocations = 0;

void* CountedAllocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void CountedFree(void* memory) {
  if (counting && memory != nullptr) ++deallocations;
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { CountedFree(memory); }
void operator delete[](void* memory) noexcept { CountedFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedFree(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  CountedFree(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  CountedFree(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  CountedFree(memory);
}

namespace graph3d {
namespace {

class EvaluateNoAllocTest : public ::testing::Test {
 protected:
  // Heap calls made by one evaluation of the compiled formula.
  int HeapCallsOfEvaluation() {
    allocations = 0;
    deallocations = 0;
    counting = true;
    lastValue = EvaluateProgram(draw, program, errorText);
    counting = false;
    return allocations + deallocations;
  }

  void Compile(const std::string& formula) {
    CompileExpression(formula, errorText, program);
    ASSERT_EQ(errorText, "") << formula;
  }

  TDraw3D draw;
  PostfixProgram program;
  std::string errorText;
  double lastValue = 0.0;
};

TEST_F(EvaluateNoAllocTest, SuccessfulEvaluationsAllocateNothing) {
  draw.VarX = 1.5;
  draw.VarY = 0.5;
  for (const char* formula :
       {"-4*exp(-x^2-y^2)", "sin(x)*cos(y)+sqrt(abs(x))-ln(2+y)",
        "x^2.5+fa(5)/tan(y)+arcsin(0.5)-arccos(y)+arctan(x)",
        "x/y^(-3)-sqr(k+n+r+s+t+z)+pi"}) {
    Compile(formula);
    EXPECT_EQ(HeapCallsOfEvaluation(), 0) << formula;
    EXPECT_EQ(errorText, "") << formula;
  }
}

TEST_F(EvaluateNoAllocTest, ClearingAnEarlierMessageAllocatesNothing) {
  Compile("x+y");
  draw.VarX = 2;
  draw.VarY = 3;
  errorText = message::kBadPowerBase;  // too long for the string's own buffer
  EXPECT_EQ(HeapCallsOfEvaluation(), 0);
  EXPECT_EQ(errorText, "");
  EXPECT_EQ(lastValue, 5.0);
}

// Shows that the counter sees the heap: a long message needs memory.
TEST_F(EvaluateNoAllocTest, CounterSeesTheAllocationOfALongMessage) {
  Compile("0^(-1)");
  EXPECT_GT(HeapCallsOfEvaluation(), 0);
  EXPECT_EQ(errorText, message::kBadPowerBase);
}

// The lattice of the desktop program is evaluated batch after batch: once a
// thread's scratch has grown, a batch touches the heap no more, failing
// points included.
TEST_F(EvaluateNoAllocTest, BatchWithAWarmScratchAllocatesNothing) {
  Compile("-4*exp(-x^2-y^2)+ln(x)/y+x^(-3)");
  const BatchProgram batch(program);
  BatchScratch scratch;
  std::vector<double> xs(1000), ys(1000), values(1000);
  std::vector<Outcome> outcomes(1000);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = -1.0 + 0.002 * static_cast<double>(i);  // ln fails for x <= 0
    ys[i] = 0.5;
  }
  EvaluateBatch(batch, draw, xs, ys, values, outcomes, scratch);
  allocations = 0;
  deallocations = 0;
  counting = true;
  const BatchStop stop =
      EvaluateBatch(batch, draw, xs, ys, values, outcomes, scratch);
  counting = false;
  EXPECT_EQ(allocations + deallocations, 0);
  EXPECT_EQ(stop.outcome, Outcome::kBadLogArgument);
  EXPECT_EQ(stop.index, 0u);
}

}  // namespace
}  // namespace graph3d
