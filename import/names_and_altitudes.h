// The sixth step of an import: the approach facility's name and the
// airport's, given or made from airports.csv, and the two altitude
// assignments, given or made from the field's elevation.
#ifndef NORVANE_IMPORT_NAMES_AND_ALTITUDES_H_
#define NORVANE_IMPORT_NAMES_AND_ALTITUDES_H_

#include "import/import_plan.h"

namespace norvane {

RunEnd plan_names(const ImportChoices& choices, ImportPlan* plan);

// At least 3000 and 2000 ft, and at least 2000 and 1000 ft above the
// field, each rounded up to a hundred feet; the standard rings and fixes.
void plan_altitudes(const ImportChoices& choices, ImportPlan* plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_NAMES_AND_ALTITUDES_H_
