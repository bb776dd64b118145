// The fourth step of an import: the candidate ends on the fitted grid,
// each with its heading there and its magnetic heading as the description
// writes it, and the approaches kept: one to a runway number and one to a
// magnetic heading, of two the end named with --runways, then the longer
// runway, then the one whose heading is known; at most 30, in the order
// of their headings.
#ifndef NORVANE_IMPORT_APPROACH_CHOICE_H_
#define NORVANE_IMPORT_APPROACH_CHOICE_H_

#include <vector>

#include "import/import_plan.h"
#include "import/runway_ends.h"

namespace norvane {

// The magnetic heading the description writes, 1 to 360, for a heading on
// the grid: read back, plus the variation, it is that grid heading again.
int16_t magnetic_of(double grid_heading, int variation);

// The runway number of a heading, 1 to 36: 4 degrees is runway 36's.
int number_of_heading(int heading);

// Fills the plan's approaches, its description's runways and what is left
// out; with --renumber, a runway whose heading on the grid lies more than
// kLargestNumberGap off its number takes the number of that heading first.
void choose_approaches(std::vector<Candidate> candidates, const ImportChoices& choices,
                       ImportPlan* plan);

}  // namespace norvane

#endif  // NORVANE_IMPORT_APPROACH_CHOICE_H_
