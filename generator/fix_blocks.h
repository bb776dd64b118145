// The six fix sections of a runway, which steer the aircraft to each fix
// and on towards fix 1 or fix 6, where the aircraft is turned to intercept
// the final, cleared and handed to the tower or unicom; and the runway's
// final section, which clears it to land.
#ifndef NORVANE_GENERATOR_FIX_BLOCKS_H_
#define NORVANE_GENERATOR_FIX_BLOCKS_H_

#include <cstdint>

#include "description/airport_description.h"
#include "generator/practice.h"
#include "text/text_format.h"

namespace norvane {

struct GridPoint {
  uint16_t north = 0;
  uint16_t east = 0;
};

// The reciprocal from which a runway's fixes are placed: the true heading
// plus 180, less 360 only when the sum is above 360.
int16_t fix_reciprocal(int16_t true_heading);

// The grid position of fix m (1 to 6) of a runway with the given true
// heading, placed by `table`.
GridPoint fix_position(const AirportDescription& description, const FixTable& table,
                       int16_t true_heading, int m);

// The intercept headings given at fix 1 and fix 6, from the runway number.
int16_t fix1_intercept_heading(int16_t runway_number);
int16_t fix6_intercept_heading(int16_t runway_number);

// Writes the fix sections of runway k (from 0), fix m under
// fix_number(k, m), the number its vectoring sector leads to. The standard
// practice places fixes 1 and 6 and turns the aircraft there its own way.
void write_fix_blocks(DosText& out, const AirportDescription& description, int k, bool speech_on,
                      Practice practice = Practice::kDocument);

void write_final_block(DosText& out, const AirportDescription& description, int k, bool speech_on,
                       Practice practice = Practice::kDocument);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_FIX_BLOCKS_H_
