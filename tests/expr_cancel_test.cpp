// Cancelling an evaluation from another thread, as the desktop program's
// worker is stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "graph3d/draw3d.h"
#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/compiler.h"
#include "graph3d/expr/evaluator.h"
#include "graph3d/expr/internal/int_arithmetic.h"

namespace graph3d {
namespace {

// About 2^31 multiplications with no shortcut: seconds when not cancelled.
constexpr const char* kSlowFormula = "1.0000000000000002^2147483647";

// Sets the flag from a second thread a little after the start.
class CancelLater {
 public:
  explicit CancelLater(CancelFlag& flag)
      : thread_([&flag] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          flag.Cancel();
        }) {}
  ~CancelLater() { thread_.join(); }

 private:
  std::thread thread_;
};

TEST(Cancel, SlowPowerEndsWithEvaluationCancelled) {
  FormulaVariables vars;
  PostfixProgram program;
  std::string errorText;
  CompileExpression(kSlowFormula, errorText, program);
  ASSERT_EQ(errorText, "");
  CancelFlag flag;
  CancelLater canceller(flag);
  EXPECT_THROW(EvaluateProgram(vars, program, errorText, &flag),
               EvaluationCancelled);
  EXPECT_EQ(errorText, "");  // nothing to show
}

TEST(Cancel, IntPowerReportsCancelledWithoutThrowing) {
  CancelFlag flag;
  CancelLater canceller(flag);
  double result = 0.0;
  EXPECT_EQ(IntPowerOf(2147483647, 1.0000000000000002, result, &flag),
            Outcome::kCancelled);
}

TEST(Cancel, ASetFlagLetsAQuickEvaluationFinish) {
  // Only long loops look at the flag; a short evaluation is not disturbed.
  FormulaVariables vars;
  vars.VarX = 3;
  PostfixProgram program;
  std::string errorText;
  CompileExpression("x^2+x^100", errorText, program);
  CancelFlag flag;
  flag.Cancel();
  EXPECT_EQ(EvaluateProgram(vars, program, errorText, &flag),
            9.0 + IntPower(100, 3.0));
  EXPECT_EQ(errorText, "");
}

TEST(Cancel, WithoutAFlagTheLoopRunsToItsEnd) {
  // 2^20 multiplications that never settle: the full loop, quickly.
  double result = 0.0;
  EXPECT_EQ(IntPowerOf(1 << 20, 1.0000000000000002, result), Outcome::kValue);
  EXPECT_GT(result, 1.0);
}

}  // namespace
}  // namespace graph3d
