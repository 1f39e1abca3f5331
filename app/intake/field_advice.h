// What the front ends say about field texts: a text read by its digits
// only, a field the modern picture cannot take, and the field that made a
// plot fault. The command line names a field by its option ("--d"), the
// desktop program by its caption ("Distance").
#pragma once

#include <optional>
#include <string>

#include "app/intake/edit_fields.h"
#include "app/intake/fault_cause.h"
#include "app/intake/modern_fields.h"

namespace persplot {

enum class FieldNaming { kOption, kCaption };

// For a numeric field whose text is not a plain number: what the plot reads
// it as, e.g. "--d '7,5' is not a plain number; read as 7", or with
// `strict` that --strict refuses it. Nothing for a plain number or the
// formula.
std::optional<std::string> NotPlainNumberNote(
    const EditFields& fields, std::string EditFields::*field, bool strict,
    FieldNaming naming = FieldNaming::kOption);

// A field that cannot make a modern picture, named with its option, e.g.
// "--d '0' must be greater than 0".
std::string FieldProblemAdvice(const FieldProblem& problem,
                               const EditFields& fields,
                               FieldNaming naming = FieldNaming::kOption);

// The cause named with its option and what would work instead, e.g.
// "--alfa '0' is a horizontal angle the classic view cannot take; 360 shows
// the same view". `y2FromFixY2` says the y2 field was computed by --fix-y2.
std::string FaultAdvice(const FaultCause& cause, const EditFields& fields,
                        bool y2FromFixY2,
                        FieldNaming naming = FieldNaming::kOption);

}  // namespace persplot
