/*
 * Counts finished rows and keeps the formula messages, passing both on to callbacks where these
 * are set.
 */
#include "app/classic/headless_host.h"

namespace persplot {

void HeadlessHost::BeginWalk(std::int32_t rows, std::int32_t cellsPerRow) {
  rows_ = rows;
  cellsPerRow_ = cellsPerRow;
  rowsDone_ = 0;
}

void HeadlessHost::RowDone() {
  ++rowsDone_;
  if (onRowDone) onRowDone(rowsDone_, rows_);
}

void HeadlessHost::ShowError(const std::string& message) {
  // Stored first, so onError already finds it in Messages().
  messages_.push_back(message);
  if (onError) onError(message);
}

}  // namespace persplot
