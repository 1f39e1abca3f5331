#include "tests/support/recording_host.h"

namespace persplot::testing {

void RecordingHost::RowDone() {
  ++rowsDone;
  if (onRowDone) onRowDone(rowsDone);
}

}  // namespace persplot::testing
