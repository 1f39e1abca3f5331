#include "graph3d/expr/outcome.h"

#include "graph3d/expr/cancel_flag.h"
#include "graph3d/expr/messages.h"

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
    default: return nullptr;
  }
}

FaultKind FaultOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDivisionByZeroFault: return FaultKind::kDivisionByZero;
    case Outcome::kOverflowFault: return FaultKind::kOverflow;
    default: return FaultKind::kInvalidOperation;
  }
}

Outcome FaultOutcome(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDivisionByZero: return Outcome::kDivisionByZeroFault;
    case FaultKind::kOverflow: return Outcome::kOverflowFault;
    case FaultKind::kInvalidOperation: return Outcome::kInvalidOperationFault;
  }
  return Outcome::kInvalidOperationFault;
}

void ThrowIfFaultOrCancelled(Outcome outcome) {
  if (IsFault(outcome)) RaiseFault(FaultOf(outcome));
  if (outcome == Outcome::kCancelled) throw EvaluationCancelled();
}

}  // namespace graph3d
