/*
 * Runs an action and turns the FloatingPointFault it raises into a text or into test expectations.
 * An exception of another type passes through to the caller.
 */
#include "tests/support/faults.h"

#include <gtest/gtest.h>

namespace graph3d::test {

std::string FaultText(const std::function<void()>& action) {
  try {
    action();
  } catch (const FloatingPointFault& fault) {
    return fault.what();
  }
  return "no fault";
}

void ExpectFault(FaultKind kind, const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no fault raised";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(kind, fault.kind());
    EXPECT_STREQ(FaultMessage(kind), fault.what());
  }
}

}  // namespace graph3d::test
