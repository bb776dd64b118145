// The vectoring section of one runway: it announces vectors for the runway
// and sends the aircraft, by its direction from the airport, to one of the
// runway's six fixes. The six vectoring sectors begin at the runway's
// reciprocal true heading and run clockwise, 45, 45, 90, 90, 45 and 45
// degrees wide; sector m leads to fix m.
#ifndef NORVANE_GENERATOR_RUNWAY_VECTORING_H_
#define NORVANE_GENERATOR_RUNWAY_VECTORING_H_

#include "description/airport_description.h"
#include "text/text_format.h"

namespace norvane {

// Writes the section of runway k (from 0); sector m leads to
// fix_number(k, m).
void write_runway_vectoring(DosText& out, const AirportDescription& description, int k,
                            bool speech_on);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_RUNWAY_VECTORING_H_
