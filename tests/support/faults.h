// Checking floating-point faults in tests.
#pragma once

#include <functional>
#include <string>

#include "graph3d/fault.h"

namespace graph3d::test {

// The message of the fault that `action` raises, or "no fault".
std::string FaultText(const std::function<void()>& action);

// Expects `action` to raise exactly this fault, with its message.
void ExpectFault(FaultKind kind, const std::function<void()>& action);

}  // namespace graph3d::test
