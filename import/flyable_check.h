// The last step of an import, before anything is written: the plan is
// held against what its adventure needs in order to fly. A fit whose grid
// unit or whose grid north lies far from the simulator's is the readings'
// fault; a runway whose heading on the grid lies more than 10 degrees off
// its number times ten is overshot on its final, since the adventure's
// turns onto a final follow the number, as norvane-fly judges them; the
// airport and its fixes must lie on the grid.
#ifndef NORVANE_IMPORT_FLYABLE_CHECK_H_
#define NORVANE_IMPORT_FLYABLE_CHECK_H_

#include <optional>

#include "import/import_plan.h"

namespace norvane {

// The grid units a fit may give, in metres; the simulator's is 256.
constexpr double kSmallestGridUnit = 128, kLargestGridUnit = 512;

// The most, in degrees, that a fit's grid north may lie off magnetic north.
constexpr double kLargestGridTurn = 45;

// Whether a grid position lies outside the grid's 0 to 65535.
bool off_grid(double north, double east);

// Degrees by which the fit's grid north lies east of magnetic north.
double turn_from_magnetic(const ImportPlan& plan);

// Stops at a fit no reading of the simulator's grid gives.
RunEnd check_fit(const ImportPlan& plan);

// Stops at a runway whose number its heading on the grid belies, naming
// each with the likely cause, and at a fix off the grid.
RunEnd check_flyable(const ImportPlan& plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_FLYABLE_CHECK_H_
