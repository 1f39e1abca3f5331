// What each slot code asks of an evaluator (internal to expr/).
#pragma once

#include <array>
#include <cstdint>

#include "graph3d/expr/postfix_program.h"

namespace graph3d {

// What a slot asks of the evaluator, numbered densely so that the walk
// dispatches through one small jump table, functions included.
enum class Step : std::uint8_t {
  // Must stay first: kStepOf starts from zeroed entries and zero is this step, so a code without a
  // line in that table comes out as malformed.
  kMalformed,  // a code no compiler writes
  kNumber, kVarX, kVarY, kVarZ, kVarK, kVarN, kVarR, kVarS, kVarT,
  kAdd, kSubtract, kMultiply, kDivide, kPower, kNegate, kEnd,
  kSin, kCos, kExp, kLn, kArcTan, kTan, kSqr, kSqrt, kAbs, kArcSin, kArcCos,
  kFactorial,
  // The modern language's.
  kFloor, kCeil, kRound, kSign, kSinh, kCosh, kTanh, kLog10, kLog2, kCbrt,
  kMin, kMax, kAtan2, kHypot, kMod,
  kLess, kLessEqual, kGreater, kGreaterEqual, kEqual, kNotEqual,
  // The compiler stores a relative distance as the value of the kIf and kElse slots: from kIf to
  // the first slot of the second branch, and from kElse to kEndIf.
  kIf, kElse, kEndIf,
};

// Steps that take two values off the stack and leave one.
inline constexpr bool IsBinaryStep(Step step) {
  // Negation, the one-argument functions and the control steps fall to the default, since none of
  // them reduces two values to one. A new two-value step must be listed here as well as in
  // kStepOf, or it would be reported as not binary.
  switch (step) {
    case Step::kAdd: case Step::kSubtract: case Step::kMultiply:
    case Step::kDivide: case Step::kPower:
    case Step::kMin: case Step::kMax: case Step::kAtan2: case Step::kHypot:
    case Step::kMod:
    case Step::kLess: case Step::kLessEqual: case Step::kGreater:
    case Step::kGreaterEqual: case Step::kEqual: case Step::kNotEqual:
      return true;
    default:
      return false;
  }
}

// Indexed by a code of one unsigned byte; 256 entries cover each possible value, so a lookup needs
// no range check. The lambda runs at compile time and leaves a constant table. code::kParameter
// has no line here: BindParameters must turn such slots into numbers before a program is run.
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
  steps[code::kFloor] = Step::kFloor;
  steps[code::kCeil] = Step::kCeil;
  steps[code::kRound] = Step::kRound;
  steps[code::kSign] = Step::kSign;
  steps[code::kSinh] = Step::kSinh;
  steps[code::kCosh] = Step::kCosh;
  steps[code::kTanh] = Step::kTanh;
  steps[code::kLog10] = Step::kLog10;
  steps[code::kLog2] = Step::kLog2;
  steps[code::kCbrt] = Step::kCbrt;
  steps[code::kMin] = Step::kMin;
  steps[code::kMax] = Step::kMax;
  steps[code::kAtan2] = Step::kAtan2;
  steps[code::kHypot] = Step::kHypot;
  steps[code::kMod] = Step::kMod;
  steps[code::kLess] = Step::kLess;
  steps[code::kLessEqual] = Step::kLessEqual;
  steps[code::kGreater] = Step::kGreater;
  steps[code::kGreaterEqual] = Step::kGreaterEqual;
  steps[code::kEqual] = Step::kEqual;
  steps[code::kNotEqual] = Step::kNotEqual;
  steps[code::kIf] = Step::kIf;
  steps[code::kElse] = Step::kElse;
  steps[code::kEndIf] = Step::kEndIf;
  return steps;
}();

}  // namespace graph3d
