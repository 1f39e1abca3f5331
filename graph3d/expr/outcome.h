// How the evaluation of a formula at one point ends.
#pragma once

#include <cstdint>

#include "graph3d/fault.h"

namespace graph3d {

// A value, one of the evaluator's messages, a floating-point fault, or
// nothing at all because the evaluation was cancelled first.
enum class Outcome : std::uint8_t {
  kValue,
  // Messages, in the order of the message table.
  kDivisionByZero,         // "Dělení nulou"
  kBadPowerBase,           // "Nepřípustný základ reálné mocniny"
  kBadLogArgument,         // "Nepřípustný argument logaritmu"
  kUndefinedTangent,       // "Nedefinovaný tangens"
  kNegativeSqrtArgument,   // "Záporný argument odmocniny"
  kBadArcSinArgument,      // "Nepřípustný argument arcsin"
  kBadArcCosArgument,      // "Nepřípustný argument arccos"
  kBadFactorialArgument,   // "Nepřípustný argument faktoriálu"
  kBadExpression,          // "Chybný výraz"
  // Faults.
  kDivisionByZeroFault,
  kOverflowFault,
  kInvalidOperationFault,
  kCancelled,
};

inline constexpr bool IsMessage(Outcome outcome) {
  return outcome >= Outcome::kDivisionByZero &&
         outcome <= Outcome::kBadExpression;
}
inline constexpr bool IsFault(Outcome outcome) {
  return outcome >= Outcome::kDivisionByZeroFault &&
         outcome <= Outcome::kInvalidOperationFault;
}

// The message's text, or nullptr for an outcome that is no message.
const char* MessageOf(Outcome outcome);

// The modern language's English text for a message or a fault, or nullptr
// for kValue and kCancelled.
const char* ModernMessageOf(Outcome outcome);

FaultKind FaultOf(Outcome outcome);  // for a fault outcome only
Outcome FaultOutcome(FaultKind kind);

// Throws what the one-point evaluator throws for this outcome:
// FloatingPointFault for a fault, EvaluationCancelled for kCancelled.
// Returns for a value or a message.
void ThrowIfFaultOrCancelled(Outcome outcome);

}  // namespace graph3d
