// The first step of an import: the airport's place from its row of
// airports.csv (its reference point and field elevation, each within what
// the Earth has) and the magnetic variation there, given with --variation
// or from WMM2025 on the date.
#ifndef NORVANE_IMPORT_PLAN_PLACE_H_
#define NORVANE_IMPORT_PLAN_PLACE_H_

#include "import/import_plan.h"

namespace norvane {

// The field elevations the Earth has, in feet: from below the Dead Sea's
// shore (-1,410 ft) to above Everest (29,032 ft).
constexpr double kLowestElevationFt = -1500, kHighestElevationFt = 29100;

// Fills the plan's reference point, elevation and variation.
RunEnd plan_place(const AirportRow& airport, const ImportChoices& choices, ImportPlan* plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_PLAN_PLACE_H_
