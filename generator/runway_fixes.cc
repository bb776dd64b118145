/*
 * Numbers the fixes in one run across runways, six to each runway.
 */
#include "generator/runway_fixes.h"

#include "description/airport_description.h"

namespace norvane {

int16_t fix_number(int k, int m) { return wrap16(kFixCount * k + m); }

bool is_abeam_fix(int m) { return m == 3 || m == 4; }

}  // namespace norvane
