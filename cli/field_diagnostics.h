// What persplot-cli says about field texts: a text read by its digits only,
// and the field that made a plot fault.
#pragma once

#include <optional>
#include <string>

#include "app/edit_fields.h"
#include "app/fault_cause.h"

namespace persplot::cli {

// For a numeric field whose text is not a plain number: what the plot reads
// it as, e.g. "--d '7,5' is not a plain number; read as 7", or with
// `strict` that --strict refuses it. Nothing for a plain number or the
// formula.
std::optional<std::string> NotPlainNumberNote(const EditFields& fields,
                                              std::string EditFields::*field,
                                              bool strict);

// The cause named with its option and what would work instead, e.g.
// "--alfa '0' is a horizontal angle the classic view cannot take; 360 shows
// the same view". `y2FromFixY2` says the y2 field was computed by --fix-y2.
std::string FaultAdvice(const FaultCause& cause, const EditFields& fields,
                        bool y2FromFixY2);

}  // namespace persplot::cli
