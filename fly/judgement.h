// The one check of a run, made once from the flights: their groups with
// each group's wind limit, every failed flight's one cause, the anomalies,
// the runways' practice, the design of the adventure's practice, and the
// verdict with its exit status. The report, the JSON and the picture render
// it; none of them groups, counts or decides.
#ifndef NORVANE_FLY_JUDGEMENT_H_
#define NORVANE_FLY_JUDGEMENT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "description/airport_description.h"
#include "fly/anomalies.h"
#include "fly/flight.h"
#include "fly/groups.h"
#include "fly/script.h"
#include "generator/practice.h"

namespace norvane {

// The practice the adventure's text follows: the standard when one of its
// messages clears an approach by its runway, "cleared ILS runway 9
// approach".
Practice practice_of(const Program& program);

// The rules of the standard practice a flight can break, in the order a
// flight is judged by them: the first broken is its cause.
enum class StandardRule : uint8_t {
  kSteepIntercept,    // the turn onto the final meets it at more than 30 degrees (20 near the gate)
  kJoinedInsideGate,  // joined less than 2 NM outside the approach gate
  kNoApproachClearance,       // never heard "cleared ... approach"
  kClearedBeforeEstablished,  // cleared to land before it had joined the final
  kMissedAltitude,            // never heard one of the two altitude assignments
};

// The angle, whole degrees, at which the turn heard with the order to join
// meets the final (none when no such turn was heard), and the most the
// standard allows where the flight joined it.
std::optional<int> intercept_angle(const AirportDescription& description,
                                   const FlightResult& result);
int most_intercept_angle(const FlightResult& result);

// The rule a cleared flight breaks, if any.
std::optional<StandardRule> broken_rule(const AirportDescription& description,
                                        const FlightResult& result);

// Where a cause's flights were flown: one group, in the wind speeds given.
struct CausePlace {
  size_t group = 0;  // position in Judgement::groups
  std::vector<double> speeds;
};

// One cause of failure and the flights it covers; each failed flight has
// exactly one.
struct FailureCause {
  enum class Kind : uint8_t {
    kNumberDisagrees,  // the runway's number lies off its heading and the final was missed
    kOutcome,          // how the flight ended (`outcome`, that of its first flight)
    kStandard,         // a rule of the standard practice (`rule`)
  };
  Kind kind = Kind::kOutcome;
  int runway = 0;  // kNumberDisagrees: list position
  Outcome outcome;
  StandardRule rule = StandardRule::kSteepIntercept;
  std::vector<size_t> flights;     // positions in the results, in their order
  std::vector<CausePlace> places;  // kOutcome and kStandard: in the order of the groups
};

// The cleared flights that had one kind of flight anomaly, positions in the
// results.
struct AnomalyCount {
  FlightAnomaly anomaly;
  std::vector<size_t> flights;
};

// The verdict: the exit status and everything its words say.
struct Verdict {
  int exit_status = 0;
  size_t flights = 0;
  size_t failed = 0;  // flights not cleared (or, under the standard, not flown to it)
  bool clips_missing = false;
  size_t warnings = 0;  // the text's warnings
  bool strict = false;  // --strict: they count as a failure
  size_t anomalies = 0;
  bool standard = false;  // judged by the standard practice

  // The warnings counted as a failure.
  size_t strict_warnings() const { return strict ? warnings : 0; }
};

struct JudgeSettings {
  Practice practice = Practice::kDocument;
  bool practice_given = false;  // by --practice; else taken from the text
  size_t warnings = 0;
  bool strict = false;
  bool clips_missing = false;
};

// The practice a run judges by: the one --practice gives, else the one the
// text follows.
Practice practice_judged(const Program& program, const JudgeSettings& settings);

struct Judgement {
  Practice practice = Practice::kDocument;
  bool practice_given = false;
  std::vector<bool> passed;   // one a flight: cleared, and under the standard flown to it
  std::vector<int> cause_of;  // one a flight: its position in `causes`, -1 when it passed
  std::vector<FlightGroup> groups;
  std::vector<WindLimit> limits;  // one a group
  size_t passed_count = 0;
  std::vector<FailureCause> causes;
  std::vector<AnomalyCount> flight_anomalies;  // of the cleared flights, each kind once
  std::vector<Diagnostic> text_anomalies;
  std::vector<std::string> description_anomalies;
  std::vector<RunwayPractice> runways;  // every runway flown, its practice
  // The document practice's design, seen in every adventure of it: cleared
  // flights that never heard the second assignment (of passed_count, for
  // under it every cleared flight passes), and clearances given before the
  // final was joined, of so many.
  size_t design_missed_second = 0;
  size_t design_early_clearances = 0;
  size_t design_clearances = 0;
  std::set<int32_t> not_understood;  // lines, over every flight
  Verdict verdict;
};

Judgement judge(const Program& program, const AirportDescription& description,
                const std::vector<FlightResult>& results, const JudgeSettings& settings);

}  // namespace norvane

#endif  // NORVANE_FLY_JUDGEMENT_H_
