/*
 * Words the results of judged flights for the reader: the report, with its optional assumptions
 * and flight lines, and the transcript of a single flight. report_text strings the sections
 * together in a fixed order and takes passes, causes, limits and counts from the Judgement.
 * Flights are named by index into results, runways by index into the description, and causes by
 * index into the Judgement, without range checks, so all three must belong to the same run. Two
 * wordings run side by side: outcome_text and broken_text speak of one flight, while
 * failure_clause and rule_clause speak of several and can follow "arrivals from 050".
 */
#include "fly/report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "fly/anomalies.h"
#include "fly/geometry.h"
#include "fly/pilot.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The most runways whose arrivals an anomaly names one by one.
constexpr size_t kRunwaysNamed = 4;

// "1 flight", "2 flights".
std::string counted(size_t n, const char* one, const char* many) {
  return printf_text("%zu %s", n, n == 1 ? one : many);
}

// "9", "9 and 27", "0, 1 and 2".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t k = 0; k < items.size(); ++k) {
    // The separator goes before an item, so the first gets none. Of three items the second follows
    // a comma and the third follows "and"; an empty list gives an empty string.
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

// k is the runway's index in the description, not its number; the two must not be mixed up when
// calling the helpers here.
std::string runway_number(const AirportDescription& d, int k) {
  return printf_text("%d", d.runways[static_cast<size_t>(k)].number);
}

// "runway 9", "runways 9 and 27", "every runway" when they are all flown.
std::string runways_text(const AirportDescription& d, const std::vector<int>& runways,
                         size_t flown) {
  // Just the counts are compared, so the caller must list a runway once. With a single runway
  // flown, its number says more than "every runway", hence the second test.
  if (runways.size() == flown && flown > 1) return "every runway";
  std::vector<std::string> numbers;
  for (int k : runways) numbers.push_back(runway_number(d, k));
  return (runways.size() == 1 ? "runway " : "runways ") + listed(numbers);
}

std::string runway_title(const AirportDescription& d, const FlightSetup& s) {
  const RunwayEntry& r = d.runways[static_cast<size_t>(s.runway)];
  return printf_text("%d (true heading %d), wind direction %03d degrees", r.number,
                     shown_heading(r.true_heading), s.wind);
}

std::string altitudes_text(const FlightResult& r) {
  if (r.altitudes.empty()) return "heard no altitude assignment";
  std::string text = "heard descend to";
  // Altitudes 3000 and 2000 give "heard descend to 3000 ft, then 2000 ft". The blank before the
  // number comes from the format, which is why the first item passes an empty string.
  for (size_t k = 0; k < r.altitudes.size(); ++k)
    text += printf_text("%s %d ft", k == 0 ? "" : ", then", r.altitudes[k]);
  if (r.more_altitudes) text += ", then more";
  return text;
}

const char* const kOrdinal[] = {"first", "second"};

// j must be 0 or 1: it indexes both the two ordinals and the description's altitude assignments.
std::string missed_altitude(const AirportDescription& d, int j) {
  const AltitudeAssignment& a = d.altitudes[static_cast<size_t>(j)];
  return printf_text("never heard the %s altitude assignment, %d ft within %d distance units",
                     kOrdinal[j], a.altitude, a.ring);
}

// Anything but kMissedFirstAltitude is worded as the second assignment, so a new kind of anomaly
// needs its own case here.
std::string anomaly_note(const AirportDescription& d, FlightAnomaly anomaly) {
  return missed_altitude(d, anomaly == FlightAnomaly::kMissedFirstAltitude ? 0 : 1);
}

// What a cleared flight did against the rule of the standard it broke.
std::string broken_text(const AirportDescription& d, const FlightResult& r, StandardRule rule) {
  // Gives this flight's own figures, such as its angle or its joining distance, where rule_clause
  // gives just the limits. The text follows "but" in flight_text, so it starts with a verb and has
  // no full stop.
  switch (rule) {
    case StandardRule::kSteepIntercept:
      return printf_text("turned onto the final at %d degrees, more than the %d allowed there",
                         intercept_angle(d, r).value_or(0), most_intercept_angle(r));
    case StandardRule::kJoinedInsideGate:
      // joined_at is held in grid units and is turned into nautical miles here, to stand beside
      // the gate distances.
      return printf_text(
          "joined the final %.1f NM from the airport, less than %g NM outside the approach "
          "gate at %g NM",
          r.joined_at / kGridUnitsPerMile, kJoinOutsideGateMiles, kApproachGateMiles);
    case StandardRule::kNoApproachClearance: return "never heard an approach clearance";
    case StandardRule::kClearedBeforeEstablished:
      return "was cleared to land before it was established on the final";
    case StandardRule::kMissedAltitude:
      // Returns on the first anomaly found, so a flight that missed both assignments is described
      // by one of them.
      for (FlightAnomaly a : flight_anomalies(d, r)) return anomaly_note(d, a);
      break;
  }
  return "";
}

// One flight: its line, then a note for each of its anomalies. `wind`: the
// flight's wind figure, or empty where every flight was calm.
std::string flight_text(const AirportDescription& d, const Judgement& j,
                        const std::vector<FlightResult>& results, size_t k,
                        const std::string& wind) {
  const FlightResult& r = results[k];
  std::string text = printf_text("  from %3d degrees%s: ", r.setup.from, wind.c_str());
  // Shared by the passed line and the line of a flight that was cleared but broke a rule. A flight
  // that landed without hearing a clearance is worded by the advisory frequency instead.
  const std::string cleared = printf_text(
      "%s runway %d after %s, %.1f distance units from the airport and %.1f off the centreline",
      r.heard_clearance ? "cleared to land" : "landing on the advisory frequency", r.cleared_runway,
      duration_text(r.clearance_time).c_str(), r.clearance_distance, r.clearance_offset);
  // Three cases in this order: passed, cleared but short of the standard, and not cleared. The
  // cause is looked up just in the second, where the flight has failed, so cause_of need not hold
  // a usable index for a flight that passed.
  if (j.passed[k])
    text += cleared + "; " + altitudes_text(r) + "\n";
  else if (r.cleared())
    text +=
        printf_text("NOT flown to the standard: %s, but %s; %s\n", cleared.c_str(),
                    broken_text(d, r, j.causes[static_cast<size_t>(j.cause_of[k])].rule).c_str(),
                    altitudes_text(r).c_str());
  else
    text +=
        printf_text("NOT cleared: %s; %s\n", outcome_text(r).c_str(), altitudes_text(r).c_str());
  // Notes go to flights that passed; the line of a failed flight already says what went wrong.
  if (j.passed[k])
    for (FlightAnomaly anomaly : flight_anomalies(d, r))
      text += "      note: " + anomaly_note(d, anomaly) + "\n";
  return text;
}

// The wind speeds of a check: "calm, 15 and 25".
std::string speeds_text(const std::vector<double>& speeds) {
  std::vector<std::string> items;
  for (double speed : speeds) items.push_back(speed_text(speed));
  return listed(items);
}

// The arrival directions of `chosen` among those `flown`, in runs of
// neighbouring directions round the circle: "from 050 to 130 and from 200",
// "from every direction", "from 200" when only that one was flown.
std::string directions_text(const std::vector<int16_t>& flown, const std::set<int16_t>& chosen) {
  // Neighbours are neighbours in the list flown, not by a number of degrees, so flown must be
  // ascending and without repeats, as directions_flown returns it. chosen must be a subset of
  // flown, because the test for the full circle compares sizes alone.
  const size_t n = flown.size();
  // Has to come before the search for runs: in a full circle no direction has an unchosen one
  // before it, so no run would ever start.
  if (n > 1 && chosen.size() == n) return "from every direction";
  std::vector<bool> in(n);
  for (size_t k = 0; k < n; ++k) in[k] = chosen.count(flown[k]) > 0;
  std::vector<std::string> runs;
  for (size_t k = 0; k < n; ++k) {
    // A run starts at a chosen direction whose predecessor round the circle is not chosen. With 0,
    // 90, 180 and 270 flown and 270 and 0 chosen, 0 is skipped because 270 comes before it, and
    // 270 starts the run "from 270 to 000". The test on n keeps a lone direction from counting as
    // its own predecessor.
    if (!in[k] || (n > 1 && in[(k + n - 1) % n])) continue;
    size_t last = k;
    while (n > 1 && in[(last + 1) % n] && (last + 1) % n != k) last = (last + 1) % n;
    std::string run = printf_text("from %03d", flown[k]);
    if (last != k) run += printf_text(" to %03d", flown[last]);
    runs.push_back(run);
  }
  std::string text;
  for (const std::string& run : runs) text += (text.empty() ? "" : " and ") + run;
  return text;
}

// The directions flown in a set of flights, ascending, each once.
std::vector<int16_t> directions_flown(const std::vector<FlightResult>& results,
                                      const std::vector<size_t>& flights) {
  // The set both sorts and drops repeats, which directions_text relies on to find neighbours.
  std::set<int16_t> directions;
  for (size_t k : flights) directions.insert(results[k].setup.from);
  return {directions.begin(), directions.end()};
}

// What arrivals that failed for a cause did, said of them.
std::string cause_clause(const FailureCause& cause, const Outcome& outcome) {
  // Causes of other kinds, a disagreeing runway number among them, are worded by the flight's own
  // outcome. cause_text gives that kind its longer explanation.
  if (cause.kind == FailureCause::Kind::kStandard) return rule_clause(cause.rule);
  return failure_clause(outcome);
}

// The failures of one speed's flights, one clause for each way they failed:
// "arrivals from 050 to 130 never reach fix 12".
std::string misses_text(const Judgement& j, const std::vector<FlightResult>& results,
                        const SpeedGroup& speed) {
  // Takes in the flights that passed as well, so "from every direction" means that no direction
  // flown at this speed got through.
  const std::vector<int16_t> flown = directions_flown(results, speed.flights);
  // Keeps the ways in the order they first turn up, since the map beside it sorts by text.
  std::vector<std::string> ways;
  std::map<std::string, std::set<int16_t>> from;
  for (size_t k : speed.flights) {
    if (j.passed[k]) continue;
    const std::string way =
        cause_clause(j.causes[static_cast<size_t>(j.cause_of[k])], results[k].outcome);
    // Must be tested before the next line, which creates the entry.
    if (from.count(way) == 0) ways.push_back(way);
    from[way].insert(results[k].setup.from);
  }
  std::string text;
  for (const std::string& way : ways)
    text +=
        (text.empty() ? "" : "; ") + ("arrivals " + directions_text(flown, from[way]) + " ") + way;
  return text;
}

// Whose frequency a com test waits for, after the frequency: ", the
// tower's frequency".
const char* owner_text(FrequencyOwner owner) {
  switch (owner) {
    case FrequencyOwner::kTower: return ", the tower's frequency";
    case FrequencyOwner::kUnicom: return ", the unicom frequency";
    case FrequencyOwner::kApproach: return ", the approach frequency";
    case FrequencyOwner::kNone: break;
  }
  return "";
}

// A wind speed as a sentence places it: "in calm", "at 15".
std::string in_wind(double speed) { return speed == 0 ? "in calm" : "at " + speed_text(speed); }

}  // namespace

std::string wind_text(const FlightSetup& setup) {
  // Drops the direction in calm, though the setup still has one: it belongs to the runway's sector
  // and runway_title prints it regardless.
  if (setup.wind_speed == 0) return "calm";
  return printf_text("wind from %03d at %g", setup.wind, setup.wind_speed);
}

std::string speed_text(double speed) {
  // %g leaves out needless decimals, so 15 reads "15" and 12.5 reads "12.5".
  return speed == 0 ? std::string("calm") : printf_text("%g", speed);
}

// Says how one flight ended, with its own times and places. A cleared flight gives an empty
// string, so callers ask for this text once they know the flight was not cleared.
std::string outcome_text(const FlightResult& r) {
  const Outcome& o = r.outcome;
  // Has a use just in the endings that follow a landing clearance; the others leave it out of
  // their text.
  const std::string when = duration_text(r.clearance_time);
  switch (o.ending) {
    case Ending::kCleared: return "";
    case Ending::kHeld: {
      // Without a label there is no place to name, so this goes before the wordings that cite one.
      if (o.label.empty()) return "still running at the time limit";
      std::string held = printf_text("held at %s until the time limit", o.label.c_str());
      // The details depend on what the adventure was waiting for: a circle has a radius and a
      // point, a frequency has an owner. Another hold gets the label alone.
      if (o.hold == Hold::kCircle)
        return held + printf_text(
                          ", never within %d distance units of %s at grid north %d, east %d "
                          "(line %d)",
                          o.radius, o.fix >= 0 ? "the fix" : "the point", o.north, o.east, o.line);
      if (o.hold == Hold::kFrequency)
        return held + printf_text(", never tuned to %s%s (line %d)",
                                  frequency_text(o.frequency).c_str(), owner_text(o.owner), o.line);
      return held;
    }
    case Ending::kNeverJoined:
      return printf_text(
          "cleared to land runway %d after %s but never joined its final before the time limit",
          r.cleared_runway, when.c_str());
    case Ending::kPassedAirport:
      return printf_text(
          "cleared to land runway %d after %s but passed the airport without joining its final",
          r.cleared_runway, when.c_str());
    case Ending::kWrongRunway:
      return printf_text("cleared to land runway %d after %s, but was told to expect runway %d",
                         r.cleared_runway, when.c_str(), o.expected_runway);
    case Ending::kNoRunway:
      return printf_text(
          "cleared to land runway %d after %s, but was never told which runway to expect",
          r.cleared_runway, when.c_str());
    case Ending::kStopped:
      return printf_text("the adventure stopped on line %d: %s", o.line, o.error.c_str());
    case Ending::kReachedEnd:
      return "the adventure reached its end marker without a landing clearance";
  }
  return "";
}

// Leaves out times and other figures that differ from flight to flight. misses_text groups flights
// by this very text, so a detail such as the clearance time would split arrivals that failed alike
// into separate clauses.
std::string failure_clause(const Outcome& o) {
  switch (o.ending) {
    case Ending::kCleared: return "are cleared";
    case Ending::kHeld:
      if (o.hold == Hold::kCircle) {
        // A fix number at or above 0 is the shortest name for the circle, so it goes first.
        // Failing that, the label may tell which ring it is, and the coordinates are the last
        // resort.
        if (o.fix >= 0) return printf_text("never reach fix %d", o.fix);
        // The label keeps its spelling from the text, so it is lowered before the comparison;
        // kBeginLabel and kApproachLabel must be lower case to match.
        const std::string key = lower_case(o.label);
        if (key == kBeginLabel) return "never reach the contact ring";
        if (key == kApproachLabel) return "never reach the approach ring";
        return printf_text(
            "never come within %d distance units of grid north %d, east %d (line %d)", o.radius,
            o.north, o.east, o.line);
      }
      // The limits are the ones Pilot::act tests before it tunes. A wait for 117.99 therefore gets
      // the extra remark, as the pilot leaves the radio alone, while 136.99 is still in range and
      // does not.
      if (o.hold == Hold::kFrequency)
        return printf_text("never tune %s%s (line %d)%s", frequency_text(o.frequency).c_str(),
                           owner_text(o.owner), o.line,
                           o.frequency < kLowestCom || o.frequency > kHighestCom
                               ? ", a frequency no COM radio tunes"
                               : "");
      if (o.label.empty()) return "keep the adventure running until the time limit";
      return printf_text("are held at %s until the time limit", o.label.c_str());
    case Ending::kNeverJoined: return "never join the final";
    case Ending::kPassedAirport: return "pass the airport without joining the final";
    case Ending::kWrongRunway:
      return printf_text(
          "are cleared for another runway than runway %d, which they were told to expect",
          o.expected_runway);
    case Ending::kNoRunway: return "are cleared to land before being told which runway to expect";
    case Ending::kStopped:
      return printf_text("stop the adventure on line %d: %s", o.line, o.error.c_str());
    case Ending::kReachedEnd: return "reach the adventure's end marker without a landing clearance";
  }
  return "";
}

// Names the rule with its limits and no figures of a flight, so one clause can stand for a whole
// cause. broken_text words the same rules for a single flight, and a new rule needs a case in
// both.
std::string rule_clause(StandardRule rule) {
  switch (rule) {
    case StandardRule::kSteepIntercept:
      return printf_text(
          "turn onto the final at more than %d degrees (%d within %g NM of the approach gate)",
          kMostInterceptAngle, kMostInterceptNearGate, kNearGateMiles);
    case StandardRule::kJoinedInsideGate:
      return printf_text("join the final less than %g NM outside the approach gate at %g NM",
                         kJoinOutsideGateMiles, kApproachGateMiles);
    case StandardRule::kNoApproachClearance: return "never hear an approach clearance";
    case StandardRule::kClearedBeforeEstablished:
      return "are cleared to land before they are established on the final";
    case StandardRule::kMissedAltitude: return "never hear both altitude assignments";
  }
  return "";
}

std::string wind_limit_text(const Judgement& j, const std::vector<FlightResult>& results,
                            size_t group) {
  // Both halves are optional. With both set, the text reads like "every flight cleared in winds up
  // to 15; at 25, arrivals from 050 never join the final"; with neither, it is empty.
  const FlightGroup& g = j.groups[group];
  const WindLimit& limit = j.limits[group];
  std::string text;
  // A limit of 0 is a real result, meaning that calm was the highest speed that held. That differs
  // from no limit at all, which adds nothing.
  if (limit.holds)
    text = *limit.holds == 0 ? std::string("every flight cleared in calm")
                             : printf_text("every flight cleared in winds up to %g", *limit.holds);
  if (limit.failed_group) {
    // failed_group is an index into the speeds of this group, not a wind speed.
    const SpeedGroup& speed = g.speeds[*limit.failed_group];
    if (!text.empty()) text += "; ";
    text += in_wind(speed.wind_speed) + ", " + misses_text(j, results, speed);
  }
  return text;
}

// The runway of a group, with its wind direction where the runway is
// flown under more than one: "runway 9", "runway 9 (wind direction 100)".
std::string group_name(const AirportDescription& d, const std::vector<FlightGroup>& groups,
                       const FlightGroup& group) {
  const bool several = std::count_if(groups.begin(), groups.end(), [&](const FlightGroup& g) {
                         return g.runway == group.runway;
                       }) > 1;
  // The bracket is added just when the runway has more than one group. runway_lines searches for
  // that bracket to tell plain names from qualified ones, so a change of form here has to be made
  // there too.
  return "runway " + runway_number(d, group.runway) +
         (several ? printf_text(" (wind direction %03d)", group.wind) : "");
}

std::string cause_text(const AirportDescription& d, const Judgement& j,
                       const std::vector<FlightResult>& results, const FailureCause& c) {
  const std::string count = counted(c.flights.size(), "flight", "flights");
  // This kind has a sentence of its own, as it explains the failure by the runway's data: number 9
  // means 090 degrees, and headings built on it miss a final that lies at another angle.
  if (c.kind == FailureCause::Kind::kNumberDisagrees) {
    const RunwayEntry& runway = d.runways[static_cast<size_t>(c.runway)];
    std::vector<size_t> flown;
    std::set<int16_t> from;
    for (size_t k : c.flights) from.insert(results[k].setup.from);
    // Collects the flights of the runway under all its wind directions and speeds, passed or not.
    // The failed directions are then set against everything flown to that runway, so "from every
    // direction" is not said too soon.
    for (const FlightGroup& g : j.groups)
      if (g.runway == c.runway) flown.insert(flown.end(), g.flights.begin(), g.flights.end());
    return printf_text(
        "runway %d's number means %03d degrees but its heading is %d; the adventure's "
        "intercept headings follow the number, so arrivals %s overshoot its final (%s)",
        runway.number, runway.number * 10, shown_heading(runway.true_heading),
        directions_text(directions_flown(results, flown), from).c_str(), count.c_str());
  }
  // A cause may cover several runways, so the fix is described by its role; failure_clause would
  // name the one fix held in the cause's outcome. Other outcomes take their usual clause.
  std::string clause =
      c.kind == FailureCause::Kind::kStandard ? rule_clause(c.rule)
      : c.outcome.ending == Ending::kHeld && c.outcome.hold == Hold::kCircle && c.outcome.fix >= 0
          ? std::string("never reach the fix they are vectored to")
          : failure_clause(c.outcome);
  // Beyond a few runways the places are left to the runway lines.
  std::vector<std::string> places;
  // Merges the speeds of all places, sorted and without repeats, for the short form used when
  // there are too many places to name.
  std::set<double> speeds;
  for (const CausePlace& p : c.places) {
    std::vector<std::string> winds;
    for (double speed : p.speeds) {
      winds.push_back(in_wind(speed));
      speeds.insert(speed);
    }
    // Gives a place such as "runway 9 in calm and at 15".
    places.push_back(group_name(d, j.groups, j.groups[p.group]) + " " + listed(winds));
  }
  std::vector<std::string> all_speeds;
  for (double speed : speeds) all_speeds.push_back(in_wind(speed));
  const std::string where =
      places.size() <= kRunwaysNamed
          ? listed(places)
          : printf_text("on %zu runways, %s", places.size(), listed(all_speeds).c_str());
  return printf_text("%s: %s, %s", clause.c_str(), count.c_str(), where.c_str());
}

std::vector<std::string> observations(const AirportDescription& d, const Judgement& j) {
  std::vector<std::string> found;
  // Under the standard practice these points are already rules that a flight can fail by, so
  // repeating them as mere observations would be misleading.
  if (j.practice == Practice::kStandard) return found;
  const std::vector<RunwayPractice>& practice = j.runways;
  const size_t flown = practice.size();

  std::vector<int> steep;
  // Both start outside the range of angles, so the first steep angle replaces them both. Angles
  // within the limit do not enter the range.
  int lowest = 360, highest = -1;
  for (const RunwayPractice& p : practice)
    for (int angle : p.intercept_angles)
      if (angle > kMostInterceptAngle) {
        // The angles of one runway are visited together, so comparing with the last entry is
        // enough to list the runway once.
        if (steep.empty() || steep.back() != p.runway) steep.push_back(p.runway);
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
      }
  if (!steep.empty())
    found.push_back(printf_text(
        "%s: the turn onto the final meets it at %s degrees; FAA JO 7110.65 and ICAO Doc 8168 "
        "allow at most %d",
        runways_text(d, steep, flown).c_str(),
        lowest == highest ? printf_text("%d", lowest).c_str()
                          : printf_text("%d to %d", lowest, highest).c_str(),
        kMostInterceptAngle));

  std::vector<int> joined, near;
  // -1 stands for "none yet". A plain minimum would keep the -1 for nearest, which is why nearest
  // has an extra test below and farthest needs none.
  double nearest = -1, farthest = -1;
  for (const RunwayPractice& p : practice) {
    // A negative distance marks a runway with no join to report; letting it through would spoil
    // the nearest distance.
    if (p.nearest_join < 0) continue;
    joined.push_back(p.runway);
    // The join distances stay in grid units and are divided just for this comparison and for
    // printing, since the report shows both units.
    if (p.nearest_join / kGridUnitsPerMile < kApproachGateMiles) near.push_back(p.runway);
    if (nearest < 0 || p.nearest_join < nearest) nearest = p.nearest_join;
    farthest = std::max(farthest, p.farthest_join);
  }
  if (!joined.empty()) {
    // Counts against the runways that were joined, not those flown, so "every runway" in this
    // clause refers to the runways named at the start of the sentence.
    std::string gate = near.empty()
                           ? std::string()
                           : printf_text(
                                 "; %s within %g NM, inside the approach gate, which lies at "
                                 "least %g NM out",
                                 runways_text(d, near, joined.size()).c_str(), kApproachGateMiles,
                                 kApproachGateMiles);
    found.push_back(printf_text(
        "%s: the final is joined %.0f to %.0f grid units from the airport (%.1f to %.1f NM at "
        "%g m a grid unit)%s",
        runways_text(d, joined, flown).c_str(), nearest, farthest, nearest / kGridUnitsPerMile,
        farthest / kGridUnitsPerMile, kMetresPerGridUnit, gate.c_str()));
  }

  std::vector<int> unclear;
  std::set<std::string> kinds;
  for (const RunwayPractice& p : practice)
    if (p.localizer && !p.approach_clearance) {
      unclear.push_back(p.runway);
      // The set names an approach type once, however many runways share it.
      kinds.insert(approach_word(d.runways[static_cast<size_t>(p.runway)].type));
    }
  if (!unclear.empty())
    found.push_back(printf_text(
        "%s: no approach clearance is ever given for the %s approach; the pilot is only told "
        "to turn until intercepting the localizer",
        runways_text(d, unclear, flown).c_str(), listed({kinds.begin(), kinds.end()}).c_str()));
  return found;
}

std::vector<std::string> design_observations(const AirportDescription& d, const Judgement& j) {
  std::vector<std::string> found;
  // The standard practice judges these points flight by flight, so nothing is left to put down to
  // the design.
  if (j.practice == Practice::kStandard) return found;
  if (j.design_early_clearances > 0)
    found.push_back(printf_text(
        "the landing clearance is given before the final is joined (%zu of %zu clearances); a "
        "controller clears a landing once the aircraft is established on the final",
        j.design_early_clearances, j.design_clearances));
  // missed_altitude reads the second altitude assignment of the description, so a count above zero
  // implies that there is one.
  if (j.design_missed_second > 0)
    found.push_back(printf_text(
        "arrivals that turn inside the second assignment's ring never hear it: %zu of %s %s",
        j.design_missed_second,
        counted(j.passed_count, "cleared flight", "cleared flights").c_str(),
        missed_altitude(d, 1).c_str()));
  return found;
}

std::vector<std::string> anomalies_text(const std::string& adventure_name,
                                        const std::string& description_name,
                                        const AirportDescription& d,
                                        const std::vector<FlightResult>& results,
                                        const Judgement& j) {
  // Three sources follow each other: what flights missed, what is odd in the adventure's text, and
  // what is odd in the description. The last two are prefixed with the name of the file they
  // concern.
  std::vector<std::string> found;
  for (const AnomalyCount& a : j.flight_anomalies) {
    std::vector<std::string> where;
    // Splits the flights of an anomaly by group, matching both runway and wind direction. A group
    // without such a flight is not mentioned.
    for (const FlightGroup& g : j.groups) {
      std::set<int16_t> from;
      for (size_t k : a.flights)
        if (results[k].setup.runway == g.runway && results[k].setup.wind == g.wind)
          from.insert(results[k].setup.from);
      if (!from.empty())
        where.push_back(group_name(d, j.groups, g) + " arrivals " +
                        directions_text(directions_flown(results, g.flights), from));
    }
    // Beyond a few runways the arrivals are left to --flights.
    found.push_back(
        printf_text("%zu of %zu cleared %s %s", a.flights.size(), j.passed_count,
                    j.passed_count == 1 ? "flight" : "flights",
                    anomaly_note(d, a.anomaly).c_str()) +
        " (" +
        (where.size() <= kRunwaysNamed
             ? listed(where)
             : printf_text("on %zu runways; --flights shows which arrivals", where.size())) +
        ")");
  }
  for (const Diagnostic& diagnostic : j.text_anomalies)
    found.push_back(diagnostic_text(adventure_name, diagnostic));
  for (const std::string& what : j.description_anomalies)
    found.push_back(description_name + ": " + what);
  return found;
}

std::string practice_text(const Judgement& j) {
  // The bracket tells whether the practice was set by option or read from the text, since the same
  // flights can pass under one practice and fail under the other.
  return std::string(j.practice == Practice::kStandard ? "the standard practice"
                                                       : "the document practice") +
         (j.practice_given ? " (--practice)" : " (as the text reads)");
}

std::string verdict_text(const Verdict& v) {
  // Collects the reasons for a failure. They are wording alone: exit_status decides between pass
  // and FAIL, so a new reason to fail must be added both here and where that status is set.
  std::vector<std::string> failures;
  if (v.failed > 0)
    failures.push_back(printf_text("%zu of %s not cleared to land%s", v.failed,
                                   counted(v.flights, "flight", "flights").c_str(),
                                   v.standard ? " by the standard" : ""));
  if (v.clips_missing) failures.push_back("clips missing");
  if (v.strict_warnings() > 0)
    failures.push_back(counted(v.strict_warnings(), "warning", "warnings") + " under --strict");
  std::string text =
      v.exit_status == 0
          ? printf_text(
                "Verdict: pass, %s cleared to land%s",
                v.flights == 1 ? "the flight" : printf_text("all %zu flights", v.flights).c_str(),
                v.standard ? " by the standard" : "")
          : "Verdict: FAIL, " + listed(failures);
  // Goes after either verdict and changes neither. An example is "Verdict: FAIL, 3 of 72 flights
  // not cleared to land and clips missing; 2 anomalies to look at".
  if (v.anomalies > 0) text += "; " + counted(v.anomalies, "anomaly", "anomalies") + " to look at";
  return text;
}

std::string duration_text(double seconds) {
  // Rounds before splitting, so 59.6 becomes "1 min" and not "60 s".
  const long whole = std::lround(seconds);
  const long h = whole / 3600, min = whole / 60 % 60, s = whole % 60;
  std::string text;
  if (h > 0) text += printf_text("%ld h", h);
  if (min > 0) text += printf_text("%s%ld min", text.empty() ? "" : " ", min);
  // Parts that are zero are left out, so 3605 gives "1 h 5 s"; the second test makes sure that 0
  // still gives "0 s".
  if (s > 0 || text.empty()) text += printf_text("%s%ld s", text.empty() ? "" : " ", s);
  return text;
}

std::string clock_text(double seconds) {
  long whole = std::lround(seconds);
  // Minutes are not carried into hours: 3661 seconds read "61:01". The seconds are padded to two
  // digits.
  return printf_text("%ld:%02ld", whole / 60, whole % 60);
}

std::string assumptions_text(const AirportDescription& d, const FlightOptions& o,
                             const Judgement& j) {
  // Figures come from the options and the constants, so they follow a change by themselves. The
  // sentences about behaviour do not: that the exact reciprocal is turned to by the right, or that
  // the pilot aims one distance unit ahead, is fixed text that must be kept in step with Pilot.
  std::string text;
  text += "  practice: judged by " + practice_text(j) +
          "; --practice standard or document chooses; without it the standard is taken when a "
          "message clears an approach by its runway (\"cleared ILS runway 9 approach\")\n";
  text += printf_text("  scale: %g grid units per distance unit\n", o.pilot.scale);
  text +=
      "  wind direction: the simulator's variable w0dir, which picks the runway: each "
      "runway owns a sector of wind directions around its true heading, and the "
      "adventure's approach section sends the aircraft to the first runway whose sector "
      "holds w0dir\n";
  text += printf_text(
      "  arrivals: %g distance units out at %g feet (%g above the higher altitude "
      "assignment, so that both are descents), heading for the airport, radio tuned to "
      "nothing\n",
      o.start_distance, start_altitude(d, o), o.start_margin);
  // An empty list of speeds and a list holding just 0 both count as windless. A list such as 0 and
  // 15 takes the other branch, where calm is one of the speeds named.
  if (o.wind_speeds.empty() || o.wind_speeds == std::vector<double>{0}) {
    text += printf_text("  speed: %g distance units an hour; no wind, the course is the heading\n",
                        o.pilot.speed);
  } else {
    text += printf_text("  speed: %g distance units an hour\n", o.pilot.speed);
    text += "  wind: " + speeds_text(o.wind_speeds) +
            " distance units an hour, every flight flown in each, blowing from the wind "
            "direction; the course over the ground is the heading and speed added to the "
            "wind; arrivals set out on the heading that makes good their course to the "
            "airport, headings given are flown as they are, drifting, and a final is tracked "
            "heading into the wind\n";
  }
  text += printf_text(
      "  turns: %g degrees a second, the shorter way unless told right or left, "
      "and right to the exact reciprocal; descent: %g feet a minute\n",
      o.pilot.turn_rate, o.pilot.descent_rate);
  text += printf_text("  reaction delay: %g s before every order is acted on\n", o.pilot.reaction);
  text += printf_text("  time: wait(n) takes n s, a goto %g s; time limit %s\n", o.frame,
                      duration_text(o.time_limit).c_str());
  text += "  directions as whole degrees, rounded; radio frequencies to the hundredth\n";
  text +=
      "  a turn to the heading the indicator already shows (in whole degrees) is held, "
      "whichever way it was to go\n";
  text +=
      "  the pilot joins a final once cleared for the approach and settled on the "
      "heading given, where it crosses the extended centreline in front of the airport, "
      "then follows it, aiming one distance unit ahead\n";
  text += printf_text(
      "  cleared: the first landing clearance names the runway the pilot was told to "
      "expect, and the aircraft joins that runway's final at least %g NM before the airport "
      "(%.2f grid units to the NM at %g m a grid unit)\n",
      kLeastJoinMiles, kGridUnitsPerMile, kMetresPerGridUnit);
  // Both paragraphs guarded by this test describe rules that the document practice does not apply,
  // so printing them there would misstate how the flights were judged.
  if (j.practice == Practice::kStandard)
    text +=
        "  at an airport without a tower, a flight established on its final with the unicom "
        "tuned lands without a clearance, as the standard has it\n";
  if (j.practice == Practice::kStandard)
    text += printf_text(
        "  the standard: a cleared flight fails when its turn onto the final meets it at more "
        "than %d degrees (%d within %g NM of the approach gate), it joins the final less than "
        "%g NM outside the gate (%g NM from the airport), it hears no approach clearance, it "
        "is cleared to land before it is established on the final, or it misses an altitude "
        "assignment\n",
        kMostInterceptAngle, kMostInterceptNearGate, kNearGateMiles, kJoinOutsideGateMiles,
        kApproachGateMiles);
  return text;
}

namespace {

// The lines of one section, each indented by two: "\nTitle:\n  line\n".
std::string section(const char* title, const std::vector<std::string>& lines) {
  // Lets report_text add its sections without testing them first: one with no lines leaves neither
  // a title nor a blank line.
  if (lines.empty()) return "";
  std::string text = std::string("\n") + title + "\n";
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// The messages the pilot could not understand, cited by their lines.
std::vector<std::string> lost_messages(const std::string& adventure_name, const Program& program,
                                       const Judgement& j) {
  // Finds the wording by line, as the judgement holds line numbers alone. If several instructions
  // with a text share a line, the last one is quoted.
  std::map<int32_t, std::string> messages;
  for (const Instruction& in : program.code)
    if (in.text >= 0 && j.not_understood.count(in.line))
      messages[in.line] = program.texts[static_cast<size_t>(in.text)];
  std::vector<std::string> lines;
  // Goes through the judgement's lines and not the map, so a line for which no text was found is
  // still cited, with empty quotes.
  for (int32_t line : j.not_understood)
    lines.push_back(
        printf_text("%s:%d: \"%s\"", adventure_name.c_str(), line, messages[line].c_str()));
  return lines;
}

// Every flight's line, by runway, wind direction and wind speed.
std::string flights_text(const AirportDescription& d, const std::vector<FlightResult>& results,
                         const Judgement& j) {
  std::string text;
  // One flight with wind is enough to have the wind shown throughout, calm flights included, so
  // that lines of different speeds can be told apart.
  const bool windy = any_wind(results);
  const char* passed = j.practice == Practice::kStandard ? "flown to the standard" : "cleared";
  for (const FlightGroup& g : j.groups)
    for (const SpeedGroup& speed : g.speeds) {
      // The flights of a speed group share runway and wind, so the first can speak for the
      // heading. The group must not be empty.
      const FlightSetup& first = results[speed.flights.front()].setup;
      const std::string wind = windy ? ", " + wind_text(first) : "";
      text += printf_text("\nRunway %s%s: %zu of %zu %s, %zu not\n", runway_title(d, first).c_str(),
                          wind.c_str(), speed.cleared, speed.flights.size(), passed,
                          speed.flights.size() - speed.cleared);
      for (size_t k : speed.flights) text += flight_text(d, j, results, k, wind);
    }
  return text;
}

// One line per group: its counts and wind limit. Groups whose lines would
// read alike share one, at the place of the first: "every runway: 72 of 72
// cleared; ...", "runways 9 and 27: ...".
std::string runway_lines(const AirportDescription& d, const std::vector<FlightResult>& results,
                         const Judgement& j) {
  const char* passed = j.practice == Practice::kStandard ? "flown to the standard" : "cleared";
  // Runs parallel to the list of groups below: the line at n is said of the groups at n. Both must
  // grow together.
  std::vector<std::string> said;
  std::vector<std::vector<size_t>> groups;  // the groups each line is said of
  for (size_t k = 0; k < j.groups.size(); ++k) {
    const FlightGroup& g = j.groups[k];
    // The finished line is itself the key for merging, so groups share a line just when their
    // counts, limits and failures read the same.
    const std::string line = printf_text("%zu of %zu %s; ", g.cleared, g.flights.size(), passed) +
                             wind_limit_text(j, results, k);
    // A plain search keeps the lines in the order their first group appears, which a sorted map
    // would lose.
    const auto same = std::find(said.begin(), said.end(), line);
    if (same != said.end()) {
      groups[static_cast<size_t>(same - said.begin())].push_back(k);
      continue;
    }
    said.push_back(line);
    groups.push_back({k});
  }
  std::string text;
  for (size_t n = 0; n < said.size(); ++n) {
    std::vector<std::string> names;
    bool plain = true;  // every runway flown under one wind direction
    std::vector<int> runways;
    for (size_t k : groups[n]) {
      names.push_back(group_name(d, j.groups, j.groups[k]));
      // A bracket means that group_name had to add a wind direction, because the runway is flown
      // under several.
      plain = plain && names.back().find('(') == std::string::npos;
      runways.push_back(j.groups[k].runway);
    }
    // One group goes by its full name. Several plain ones are folded into "runways 9 and 27" or
    // "every runway"; with a wind direction among them this would repeat numbers and upset the
    // count, so the names are listed in full.
    const std::string who = names.size() == 1 ? names[0]
                            : plain           ? runways_text(d, runways, j.runways.size())
                                              : listed(names);
    text += who + ": " + said[n] + "\n";
  }
  return text;
}

}  // namespace

std::string wrapped(const std::string& text) {
  constexpr size_t kWidth = 79;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    // The last line may have no newline; find then gives npos, which the minimum turns into the
    // end of the text.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // For a line that is blank throughout, the minimum stops the indent at the line's length.
    const size_t indent = std::min(line.find_first_not_of(' '), line.size());
    // Continuation lines stand two blanks deeper than the line they continue, so a line indented
    // by 2 goes on at 4.
    const std::string hang(indent + 2, ' ');
    // Breaks at the last blank within the width; a word longer than the
    // width stands alone on its line.
    std::string rest = line;
    while (rest.size() > kWidth) {
      // The search includes index 79, the position just after the width, so a piece of exactly 79
      // characters is kept whole.
      size_t cut = rest.rfind(' ', kWidth);
      // A blank inside the hanging indent is no place to break: the rest would come out as long as
      // before and the loop would not end. The break then moves to the first blank beyond the
      // width.
      if (cut == std::string::npos || cut < hang.size()) cut = rest.find(' ', kWidth);
      if (cut == std::string::npos) break;
      out += rest.substr(0, cut) + "\n";
      // Skips the whole run of blanks at the break, so that they do not deepen the indent of the
      // next line.
      rest = hang + rest.substr(rest.find_first_not_of(' ', cut) == std::string::npos
                                    ? rest.size()
                                    : rest.find_first_not_of(' ', cut));
    }
    // Adds a newline just where the text had one, so a text without a final newline stays without
    // it.
    out += rest + (end < text.size() ? "\n" : "");
  }
  return out;
}

std::string report_text(const std::string& adventure_name, const std::string& description_name,
                        const Program& program, const AirportDescription& description,
                        const FlightOptions& options, const std::vector<FlightResult>& results,
                        const Judgement& j, const ReportSettings& settings) {
  std::string text = printf_text(
      "Adventure %s, airport %s (%s): %s flown, judged by %s; --flights shows each, "
      "--assumptions what they assume\n",
      adventure_name.c_str(), description.airport_name.c_str(), description_name.c_str(),
      counted(results.size(), "flight", "flights").c_str(), practice_text(j).c_str());
  // The summary of the runways has no title and follows the opening sentence directly; the parts
  // after it bring their own blank line before them.
  text += runway_lines(description, results, j);
  if (settings.assumptions) text += "\nAssumptions:\n" + assumptions_text(description, options, j);
  if (settings.flights) text += flights_text(description, results, j);

  std::vector<std::string> causes;
  for (const FailureCause& c : j.causes) causes.push_back(cause_text(description, j, results, c));
  text += section("Failures by cause:", causes);
  text += section("Messages the pilot could not understand:",
                  lost_messages(adventure_name, program, j));
  text += section("Anomalies:",
                  anomalies_text(adventure_name, description_name, description, results, j));
  text += section("By design, as every adventure of the document practice (not failures):",
                  design_observations(description, j));
  text += section("Observations against standard practice (not failures):",
                  observations(description, j));

  text += "\n";
  // The verdict was reached beforehand and is just worded here. It closes the report, after the
  // count of warnings it may depend on.
  const Verdict& v = j.verdict;
  if (v.warnings == 0)
    text += "Warnings: none\n";
  else
    text += printf_text("Warnings: %zu, listed on standard error%s\n", v.warnings,
                        v.strict ? "; --strict counts them as a failure" : "");
  text += verdict_text(v) + "\n";
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  std::string wind = r.setup.wind_speed != 0 ? ", " + wind_text(r.setup) : "";
  std::string text =
      printf_text("Transcript: runway %s, arriving from %d degrees%s\n",
                  runway_title(description, r.setup).c_str(), r.setup.from, wind.c_str());
  text += "    min:s  line       message or clip\n";
  for (const TranscriptLine& t : r.transcript) {
    // Compares by turn_between and not by plain subtraction, so a heading of 359.5 and a course of
    // 0.2 count as 0.7 apart and get no note.
    std::string drift = std::fabs(turn_between(t.heading, t.course)) > 1
                            ? printf_text("   (heading %d, course %d)", shown_heading(t.heading),
                                          shown_heading(t.course))
                            : "";
    // A clip is shown by its file name. The remark that a line was not understood is made for
    // messages alone.
    if (t.clip)
      text += printf_text("  %7s  line %4d  plays %s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), drift.c_str());
    else
      text += printf_text("  %7s  line %4d  %s%s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), t.understood ? "" : "   (not understood)", drift.c_str());
  }
  // No Judgement is passed in, so this tells how the flight ended and not whether it met the
  // standard: a flight that broke a rule still reads as cleared here.
  text += r.cleared() ? printf_text("  cleared to land runway %d after %s\n", r.cleared_runway,
                                    duration_text(r.clearance_time).c_str())
                      : printf_text("  NOT cleared: %s\n", outcome_text(r).c_str());
  return text;
}

}  // namespace norvane
