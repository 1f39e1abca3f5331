// What each slot code asks of an evaluator (internal to expr/).
#pragma once

#include <array>
#include <cstdint>

#include "graph3d/expr/postfix_program.h"

namespace graph3d {

// What a slot asks of the evaluator, numbered densely so that the walk
// dispatches through one small jump table, functions included.
enum class Step : std::uint8_t {
  kMalformed,  // a code no compiler writes
  kNumber, kVarX, kVarY, kVarZ, kVarK, kVarN, kVarR, kVarS, kVarT,
  kAdd, kSubtract, kMultiply, kDivide, kPower, kNegate, kEnd,
  kSin, kCos, kExp, kLn, kArcTan, kTan, kSqr, kSqrt, kAbs, kArcSin, kArcCos,
  kFactorial,
};

inline constexpr std::array<Step, 256> kStepOf = [] {
  std::array<Step, 256> steps{};
  steps[code::kNumber] = Step::kNumber;
  steps['X'] = Step::kVarX;
  steps['Y'] = Step::kVarY;
  steps['Z'] = Step::kVarZ;
  steps['K'] = Step::kVarK;
  steps['N'] = Step::kVarN;
  steps['R'] = Step::kVarR;
  steps['S'] = Step::kVarS;
  steps['T'] = Step::kVarT;
  steps['+'] = Step::kAdd;
  steps['-'] = Step::kSubtract;
  steps['*'] = Step::kMultiply;
  steps['/'] = Step::kDivide;
  steps['^'] = Step::kPower;
  steps[code::kUnaryMinus] = Step::kNegate;
  steps[code::kEnd] = Step::kEnd;
  steps[code::kSin] = Step::kSin;
  steps[code::kCos] = Step::kCos;
  steps[code::kExp] = Step::kExp;
  steps[code::kLn] = Step::kLn;
  steps[code::kArcTan] = Step::kArcTan;
  steps[code::kTan] = Step::kTan;
  steps[code::kSqr] = Step::kSqr;
  steps[code::kSqrt] = Step::kSqrt;
  steps[code::kAbs] = Step::kAbs;
  steps[code::kArcSin] = Step::kArcSin;
  steps[code::kArcCos] = Step::kArcCos;
  steps[code::kFactorial] = Step::kFactorial;
  return steps;
}();

}  // namespace graph3d
