// The six fixes of a runway, as the vectoring section and the fix sections
// both see them: their numbers, and which of them lie abeam the airport.
#ifndef NORVANE_GENERATOR_RUNWAY_FIXES_H_
#define NORVANE_GENERATOR_RUNWAY_FIXES_H_

#include <cstdint>

namespace norvane {

// The number of fix m (1 to kFixCount) of runway k, the runways counted
// from 0 in the order of the list, as both programs count them. Fix numbers
// run on across the runways: runway k owns the fixes 6k + 1 to 6k + 6, and
// with 30 runways the last is 180. Formed in 16 bits.
int16_t fix_number(int k, int m);

// Fixes 3 and 4 lie abeam the airport, on the far side from the final
// approach: their vectoring sectors are 90 degrees wide instead of 45, and
// the aircraft is taken to be at them within 3 instead of 2.
bool is_abeam_fix(int m);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_RUNWAY_FIXES_H_
