#include "tests/support/recording_host.h"

namespace persplot::testing {

void RecordingHost::ProcessPendingEvents() {
  ++eventPasses;
  if (onEvents) onEvents(eventPasses);
}

}  // namespace persplot::testing
