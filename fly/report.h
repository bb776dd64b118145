// The report of a check, made from the flights' results: one header line,
// one line per runway with its wind limit, the failures by cause, the
// messages the pilot could not understand, the anomalies, the observations
// against standard practice, the warnings' count and the verdict last;
// every flight's line and the assumptions on request. Every sentence about
// a flight is made here, from its outcome.
#ifndef NORVANE_FLY_REPORT_H_
#define NORVANE_FLY_REPORT_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/groups.h"
#include "fly/script.h"

namespace norvane {

// The assumptions, one per line, each line ending in "\n".
std::string assumptions_text(const FlightOptions& options);

// What the report shows besides its summary, and what the verdict counts.
struct ReportSettings {
  bool flights = false;      // every flight's line, by runway and wind
  bool assumptions = false;  // the assumptions
  size_t warnings = 0;       // the text's warnings, listed elsewhere
  bool strict = false;       // warnings count as a failure
  bool clips_missing = false;
};

// `adventure_name` and `description_name` name the files in the lines
// they cite.
std::string report_text(const std::string& adventure_name, const std::string& description_name,
                        const Program& program, const AirportDescription& description,
                        const FlightOptions& options, const std::vector<FlightResult>& results,
                        const ReportSettings& settings);

// A flight's wind, "calm" or "wind from 087 at 15".
std::string wind_text(const FlightSetup& setup);

// Why a flight was not cleared, one sentence with no full stop: "held at
// 3fix until the time limit, never within 3 distance units of the fix at
// grid north 21170, east 39986 (line 120)". Empty for a cleared flight.
std::string outcome_text(const FlightResult& result);

// What befell arrivals that ended so, said of them: "never reach fix 3",
// "never join the final". The failures are grouped by it.
std::string failure_clause(const Outcome& outcome);

// A wind speed as the wind limits say it: "calm", "15", "22.5".
std::string speed_text(double speed);

// One group's wind limit: "every flight cleared in winds up to 100; at
// 120, arrivals from 000 to 170 never reach the approach ring".
std::string wind_limit_text(const std::vector<FlightResult>& results, const FlightGroup& group);

// Every group's wind limit, one line each ("runway 9: ..."), in the order
// of the results.
std::string wind_limits_text(const AirportDescription& description,
                             const std::vector<FlightResult>& results);

// The failures by cause: for each cause one sentence and the flights it
// covers, the runway whose number disagrees with its heading first.
struct Cause {
  std::string text;
  size_t flights = 0;
};
std::vector<Cause> failure_causes(const AirportDescription& description,
                                  const std::vector<FlightResult>& results,
                                  const std::vector<FlightGroup>& groups);

// How the approach compares with standard practice, each said once for
// the runways it holds for.
std::vector<std::string> observations(const Program& program, const AirportDescription& description,
                                      const std::vector<FlightResult>& results);

// Every anomaly the report lists, one sentence each: the flights' (with
// the arrivals they befell), the text's (cited "NAME.aaf:LINE: ...") and
// the description's ("NAME.app: ...").
std::vector<std::string> anomalies_text(const std::string& adventure_name,
                                        const std::string& description_name, const Program& program,
                                        const AirportDescription& description,
                                        const std::vector<FlightResult>& results);

// The last line: "Verdict: ..." without its line end.
std::string verdict_text(const std::vector<FlightResult>& results, const ReportSettings& settings,
                         size_t anomalies);

// The messages and clips of one flight with their times, and the heading
// and course where they differ by more than a degree.
std::string transcript_text(const AirportDescription& description, const FlightResult& result);

// Seconds as minutes and seconds, "25:07".
std::string clock_text(double seconds);

}  // namespace norvane

#endif  // NORVANE_FLY_REPORT_H_
