// What an author must know although the flights may all be cleared: where
// the adventure's contact sections disagree with the description beside
// it, and what was unusual in a flight (a landing clearance before the
// final was joined, an altitude assignment never heard).
#ifndef NORVANE_FLY_ANOMALIES_H_
#define NORVANE_FLY_ANOMALIES_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/script.h"

// The begin and radio sections against the description: the point the
// begin section waits at, the frequency its contact message names and the
// frequency the radio section waits for. One diagnostic for each that
// differs.
std::vector<Diagnostic> text_anomalies(const Program& program,
                                       const AirportDescription& description);

enum class FlightAnomaly {
  kClearedBeforeFinal,    // the landing clearance came before the final was joined
  kMissedFirstAltitude,   // a cleared flight that never heard assignment 1
  kMissedSecondAltitude,  // nor assignment 2
};
constexpr int kFlightAnomalyKinds = 3;

std::vector<FlightAnomaly> flight_anomalies(const AirportDescription& description,
                                            const FlightResult& result);

// One flight's anomaly as a note under its line: "cleared to land before
// it had joined the final".
std::string anomaly_note(const AirportDescription& description, FlightAnomaly anomaly);

// How many flights of how many had the anomaly, for the report's end:
// "19 of 72 cleared flights never heard ...". `of` counts the flights the
// anomaly can befall: all for a clearance, the cleared ones otherwise.
std::string anomaly_count(const AirportDescription& description, FlightAnomaly anomaly,
                          size_t count, size_t of);

#endif  // NORVANE_FLY_ANOMALIES_H_
