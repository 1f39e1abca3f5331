/*
 * Translates an evaluation's outcome into message text or into an exception, and converts between
 * fault outcomes and FaultKind. The functions hold no state; each is a switch or a test on its
 * argument. The two text lookups differ in reach: the classic one knows messages only, the modern
 * one faults as well. A caller that wants faults and cancellation as exceptions goes through
 * ThrowIfFaultOrCancelled, which tests the outcome before converting it.
 */
#include "graph3d/expr/outcome.h"

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/messages.h"
#include "graph3d/expr/modern_messages.h"

namespace graph3d {

const char* MessageOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDivisionByZero: return message::kDivisionByZero;
    case Outcome::kBadPowerBase: return message::kBadPowerBase;
    case Outcome::kBadLogArgument: return message::kBadLogArgument;
    case Outcome::kUndefinedTangent: return message::kUndefinedTangent;
    case Outcome::kNegativeSqrtArgument: return message::kNegativeSqrtArgument;
    case Outcome::kBadArcSinArgument: return message::kBadArcSinArgument;
    case Outcome::kBadArcCosArgument: return message::kBadArcCosArgument;
    case Outcome::kBadFactorialArgument: return message::kBadFactorialArgument;
    case Outcome::kBadExpression: return message::kEvalBadExpression;
    // Faults land here too, so a null result does not mean that the evaluation gave a value.
    default: return nullptr;
  }
}

const char* ModernMessageOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDivisionByZero: return modern_message::kDivisionByZero;
    case Outcome::kBadPowerBase: return modern_message::kBadPowerBase;
    case Outcome::kBadLogArgument: return modern_message::kBadLogArgument;
    case Outcome::kUndefinedTangent: return modern_message::kUndefinedTangent;
    case Outcome::kNegativeSqrtArgument:
      return modern_message::kNegativeSqrtArgument;
    case Outcome::kBadArcSinArgument: return modern_message::kBadArcSinArgument;
    case Outcome::kBadArcCosArgument: return modern_message::kBadArcCosArgument;
    case Outcome::kBadFactorialArgument:
      return modern_message::kBadFactorialArgument;
    case Outcome::kBadExpression: return modern_message::kBadExpression;
    // 1 divided by a power that has shrunk to 0.
    case Outcome::kDivisionByZeroFault: return modern_message::kDivisionByZero;
    case Outcome::kOverflowFault: return modern_message::kOverflow;
    case Outcome::kInvalidOperationFault:
      return modern_message::kInvalidOperation;
    // Listed by name instead of under a default, so a compiler's switch warning can point out an
    // enumerator added later without a text.
    case Outcome::kValue:
    case Outcome::kCancelled:
      return nullptr;
  }
  return nullptr;
}

FaultKind FaultOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDivisionByZeroFault: return FaultKind::kDivisionByZero;
    case Outcome::kOverflowFault: return FaultKind::kOverflow;
    // Takes kInvalidOperationFault but also kValue, messages and kCancelled, so check IsFault
    // before calling.
    default: return FaultKind::kInvalidOperation;
  }
}

Outcome FaultOutcome(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDivisionByZero: return Outcome::kDivisionByZeroFault;
    case FaultKind::kOverflow: return Outcome::kOverflowFault;
    case FaultKind::kInvalidOperation: return Outcome::kInvalidOperationFault;
  }
  // Reached only by a kind outside the three cases.
  return Outcome::kInvalidOperationFault;
}

void ThrowIfFaultOrCancelled(Outcome outcome) {
  // A message such as kBadLogArgument passes both tests and returns normally, leaving the caller
  // to handle it.
  if (IsFault(outcome)) RaiseFault(FaultOf(outcome));
  if (outcome == Outcome::kCancelled) throw EvaluationCancelled();
}

}  // namespace graph3d
