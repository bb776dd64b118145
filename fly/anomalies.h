// What an author must know although the flights may all be cleared: where
// the adventure's text disagrees with the description beside it, what the
// description asks that no aircraft can do, what was unusual in a flight
// (an altitude assignment never heard), and, once per runway, how the
// approach the adventure flies compares with standard practice.
#ifndef NORVANE_FLY_ANOMALIES_H_
#define NORVANE_FLY_ANOMALIES_H_

#include <optional>
#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/script.h"

namespace norvane {

// The text against the description: the point the begin section waits at,
// the frequency its contact message names, the frequency the radio section
// waits for, and every message that names a frequency the description does
// not give (one diagnostic for each such frequency, at its first line,
// naming the others). One diagnostic for each that differs.
std::vector<Diagnostic> text_anomalies(const Program& program,
                                       const AirportDescription& description);

// The fixes (the sections whose label ends in "fix") whose point lies
// across the grid's edge from the airport at (north, east): nearer the
// short way round, over the edge, than the way that stays on the grid.
// One warning per fix, at the line of its first cylinder test.
std::vector<Diagnostic> grid_edge_warnings(const Program& program, uint16_t north, uint16_t east);

// What the description itself asks that a flight cannot do well: a second
// altitude assignment above the first, a frequency outside the 118.00 to
// 136.99 a COM radio tunes. Each one sentence, in the order of the fields.
std::vector<std::string> description_anomalies(const AirportDescription& description);

enum class FlightAnomaly {
  kMissedFirstAltitude,   // a cleared flight that never heard assignment 1
  kMissedSecondAltitude,  // nor assignment 2
};
constexpr int kFlightAnomalyKinds = 2;

std::vector<FlightAnomaly> flight_anomalies(const AirportDescription& description,
                                            const FlightResult& result);

// How far a runway's number, taken as tens of degrees, lies from its true
// heading, which lies on the grid, when more than kLargestNumberGap: the
// rule norvane-import holds a description to before it writes it.
std::optional<int> number_disagreement(const RunwayEntry& runway);

// How one runway's approach, as the text and the flights show it, compares
// with standard practice.
struct RunwayPractice {
  int runway = 0;                     // list position
  std::vector<int> intercept_angles;  // whole degrees, of the turns onto the final
  bool localizer = false;             // an ILS or LOC approach
  bool approach_clearance = false;    // a turn onto the final says "cleared for ... approach"
  size_t clearances = 0;              // flights that heard a landing clearance
  size_t cleared_before_final = 0;    // of them, heard it before they had joined the final
  double nearest_join = -1;           // where the final was joined, grid units; -1 never
  double farthest_join = -1;
};

// Every runway flown, in the order of the list.
std::vector<RunwayPractice> runway_practice(const Program& program,
                                            const AirportDescription& description,
                                            const std::vector<FlightResult>& results);

// The most degrees between the heading given for the turn onto a final and
// the final: FAA JO 7110.65 and ICAO Doc 8168.
inline constexpr int kMostInterceptAngle = 30;
// Within this many nautical miles of the approach gate the most is 20.
inline constexpr int kMostInterceptNearGate = 20;
inline constexpr double kNearGateMiles = 2;
// The nearest an approach gate lies to the airport, and the least distance
// outside it at which a final is joined, in nautical miles: FAA JO 7110.65
// 5-9-1.
inline constexpr double kApproachGateMiles = 5;
inline constexpr double kJoinOutsideGateMiles = 2;

}  // namespace norvane

#endif  // NORVANE_FLY_ANOMALIES_H_
