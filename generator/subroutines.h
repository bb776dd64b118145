// The two subroutines every adventure closes with: heading, which turns a
// measured direction into a heading to fly and tells the pilot to turn to
// it, and error, which finds the reciprocal of the aircraft's course and
// gives the two altitude assignments at their rings.
#ifndef NORVANE_GENERATOR_SUBROUTINES_H_
#define NORVANE_GENERATOR_SUBROUTINES_H_

#include "description/airport_description.h"
#include "generator/practice.h"
#include "text/text_format.h"

namespace norvane {

void write_heading_subroutine(DosText& out, const AirportDescription& description, bool speech_on);

// The standard practice gives each assignment anywhere inside its ring,
// the second only after the first, at any altitude.
void write_error_subroutine(DosText& out, const AirportDescription& description,
                            Practice practice = Practice::kDocument);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_SUBROUTINES_H_
