/*
 * Decides which flights of a run pass and gives a cause to those that fail. judge picks the
 * practice and marks the passing flights first, then groups them, and only then finds causes and
 * counts anomalies, because those steps read the marks and the groups. Under the document practice
 * a landing clearance is enough; under the standard, broken_rule must find nothing either. Flights
 * are named by their position in the results, so passed, cause_of and the lists of flights hold
 * good only while the results keep their order.
 */
#include "fly/judgement.h"

#include <algorithm>
#include <cmath>

#include "fly/geometry.h"
#include "fly/messages.h"
#include "generator/section_labels.h"
#include "text/letter_case.h"

namespace norvane {

namespace {

// Whether two flights that ended so fail for one cause: the report says
// the same of both.
bool same_cause(const Outcome& a, const Outcome& b) {
  if (a.ending != b.ending) return false;
  switch (a.ending) {
    case Ending::kHeld:
      if (a.hold != b.hold) return false;
      if (a.hold == Hold::kCircle) {
        // Every fix a flight never reaches is one cause: the runway lines
        // say which.
        if ((a.fix >= 0) != (b.fix >= 0)) return false;
        if (a.fix >= 0) return true;
        // Circles flown at the begin or approach label are one cause wherever they lie, and letter
        // case does not matter. At other labels the circle and the line must match exactly.
        const std::string key = lower_case(a.label);
        if (key == lower_case(b.label) && (key == kBeginLabel || key == kApproachLabel))
          return true;
        return a.radius == b.radius && a.north == b.north && a.east == b.east && a.line == b.line;
      }
      if (a.hold == Hold::kFrequency)
        return a.frequency == b.frequency && a.owner == b.owner && a.line == b.line;
      return a.label == b.label;
    case Ending::kWrongRunway: return a.expected_runway == b.expected_runway;
    case Ending::kStopped: return a.line == b.line && a.error == b.error;
    default: return true;
  }
}

// A runway whose number disagrees with its heading: the turns onto its
// final follow the number, and the arrivals that then miss the final fail
// for it.
bool overshot(const AirportDescription& d, const FlightResult& r) {
  const Ending e = r.outcome.ending;
  return (e == Ending::kNeverJoined || e == Ending::kPassedAirport) &&
         number_disagreement(d.runways[static_cast<size_t>(r.setup.runway)]).has_value();
}

// Adds flight k, of the group at `group` flown at `speed`, to the cause.
void add_flight(FailureCause& cause, size_t k, size_t group, double speed) {
  cause.flights.push_back(k);
  // This kind keeps no places, which is why find_causes can pass 0 for both group and speed.
  if (cause.kind == FailureCause::Kind::kNumberDisagrees) return;
  // Comparing with the last entry is enough to avoid duplicates, because the flights arrive group
  // by group and, within a group, speed by speed.
  if (cause.places.empty() || cause.places.back().group != group)
    cause.places.push_back({group, {}});
  std::vector<double>& speeds = cause.places.back().speeds;
  if (speeds.empty() || speeds.back() != speed) speeds.push_back(speed);
}

// Each failed flight's one cause, the runways whose number disagrees first.
void find_causes(const AirportDescription& d, const std::vector<FlightResult>& results,
                 Judgement& j) {
  for (const FlightGroup& g : j.groups) {
    FailureCause cause;
    cause.kind = FailureCause::Kind::kNumberDisagrees;
    cause.runway = g.runway;
    for (size_t k : g.flights)
      if (!j.passed[k] && overshot(d, results[k])) {
        // The cause is not in the list yet; the current size is the position it takes when it is
        // pushed after the loop.
        j.cause_of[k] = static_cast<int>(j.causes.size());
        add_flight(cause, k, 0, 0);
      }
    if (!cause.flights.empty()) j.causes.push_back(std::move(cause));
  }
  for (size_t gk = 0; gk < j.groups.size(); ++gk)
    for (const SpeedGroup& speed : j.groups[gk].speeds)
      for (size_t k : speed.flights) {
        // Flights claimed by the first pass are skipped here, which keeps it to one cause a
        // flight.
        if (j.passed[k] || j.cause_of[k] >= 0) continue;
        const FlightResult& r = results[k];
        FailureCause found;
        if (r.cleared()) {
          found.kind = FailureCause::Kind::kStandard;
          // A cleared flight can only have failed through a broken rule, so the optional holds a
          // value here.
          found.rule = *broken_rule(d, r);
        } else {
          found.outcome = r.outcome;
        }
        auto same = std::find_if(j.causes.begin(), j.causes.end(), [&](const FailureCause& c) {
          return c.kind == found.kind &&
                 (c.kind == FailureCause::Kind::kStandard ? c.rule == found.rule
                                                          : same_cause(c.outcome, found.outcome));
        });
        // The position is worked out from the iterator that insert returns, as the insertion may
        // move the whole list and leave older iterators invalid.
        if (same == j.causes.end()) same = j.causes.insert(j.causes.end(), std::move(found));
        j.cause_of[k] = static_cast<int>(same - j.causes.begin());
        add_flight(*same, k, gk, speed.wind_speed);
      }
}

// The anomalies of the cleared flights, each kind counted once; under the
// document practice the second assignment unheard is its design, counted
// apart.
void count_flight_anomalies(const AirportDescription& d, const std::vector<FlightResult>& results,
                            Judgement& j) {
  // Going through the kinds on the outside lists the anomalies in enumerator order, and a flight
  // that had one kind twice is still counted once for it.
  for (int kind = 0; kind < kFlightAnomalyKinds; ++kind) {
    AnomalyCount count{static_cast<FlightAnomaly>(kind), {}};
    for (size_t k = 0; k < results.size(); ++k) {
      if (!j.passed[k]) continue;
      const std::vector<FlightAnomaly> had = flight_anomalies(d, results[k]);
      if (std::find(had.begin(), had.end(), count.anomaly) == had.end()) continue;
      count.flights.push_back(k);
    }
    if (count.anomaly == FlightAnomaly::kMissedSecondAltitude &&
        j.practice == Practice::kDocument) {
      j.design_missed_second = count.flights.size();
      continue;
    }
    if (!count.flights.empty()) j.flight_anomalies.push_back(std::move(count));
  }
}

}  // namespace

Practice practice_of(const Program& program) {
  for (const std::string& text : program.texts)
    for (const Order& order : read_message(text))
      if (order.kind == Order::Kind::kApproachClearance && order.value != 0)
        return Practice::kStandard;
  return Practice::kDocument;
}

Practice practice_judged(const Program& program, const JudgeSettings& settings) {
  return settings.practice_given ? settings.practice : practice_of(program);
}

std::optional<int> intercept_angle(const AirportDescription& d, const FlightResult& r) {
  if (r.intercept_heading < 0) return std::nullopt;
  const double heading = d.runways[static_cast<size_t>(r.setup.runway)].true_heading;
  // The side does not matter: against a true heading of 87, a turn to 117 gives 30 and a turn to
  // 56 gives 31. Rounding comes before the limit is applied, so 30.4 would count as 30.
  return static_cast<int>(std::lround(std::fabs(turn_between(heading, r.intercept_heading))));
}

int most_intercept_angle(const FlightResult& r) {
  // joined_at is in grid units. Joining 45 units out, about 6.2 NM, falls under the stricter 20
  // degrees, while 60 units, about 8.3 NM, allows 30.
  return r.joined_at / kGridUnitsPerMile < kApproachGateMiles + kNearGateMiles
             ? kMostInterceptNearGate
             : kMostInterceptAngle;
}

// The order of the tests decides which rule is reported. A flight that joins 45 units out at 25
// degrees breaks the first two rules and gets kSteepIntercept; at 18 degrees it gets
// kJoinedInsideGate. An empty answer also comes back for a flight that was not cleared, so it does
// not by itself mean a pass.
std::optional<StandardRule> broken_rule(const AirportDescription& d, const FlightResult& r) {
  if (!r.cleared()) return std::nullopt;
  const double gate_miles = kApproachGateMiles + kJoinOutsideGateMiles;
  const double joined_miles = r.joined_at / kGridUnitsPerMile;
  const std::optional<int> angle = intercept_angle(d, r);
  if (angle && *angle > most_intercept_angle(r)) return StandardRule::kSteepIntercept;
  if (joined_miles < gate_miles) return StandardRule::kJoinedInsideGate;
  if (!r.heard_approach_clearance) return StandardRule::kNoApproachClearance;
  if (!r.on_final_at_clearance) return StandardRule::kClearedBeforeEstablished;
  if (!flight_anomalies(d, r).empty()) return StandardRule::kMissedAltitude;
  return std::nullopt;
}

Judgement judge(const Program& program, const AirportDescription& d,
                const std::vector<FlightResult>& results, const JudgeSettings& settings) {
  Judgement j;
  j.practice = practice_judged(program, settings);
  j.practice_given = settings.practice_given;
  const size_t n = results.size();
  j.passed.resize(n);
  // -1 means no cause, and find_causes relies on it to tell which flights are still open.
  j.cause_of.assign(n, -1);
  for (size_t k = 0; k < n; ++k) {
    const FlightResult& r = results[k];
    j.passed[k] = r.cleared() && (j.practice == Practice::kDocument || !broken_rule(d, r));
    j.passed_count += j.passed[k] ? 1 : 0;
    j.not_understood.insert(r.not_understood.begin(), r.not_understood.end());
    // Counts failed flights too, as long as they heard a clearance.
    if (r.heard_clearance) {
      ++j.design_clearances;
      if (!r.on_final_at_clearance) ++j.design_early_clearances;
    }
  }
  // Needs passed complete for the whole run. The limits are then added in group order, so one
  // index serves both lists.
  j.groups = group_flights(results, j.passed);
  for (const FlightGroup& g : j.groups) j.limits.push_back(wind_limit(g));
  find_causes(d, results, j);
  count_flight_anomalies(d, results, j);
  j.text_anomalies = text_anomalies(program, d);
  j.description_anomalies = description_anomalies(d);
  j.runways = runway_practice(program, d, results);

  Verdict& v = j.verdict;
  v.flights = n;
  v.failed = n - j.passed_count;
  v.clips_missing = settings.clips_missing;
  v.warnings = settings.warnings;
  v.strict = settings.strict;
  // Flight anomalies add one for each kind seen, not for each flight that had it.
  v.anomalies =
      j.flight_anomalies.size() + j.text_anomalies.size() + j.description_anomalies.size();
  v.standard = j.practice == Practice::kStandard;
  // Anomalies never change the status. Three warnings give 1 when strict is set and leave it at 0
  // otherwise, provided that no flight failed and no clips are missing.
  v.exit_status = v.failed > 0 || v.clips_missing || v.strict_warnings() > 0 ? 1 : 0;
  return j;
}

}  // namespace norvane
