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
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

std::string runway_number(const AirportDescription& d, int k) {
  return printf_text("%d", d.runways[static_cast<size_t>(k)].number);
}

// "runway 9", "runways 9 and 27", "every runway" when they are all flown.
std::string runways_text(const AirportDescription& d, const std::vector<int>& runways,
                         size_t flown) {
  if (runways.size() == flown && flown > 1) return "every runway";
  std::vector<std::string> numbers;
  for (int k : runways) numbers.push_back(runway_number(d, k));
  return (runways.size() == 1 ? "runway " : "runways ") + listed(numbers);
}

std::string runway_title(const AirportDescription& d, const FlightSetup& s) {
  const RunwayEntry& r = d.runways[static_cast<size_t>(s.runway)];
  return printf_text("%d (true heading %d), wind direction %d degrees (w0dir %d)", r.number,
                     r.true_heading, s.wind, direction_units(s.wind));
}

std::string altitudes_text(const FlightResult& r) {
  if (r.altitudes.empty()) return "heard no altitude assignment";
  std::string text = "heard descend to";
  for (size_t k = 0; k < r.altitudes.size(); ++k)
    text += printf_text("%s %d ft", k == 0 ? "" : ", then", r.altitudes[k]);
  if (r.more_altitudes) text += ", then more";
  return text;
}

// One flight: its line, then a note for each of its anomalies. `wind`: the
// flight's wind figure, or empty where every flight was calm.
std::string flight_text(const AirportDescription& d, const FlightResult& r,
                        const std::string& wind) {
  std::string text = printf_text("  from %3d degrees%s: ", r.setup.from, wind.c_str());
  if (r.cleared)
    text += printf_text(
        "cleared to land runway %d after %s, %.1f distance units from the "
        "airport and %.1f off the centreline; %s\n",
        r.cleared_runway, duration_text(r.clearance_time).c_str(), r.clearance_distance,
        r.clearance_offset, altitudes_text(r).c_str());
  else
    text +=
        printf_text("NOT cleared: %s; %s\n", outcome_text(r).c_str(), altitudes_text(r).c_str());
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
  const size_t n = flown.size();
  if (n > 1 && chosen.size() == n) return "from every direction";
  std::vector<bool> in(n);
  for (size_t k = 0; k < n; ++k) in[k] = chosen.count(flown[k]) > 0;
  std::vector<std::string> runs;
  for (size_t k = 0; k < n; ++k) {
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
  std::set<int16_t> directions;
  for (size_t k : flights) directions.insert(results[k].setup.from);
  return {directions.begin(), directions.end()};
}

// The failures of one speed's flights, one clause for each way they failed:
// "arrivals from 050 to 130 never reach fix 12".
std::string misses_text(const std::vector<FlightResult>& results, const SpeedGroup& speed) {
  const std::vector<int16_t> flown = directions_flown(results, speed.flights);
  std::vector<std::string> ways;
  std::map<std::string, std::set<int16_t>> from;
  for (size_t k : speed.flights) {
    if (results[k].cleared) continue;
    std::string way = failure_clause(results[k].outcome);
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
  if (setup.wind_speed == 0) return "calm";
  return printf_text("wind from %03d at %g", setup.wind, setup.wind_speed);
}

std::string speed_text(double speed) {
  return speed == 0 ? std::string("calm") : printf_text("%g", speed);
}

std::string outcome_text(const FlightResult& r) {
  const Outcome& o = r.outcome;
  const std::string when = duration_text(r.clearance_time);
  switch (o.ending) {
    case Ending::kCleared: return "";
    case Ending::kHeld: {
      if (o.label.empty()) return "still running at the time limit";
      std::string held = printf_text("held at %s until the time limit", o.label.c_str());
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

std::string failure_clause(const Outcome& o) {
  switch (o.ending) {
    case Ending::kCleared: return "are cleared";
    case Ending::kHeld:
      if (o.hold == Hold::kCircle) {
        if (o.fix >= 0) return printf_text("never reach fix %d", o.fix);
        const std::string key = lower_case(o.label);
        if (key == kBeginLabel) return "never reach the contact ring";
        if (key == kApproachLabel) return "never reach the approach ring";
        return printf_text(
            "never come within %d distance units of grid north %d, east %d (line %d)", o.radius,
            o.north, o.east, o.line);
      }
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

std::string wind_limit_text(const std::vector<FlightResult>& results, const FlightGroup& group) {
  const WindLimit limit = wind_limit(group);
  std::string text;
  if (limit.holds)
    text = *limit.holds == 0 ? std::string("every flight cleared in calm")
                             : printf_text("every flight cleared in winds up to %g", *limit.holds);
  if (limit.first_failed) {
    const SpeedGroup& speed = group.speeds[*limit.first_failed];
    if (!text.empty()) text += "; ";
    text += in_wind(speed.wind_speed) + ", " + misses_text(results, speed);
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
  return "runway " + runway_number(d, group.runway) +
         (several ? printf_text(" (wind direction %03d)", group.wind) : "");
}

std::string wind_limits_text(const AirportDescription& description,
                             const std::vector<FlightResult>& results) {
  const std::vector<FlightGroup> groups = group_flights(results);
  std::string text;
  for (const FlightGroup& g : groups)
    text += group_name(description, groups, g) + ": " + wind_limit_text(results, g) + "\n";
  return text;
}

std::vector<Cause> failure_causes(const AirportDescription& d,
                                  const std::vector<FlightResult>& results,
                                  const std::vector<FlightGroup>& groups) {
  std::vector<Cause> causes;
  // A runway whose number disagrees with its heading: the turns onto its
  // final follow the number, and the arrivals that then miss the final
  // fail for it.
  std::set<size_t> explained;
  for (const FlightGroup& g : groups) {
    const RunwayEntry& runway = d.runways[static_cast<size_t>(g.runway)];
    if (!number_disagreement(runway)) continue;
    std::set<int16_t> from;
    size_t count = 0;
    for (size_t k : g.flights) {
      const Ending e = results[k].outcome.ending;
      if (results[k].cleared || (e != Ending::kNeverJoined && e != Ending::kPassedAirport))
        continue;
      explained.insert(k);
      from.insert(results[k].setup.from);
      ++count;
    }
    if (count == 0) continue;
    causes.push_back(
        {printf_text("runway %d's number means %03d degrees but its heading is %d; the "
                     "adventure's intercept headings follow the number, so arrivals %s "
                     "overshoot its final (%s)",
                     runway.number, runway.number * 10, runway.true_heading,
                     directions_text(directions_flown(results, g.flights), from).c_str(),
                     counted(count, "flight", "flights").c_str()),
         count});
  }
  // The others by what befell them, with where and in what wind. Every
  // fix a flight never reaches is one cause: the runway lines say which.
  struct Where {
    size_t count = 0;
    std::vector<std::string> places;  // "runway 9 at 15 and 25"
    std::set<double> speeds;
  };
  std::vector<std::string> order;
  std::map<std::string, Where> where;
  for (const FlightGroup& g : groups)
    for (const SpeedGroup& speed : g.speeds) {
      std::set<std::string> here;
      for (size_t k : speed.flights) {
        if (results[k].cleared || explained.count(k)) continue;
        const Outcome& o = results[k].outcome;
        const std::string clause =
            o.ending == Ending::kHeld && o.hold == Hold::kCircle && o.fix >= 0
                ? "never reach the fix they are vectored to"
                : failure_clause(o);
        Where& w = where[clause];
        if (w.count++ == 0) order.push_back(clause);
        if (!here.insert(clause).second) continue;
        w.speeds.insert(speed.wind_speed);
        const std::string name = group_name(d, groups, g);
        const std::string wind = in_wind(speed.wind_speed);
        if (!w.places.empty() && w.places.back().starts_with(name + " "))
          w.places.back() += " and " + wind;
        else
          w.places.push_back(name + " " + wind);
      }
    }
  // Beyond a few runways the places are left to the runway lines.
  for (const std::string& clause : order) {
    const Where& w = where[clause];
    std::vector<std::string> speeds;
    for (double speed : w.speeds) speeds.push_back(in_wind(speed));
    const std::string places =
        w.places.size() <= kRunwaysNamed
            ? listed(w.places)
            : printf_text("on %zu runways, %s", w.places.size(), listed(speeds).c_str());
    causes.push_back({printf_text("%s: %s, %s", clause.c_str(),
                                  counted(w.count, "flight", "flights").c_str(), places.c_str()),
                      w.count});
  }
  return causes;
}

std::vector<std::string> observations(const Program& program, const AirportDescription& d,
                                      const std::vector<FlightResult>& results) {
  const std::vector<RunwayPractice> practice = runway_practice(program, d, results);
  const size_t flown = practice.size();
  std::vector<std::string> found;

  std::vector<int> early;
  size_t before = 0, clearances = 0;
  for (const RunwayPractice& p : practice) {
    if (p.cleared_before_final > 0) early.push_back(p.runway);
    before += p.cleared_before_final;
    clearances += p.clearances;
  }
  if (!early.empty())
    found.push_back(printf_text(
        "%s: the landing clearance is given before the final is joined (%zu of %zu "
        "clearances); a controller clears a landing once the aircraft is established on the final",
        runways_text(d, early, flown).c_str(), before, clearances));

  std::vector<int> steep;
  int lowest = 360, highest = -1;
  for (const RunwayPractice& p : practice)
    for (int angle : p.intercept_angles)
      if (angle > kMostInterceptAngle) {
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

  std::vector<int> near;
  double nearest = -1, farthest = -1;
  for (const RunwayPractice& p : practice) {
    if (p.nearest_join < 0) continue;
    if (p.nearest_join * kMetresPerGridUnit / kMetresPerNauticalMile < kApproachGateMiles)
      near.push_back(p.runway);
    if (nearest < 0 || p.nearest_join < nearest) nearest = p.nearest_join;
    farthest = std::max(farthest, p.farthest_join);
  }
  std::vector<int> joined;
  for (const RunwayPractice& p : practice)
    if (p.nearest_join >= 0) joined.push_back(p.runway);
  if (!joined.empty()) {
    auto miles = [](double grid) { return grid * kMetresPerGridUnit / kMetresPerNauticalMile; };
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
        runways_text(d, joined, flown).c_str(), nearest, farthest, miles(nearest), miles(farthest),
        kMetresPerGridUnit, gate.c_str()));
  }

  std::vector<int> unclear;
  std::set<std::string> kinds;
  for (const RunwayPractice& p : practice)
    if (p.localizer && !p.approach_clearance) {
      unclear.push_back(p.runway);
      kinds.insert(approach_word(d.runways[static_cast<size_t>(p.runway)].type));
    }
  if (!unclear.empty())
    found.push_back(printf_text(
        "%s: no approach clearance is ever given for the %s approach; the pilot is only told "
        "to turn until intercepting the localizer",
        runways_text(d, unclear, flown).c_str(), listed({kinds.begin(), kinds.end()}).c_str()));
  return found;
}

std::vector<std::string> anomalies_text(const std::string& adventure_name,
                                        const std::string& description_name, const Program& program,
                                        const AirportDescription& d,
                                        const std::vector<FlightResult>& results) {
  std::vector<std::string> found;
  const std::vector<FlightGroup> groups = group_flights(results);
  size_t cleared = cleared_count(groups);
  for (int kind = 0; kind < kFlightAnomalyKinds; ++kind) {
    const FlightAnomaly a = static_cast<FlightAnomaly>(kind);
    size_t count = 0;
    std::vector<std::string> where;
    for (const FlightGroup& g : groups) {
      std::set<int16_t> from;
      for (size_t k : g.flights) {
        const std::vector<FlightAnomaly> had = flight_anomalies(d, results[k]);
        if (std::find(had.begin(), had.end(), a) == had.end()) continue;
        ++count;
        from.insert(results[k].setup.from);
      }
      if (!from.empty())
        where.push_back(group_name(d, groups, g) + " arrivals " +
                        directions_text(directions_flown(results, g.flights), from));
    }
    // Beyond a few runways the arrivals are left to --flights.
    if (count > 0)
      found.push_back(
          anomaly_count(d, a, count, cleared) + " (" +
          (where.size() <= kRunwaysNamed
               ? listed(where)
               : printf_text("on %zu runways; --flights shows which arrivals", where.size())) +
          ")");
  }
  for (const Diagnostic& diagnostic : text_anomalies(program, d))
    found.push_back(diagnostic_text(adventure_name, diagnostic));
  for (const std::string& what : description_anomalies(d))
    found.push_back(description_name + ": " + what);
  return found;
}

std::string verdict_text(const std::vector<FlightResult>& results, const ReportSettings& s,
                         size_t anomalies) {
  const size_t cleared = static_cast<size_t>(std::count_if(
      results.begin(), results.end(), [](const FlightResult& r) { return r.cleared; }));
  std::vector<std::string> failures;
  if (cleared < results.size())
    failures.push_back(printf_text("%zu of %s not cleared to land", results.size() - cleared,
                                   counted(results.size(), "flight", "flights").c_str()));
  if (s.clips_missing) failures.push_back("clips missing");
  if (s.strict && s.warnings > 0)
    failures.push_back(counted(s.warnings, "warning", "warnings") + " under --strict");
  std::string text = failures.empty()
                         ? printf_text("Verdict: pass, %s cleared to land",
                                       results.size() == 1
                                           ? "the flight"
                                           : printf_text("all %zu flights", results.size()).c_str())
                         : "Verdict: FAIL, " + listed(failures);
  if (anomalies > 0) text += "; " + counted(anomalies, "anomaly", "anomalies") + " to look at";
  return text;
}

std::string clock_text(double seconds) {
  long whole = std::lround(seconds);
  return printf_text("%ld:%02ld", whole / 60, whole % 60);
}

std::string assumptions_text(const FlightOptions& o) {
  std::string text;
  text += printf_text("  scale: %g grid units per distance unit\n", o.pilot.scale);
  text +=
      "  wind direction: the simulator's variable w0dir, which picks the runway: each "
      "runway owns a sector of wind directions around its true heading, and the "
      "adventure's approach section sends the aircraft to the first runway whose sector "
      "holds w0dir\n";
  text += printf_text(
      "  arrivals: %g distance units out at %g feet, heading for the airport, "
      "radio tuned to nothing\n",
      o.start_distance, o.start_altitude);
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
  text +=
      "  cleared: the first landing clearance names the runway the pilot was told to "
      "expect, and the aircraft joins that runway's final before it reaches the airport\n";
  return text;
}

std::string report_text(const std::string& adventure_name, const std::string& description_name,
                        const Program& program, const AirportDescription& description,
                        const FlightOptions& options, const std::vector<FlightResult>& results,
                        const ReportSettings& settings) {
  const std::vector<FlightGroup> groups = group_flights(results);
  std::string text = printf_text(
      "Adventure %s, airport %s (%s): %s flown; --flights shows each, --assumptions what "
      "they assume\n",
      adventure_name.c_str(), description.airport_name.c_str(), description_name.c_str(),
      counted(results.size(), "flight", "flights").c_str());
  for (const FlightGroup& g : groups)
    text += printf_text("%s: %zu of %zu cleared; ", group_name(description, groups, g).c_str(),
                        g.cleared, g.flights.size()) +
            wind_limit_text(results, g) + "\n";

  if (settings.assumptions) text += "\nAssumptions:\n" + assumptions_text(options);

  if (settings.flights) {
    const bool windy = any_wind(results);
    for (const FlightGroup& g : groups)
      for (const SpeedGroup& speed : g.speeds) {
        const FlightSetup& first = results[speed.flights.front()].setup;
        const std::string wind = windy ? ", " + wind_text(first) : "";
        text += printf_text("\nRunway %s%s: %zu of %zu cleared, %zu not\n",
                            runway_title(description, first).c_str(), wind.c_str(), speed.cleared,
                            speed.flights.size(), speed.flights.size() - speed.cleared);
        for (size_t k : speed.flights) text += flight_text(description, results[k], wind);
      }
  }

  const std::vector<Cause> causes = failure_causes(description, results, groups);
  if (!causes.empty()) {
    text += "\nFailures by cause:\n";
    for (const Cause& c : causes) text += "  " + c.text + "\n";
  }

  std::set<int32_t> lines;
  for (const FlightResult& r : results)
    lines.insert(r.not_understood.begin(), r.not_understood.end());
  if (!lines.empty()) {
    std::map<int32_t, std::string> messages;
    for (const Instruction& in : program.code)
      if (in.text >= 0 && lines.count(in.line))
        messages[in.line] = program.texts[static_cast<size_t>(in.text)];
    text += "\nMessages the pilot could not understand:\n";
    for (int32_t line : lines)
      text +=
          printf_text("  %s:%d: \"%s\"\n", adventure_name.c_str(), line, messages[line].c_str());
  }

  const std::vector<std::string> anomalies =
      anomalies_text(adventure_name, description_name, program, description, results);
  if (!anomalies.empty()) {
    text += "\nAnomalies:\n";
    for (const std::string& a : anomalies) text += "  " + a + "\n";
  }

  const std::vector<std::string> noted = observations(program, description, results);
  if (!noted.empty()) {
    text += "\nObservations against standard practice (not failures):\n";
    for (const std::string& o : noted) text += "  " + o + "\n";
  }

  text += "\n";
  if (settings.warnings == 0)
    text += "Warnings: none\n";
  else
    text += printf_text("Warnings: %zu, listed on standard error%s\n", settings.warnings,
                        settings.strict ? "; --strict counts them as a failure" : "");
  text += verdict_text(results, settings, anomalies.size()) + "\n";
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  std::string wind = r.setup.wind_speed != 0 ? ", " + wind_text(r.setup) : "";
  std::string text =
      printf_text("Transcript: runway %s, arriving from %d degrees%s\n",
                  runway_title(description, r.setup).c_str(), r.setup.from, wind.c_str());
  text += "    min:s  line       message or clip\n";
  for (const TranscriptLine& t : r.transcript) {
    std::string drift = std::fabs(turn_between(t.heading, t.course)) > 1
                            ? printf_text("   (heading %d, course %d)", t.heading, t.course)
                            : "";
    if (t.clip)
      text += printf_text("  %7s  line %4d  plays %s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), drift.c_str());
    else
      text += printf_text("  %7s  line %4d  %s%s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), t.understood ? "" : "   (not understood)", drift.c_str());
  }
  text += r.cleared ? printf_text("  cleared to land runway %d after %s\n", r.cleared_runway,
                                  duration_text(r.clearance_time).c_str())
                    : printf_text("  NOT cleared: %s\n", outcome_text(r).c_str());
  return text;
}

}  // namespace norvane
