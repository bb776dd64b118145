// The third step of an import: the --grid readings as points on the
// ground, each at a runway end's threshold, the reference point or a
// latitude and longitude, and the grid fitted to them. With one reading
// and no --turn, grid north is taken as magnetic north: the simulator's
// grid has no magnetic variation, and its scenery draws every runway at
// its magnetic heading.
#ifndef NORVANE_IMPORT_GRID_READINGS_H_
#define NORVANE_IMPORT_GRID_READINGS_H_

#include "import/import_plan.h"
#include "import/runway_ends.h"

namespace norvane {

// A reading further than this from the reference point, in metres, is
// warned of: the data may place that point at another airport.
constexpr double kFarReadingMetres = 20000;

// Fills the plan's readings, their distances and the fit.
RunEnd plan_grid(const RunwayEnds& ends, const ImportChoices& choices, ImportPlan* plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_GRID_READINGS_H_
