// The standard practice's part of an adventure: vectors to the final from
// the runway's true heading, an approach clearance in the standard words,
// both altitude assignments before the join, and a landing clearance once
// the aircraft is established (FAA JO 7110.65 5-9-1, 5-9-2, 4-8-1, 4-5-7,
// 2-1-17; AIM 5-4-3; ICAO Doc 4444 and Doc 8168). The sections and labels
// are those of the historic practice; fixes 1 and 6, where the aircraft is
// turned onto the final, are placed anew.
#ifndef NORVANE_GENERATOR_STANDARD_PRACTICE_H_
#define NORVANE_GENERATOR_STANDARD_PRACTICE_H_

#include <cstdint>

#include "description/airport_description.h"
#include "text/text_format.h"

namespace norvane {

// A grid unit is 256 m.
inline constexpr double kGridUnitsPerMile = 1852.0 / 256.0;
// The approach gate's distance from the airport, and the final's join
// beyond it, in nautical miles: 5-9-1 asks for the join at least 2 NM
// outside a gate at least 5 NM out. The join is placed 6 NM outside, so
// that an aircraft turned anywhere within its fix's cylinder still joins
// more than 2 NM outside the gate.
inline constexpr double kStandardGateMiles = 5;
inline constexpr double kJoinMiles = 11;
// How far fixes 1 and 6 lie to the side of the final, in nautical miles.
inline constexpr double kInterceptFixOffsetMiles = 3.5;

// The most degrees a turn onto the final may meet it at (5-9-2, Doc
// 8168): 20 where the join lies within 2 NM of the approach gate, 30
// beyond.
int intercept_angle(double join_miles);

// The fix table with fixes 1 and 6 moved onto the intercept courses that
// meet the final kJoinMiles from the airport at intercept_angle(kJoinMiles),
// kInterceptFixOffsetMiles to its side; fixes 2 to 5 as given.
FixTable standard_fix_table(const FixTable& table);

// The heading given at fix 1 or fix 6 of a runway of the true heading: the
// final's course turned by the intercept angle toward the fix's side, in 1
// to 360.
int16_t standard_intercept_heading(int16_t true_heading, int m);

// The body of fix m's cylinder test (m 1 or 6): the outstanding altitude
// assignments, the turn to the intercept heading with the approach
// clearance, the hand-off, and the jump to the final section.
void write_standard_intercept(DosText& out, const AirportDescription& description, int k, int m,
                              bool speech_on);

// The final section: the landing clearance once the aircraft is on the
// final's course, heading within the intercept of it, on the tower's or
// unicom's frequency; at a unicom no clearance, the flight only ends.
void write_standard_final_block(DosText& out, const AirportDescription& description, int k,
                                bool speech_on);

// Altitude assignment j (1 or 2) once assignment j - 1 has been given,
// its lines `indent` blanks in.
void write_standard_assignment(DosText& out, const AirportDescription& description, int j,
                               int indent);

}  // namespace norvane

#endif  // NORVANE_GENERATOR_STANDARD_PRACTICE_H_
