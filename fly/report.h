// The report of a check: the assumptions the flights were flown with, per
// runway the flights cleared and not, per flight the landing clearance or
// where and why it went round, the messages the pilot could not
// understand, and a summary line last, followed, when the flights flew in
// wind, by each runway's wind limit. Also one flight's transcript.
#ifndef NORVANE_FLY_REPORT_H_
#define NORVANE_FLY_REPORT_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/script.h"

// The assumptions, one per line, each line ending in "\n".
std::string assumptions_text(const FlightOptions& options);

// `adventure_name` names the adventure file in the lines it cites.
std::string report_text(const std::string& adventure_name, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results);

// A flight's wind, "calm" or "wind from 087 at 15".
std::string wind_text(const FlightSetup& setup);

// For each runway the strongest wind at which every flight was cleared and
// from which speed which arrivals were not, one line each ("runway 27:
// every flight cleared up to 20; from 25 on, arrivals from 050 to 130 miss
// fix 12"), in the order of the results.
std::string wind_limits_text(const AirportDescription& description,
                             const std::vector<FlightResult>& results);

// The messages and clips of one flight with their times, and the heading
// and course where they differ by more than a degree.
std::string transcript_text(const AirportDescription& description, const FlightResult& result);

// Seconds as minutes and seconds, "25:07".
std::string clock_text(double seconds);

#endif  // NORVANE_FLY_REPORT_H_
