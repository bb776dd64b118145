// The report of a check, rendered from its judgement: one header line, one
// line per runway with its wind limit, the failures by cause, the messages
// the pilot could not understand, the anomalies, what the adventure does by
// design, the observations against standard practice, the warnings' count
// and the verdict last; every flight's line and the assumptions on
// request. Every sentence about a flight is made here, from its values.
#ifndef NORVANE_FLY_REPORT_H_
#define NORVANE_FLY_REPORT_H_

#include <string>
#include <vector>

#include "description/airport_description.h"
#include "fly/flight.h"
#include "fly/judgement.h"
#include "fly/script.h"

namespace norvane {

// The assumptions, one per line, each line ending in "\n".
std::string assumptions_text(const AirportDescription& description, const FlightOptions& options,
                             const Judgement& judgement);

// What the report shows besides its summary.
struct ReportSettings {
  bool flights = false;      // every flight's line, by runway and wind
  bool assumptions = false;  // the assumptions
};

// `adventure_name` and `description_name` name the files in the lines
// they cite. Each sentence stands on one line: a screen shows it wrapped().
std::string report_text(const std::string& adventure_name, const std::string& description_name,
                        const Program& program, const AirportDescription& description,
                        const FlightOptions& options, const std::vector<FlightResult>& results,
                        const Judgement& judgement, const ReportSettings& settings);

// Each line of `text` broken at blanks into lines of at most 79 columns,
// the lines after the first indented two more than the first: a word
// longer than the line stands alone on its line.
std::string wrapped(const std::string& text);

// A flight's wind, "calm" or "wind from 087 at 15".
std::string wind_text(const FlightSetup& setup);

// Why a flight was not cleared, one sentence with no full stop: "held at
// 3fix until the time limit, never within 3 distance units of the fix at
// grid north 21170, east 39986 (line 120)". Empty for a cleared flight.
std::string outcome_text(const FlightResult& result);

// What befell arrivals that ended so, said of them: "never reach fix 3",
// "never join the final".
std::string failure_clause(const Outcome& outcome);

// What arrivals that broke a rule of the standard did, said of them:
// "turn onto the final at more than 30 degrees (20 within 2 NM of the
// approach gate)".
std::string rule_clause(StandardRule rule);

// A wind speed as the wind limits say it: "calm", "15", "22.5".
std::string speed_text(double speed);

// The wind limit of the judgement's group at `group`: "every flight
// cleared in winds up to 100; at 120, arrivals from 000 to 170 never reach
// the approach ring".
std::string wind_limit_text(const Judgement& judgement, const std::vector<FlightResult>& results,
                            size_t group);

// A cause of failure in one sentence with the flights it covers: "never
// reach the fix they are vectored to: 3 flights, runway 9 at 15".
std::string cause_text(const AirportDescription& description, const Judgement& judgement,
                       const std::vector<FlightResult>& results, const FailureCause& cause);

// How the approach compares with standard practice, each said once for
// the runways it holds for (the document practice only: under the
// standard they are failures).
std::vector<std::string> observations(const AirportDescription& description,
                                      const Judgement& judgement);

// What every adventure of the document practice does by design, said
// once: the landing clearance before the final, the second assignment
// unheard inside its ring.
std::vector<std::string> design_observations(const AirportDescription& description,
                                             const Judgement& judgement);

// Every anomaly the report lists, one sentence each: the flights' (with
// the arrivals they befell), the text's (cited "NAME.aaf:LINE: ...") and
// the description's ("NAME.app: ..."); as many as Verdict::anomalies.
std::vector<std::string> anomalies_text(const std::string& adventure_name,
                                        const std::string& description_name,
                                        const AirportDescription& description,
                                        const std::vector<FlightResult>& results,
                                        const Judgement& judgement);

// The practice judged by: "the document practice (as the text reads)".
std::string practice_text(const Judgement& judgement);

// The last line: "Verdict: ..." without its line end; "pass" exactly when
// the exit status is 0.
std::string verdict_text(const Verdict& verdict);

// The messages and clips of one flight with their times, and the heading
// and course where they differ by more than a degree.
std::string transcript_text(const AirportDescription& description, const FlightResult& result);

// Seconds in words, rounded to the second: "22 min 49 s", "3 h", "1 h 5 s".
std::string duration_text(double seconds);

// Seconds as minutes and seconds, "25:07".
std::string clock_text(double seconds);

}  // namespace norvane

#endif  // NORVANE_FLY_REPORT_H_
