/*
 * Turns flight results into plain text: the full report, the transcript of one flight, and the
 * phrases they share. The report walks the results in runs of flights with the same runway, wind
 * direction and wind speed, adding up clearances and anomalies as it prints, and those totals feed
 * the sections and summary that follow. Results must therefore arrive with the flights of a group
 * side by side, or the group is printed in pieces. The wind limits at the end do their own
 * grouping and do not depend on that order.
 */
#include "fly/report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "fly/anomalies.h"
#include "fly/geometry.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace {

// "1 flight", "2 flights".
std::string counted(size_t n, const char* one, const char* many) {
  return printf_text("%zu %s", n, n == 1 ? one : many);
}

std::string runway_title(const AirportDescription& d, const FlightSetup& s) {
  // The setup holds an index into the airport's runway list, not the runway number that is
  // printed.
  const RunwayEntry& r = d.runways[static_cast<size_t>(s.runway)];
  return printf_text("%d (true heading %d), wind direction %d degrees (w0dir %d)", r.number,
                     r.heading, s.wind, direction_units(s.wind));
}

// Two altitudes with more to come read "heard descend to 3000 ft, then 2000 ft, then more". The
// first takes an empty separator because the format already puts a space before the number.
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
std::string flight_text(const AirportDescription& d, const FlightResult& r, const std::string& wind,
                        const std::vector<FlightAnomaly>& anomalies) {
  // The direction is padded to three places so that the lines of a group align.
  std::string text = printf_text("  from %3d degrees%s: ", r.setup.from, wind.c_str());
  if (r.cleared)
    text += printf_text(
        "cleared to land runway %d after %s, %.1f distance units from the "
        "airport and %.1f off the centreline; %s\n",
        r.cleared_runway, duration_text(r.clearance_time).c_str(), r.clearance_distance,
        r.clearance_offset, altitudes_text(r).c_str());
  else
    text += printf_text("NOT cleared: %s; %s\n", r.why.c_str(), altitudes_text(r).c_str());
  for (FlightAnomaly anomaly : anomalies) text += "      note: " + anomaly_note(d, anomaly) + "\n";
  return text;
}

// The wind speeds of a check: "calm, 15 and 25".
std::string speeds_text(const std::vector<double>& speeds) {
  std::string text;
  for (size_t k = 0; k < speeds.size(); ++k) {
    // Only the last gap takes "and". With two speeds the first gap is also the last, which gives
    // "calm and 15".
    if (k > 0) text += k + 1 == speeds.size() ? " and " : ", ";
    text += speeds[k] == 0 ? std::string("calm") : printf_text("%g", speeds[k]);
  }
  return text;
}

// What became of a flight that was not cleared, as the wind limit says it.
std::string miss_text(const FlightResult& r) {
  const std::string& at = r.went_round_at;
  // A fix section is left only through its fix's circle.
  if (at.size() > kFixLabelEnd.size() && lower_case(at).ends_with(kFixLabelEnd) &&
      std::isdigit(static_cast<unsigned char>(at[0])))
    return "miss fix " + at.substr(0, at.size() - kFixLabelEnd.size());
  if (!at.empty()) return "go round at " + at;
  return "are not cleared";
}

// The arrivals of one runway at one wind speed that were not cleared, in
// runs of neighbouring directions, one clause for each way they failed:
// "arrivals from 050 to 130 miss fix 12".
std::string misses_text(std::vector<const FlightResult*> flights) {
  // Puts neighbouring directions next to each other, which the search for runs below relies on.
  // The list was passed by value, so the caller's order is not disturbed.
  std::sort(flights.begin(), flights.end(), [](const FlightResult* a, const FlightResult* b) {
    return a->setup.from < b->setup.from;
  });
  const size_t n = flights.size();
  // An empty entry marks a cleared flight. That cannot be confused with a failure, since miss_text
  // never returns an empty string.
  std::vector<std::string> what(n);
  std::vector<std::string> ways;
  for (size_t k = 0; k < n; ++k) {
    if (flights[k]->cleared) continue;
    what[k] = miss_text(*flights[k]);
    if (std::find(ways.begin(), ways.end(), what[k]) == ways.end()) ways.push_back(what[k]);
  }
  std::string text;
  for (const std::string& way : ways) {
    if (!text.empty()) text += "; ";
    // This case has to be taken before the search for runs: when every flight failed the same way,
    // each has a neighbour before it that matches, so no run would have a beginning and the clause
    // would name no direction.
    if (std::all_of(what.begin(), what.end(), [&](const std::string& w) { return w == way; })) {
      text += n > 1 ? "arrivals from every direction " + way
                    : printf_text("arrivals from %03d ", flights[0]->setup.from) + way;
      continue;
    }
    // The directions lie round a circle: a run can pass through north.
    std::string runs;
    for (size_t k = 0; k < n; ++k) {
      // A run begins where the flight before it, going round the circle, differs. Adding n before
      // taking 1 away keeps the unsigned index from wrapping at k = 0. With arrivals from 0, 90,
      // 180 and 270 and the same failure at 270 and 0, k = 0 is skipped and k = 3 starts the run,
      // giving "from 270 to 000".
      if (what[k] != way || what[(k + n - 1) % n] == way) continue;
      // The walk to the end of the run must stop, because the flight before k is known to differ.
      size_t last = k;
      while (what[(last + 1) % n] == way) last = (last + 1) % n;
      runs += printf_text("%sfrom %03d", runs.empty() ? "" : " and ", flights[k]->setup.from);
      if (last != k) runs += printf_text(" to %03d", flights[last]->setup.from);
    }
    text += "arrivals " + runs + " " + way;
  }
  return text;
}

}  // namespace

std::string wind_text(const FlightSetup& setup) {
  if (setup.wind_speed == 0) return "calm";
  return printf_text("wind from %03d at %g", setup.wind, setup.wind_speed);
}

std::string wind_limits_text(const AirportDescription& description,
                             const std::vector<FlightResult>& results) {
  std::string text;
  // Kept as a list rather than a set so that the lines follow the order in which the runways first
  // appear in the results. A runway flown with two wind directions gets a line for each.
  std::vector<std::pair<int, int16_t>> runways;
  for (const FlightResult& r : results)
    if (std::find(runways.begin(), runways.end(), std::pair{r.setup.runway, r.setup.wind}) ==
        runways.end())
      runways.push_back({r.setup.runway, r.setup.wind});
  for (const auto& [runway, wind] : runways) {
    // The set drops repeated speeds and hands them out from the slowest up, so the first one with
    // a miss is the limit.
    std::set<double> speeds;
    for (const FlightResult& r : results)
      if (r.setup.runway == runway && r.setup.wind == wind) speeds.insert(r.setup.wind_speed);
    std::string cleared;
    std::string missed;
    for (double speed : speeds) {
      std::vector<const FlightResult*> flights;
      bool all = true;
      for (const FlightResult& r : results)
        if (r.setup.runway == runway && r.setup.wind == wind && r.setup.wind_speed == speed) {
          flights.push_back(&r);
          all = all && r.cleared;
        }
      if (!all) {
        // The search ends here and faster speeds are not looked at. With speeds 0, 15 and 25 and a
        // first miss at 25, the line reads "every flight cleared up to 15; from 25 on, " and then
        // the misses.
        missed = printf_text("from %g on, ", speed) + misses_text(flights);
        break;
      }
      // Overwritten at each speed that passes, so it ends up naming the fastest one before the
      // first miss. It stays empty if the slowest speed already has a miss.
      cleared = speed == 0 ? std::string("every flight cleared in calm")
                           : printf_text("every flight cleared up to %g", speed);
    }
    text += printf_text("runway %d: ", description.runways[static_cast<size_t>(runway)].number) +
            cleared + (!cleared.empty() && !missed.empty() ? "; " : "") + missed + "\n";
  }
  return text;
}

std::string clock_text(double seconds) {
  // Rounds to whole seconds before splitting, so 59.6 becomes 1:00 and not 0:60.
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
  // No speeds at all and the single speed 0 both mean still air. A list such as 0, 15 and 25 takes
  // the other branch, where the 0 is written as "calm".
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

std::string report_text(const std::string& adventure_name, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results) {
  std::string text = "Assumptions:\n" + assumptions_text(options);
  size_t cleared_total = 0, with_anomalies = 0;
  size_t anomalies[kFlightAnomalyKinds] = {};
  // Decided once for all the results, so in a report with wind the calm groups are labelled "calm"
  // too instead of being left bare.
  const bool windy = any_wind(results);
  for (size_t start = 0; start < results.size();) {
    size_t end = start;
    size_t cleared = 0;
    // The first comparison is of a flight with itself, so each group holds at least one flight and
    // the outer loop moves on.
    while (end < results.size() && results[end].setup.runway == results[start].setup.runway &&
           results[end].setup.wind == results[start].setup.wind &&
           results[end].setup.wind_speed == results[start].setup.wind_speed) {
      cleared += results[end].cleared ? 1 : 0;
      ++end;
    }
    std::string wind = windy ? ", " + wind_text(results[start].setup) : "";
    text += printf_text("\nRunway %s%s: %zu of %zu cleared, %zu not\n",
                        runway_title(description, results[start].setup).c_str(), wind.c_str(),
                        cleared, end - start, end - start - cleared);
    for (size_t k = start; k < end; ++k) {
      std::vector<FlightAnomaly> found = flight_anomalies(description, results[k]);
      text += flight_text(description, results[k], wind, found);
      // Counts by kind, using the enum's value as the index, so the values must run from 0 to
      // below kFlightAnomalyKinds. The count on the next line is of flights: one with two
      // anomalies adds two here but one there.
      for (FlightAnomaly a : found) ++anomalies[static_cast<int>(a)];
      with_anomalies += found.empty() ? 0 : 1;
    }
    cleared_total += cleared;
    start = end;
  }

  // Collected over all flights, so a message that many of them failed to understand is listed
  // once, in order of line number.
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

  // These belong to the adventure's text and not to a flight, so they are found once and counted
  // apart, and can open the section below even when no flight has an anomaly.
  std::vector<Diagnostic> in_text = text_anomalies(program, description);
  if (with_anomalies > 0 || !in_text.empty()) {
    text += "\nAnomalies:\n";
    for (int k = 0; k < kFlightAnomalyKinds; ++k) {
      if (anomalies[k] == 0) continue;
      FlightAnomaly a = static_cast<FlightAnomaly>(k);
      text +=
          "  " +
          anomaly_count(description, a, anomalies[k],
                        a == FlightAnomaly::kClearedBeforeFinal ? results.size() : cleared_total) +
          "\n";
    }
    for (const Diagnostic& d : in_text) text += "  " + diagnostic_text(adventure_name, d) + "\n";
  }

  // Either part can stand alone or both be joined, as in "anomalies in 2 flights and 1 line of the
  // text".
  std::string found = "no anomalies";
  if (with_anomalies > 0 || !in_text.empty()) {
    found = "anomalies in ";
    if (with_anomalies > 0) found += counted(with_anomalies, "flight", "flights");
    if (with_anomalies > 0 && !in_text.empty()) found += " and ";
    if (!in_text.empty()) found += counted(in_text.size(), "line", "lines") + " of the text";
  }
  text += printf_text(
      "\nSummary: %s, %zu cleared to land, %zu not; %s (scale %g grid units "
      "per distance unit)\n",
      counted(results.size(), "flight", "flights").c_str(), cleared_total,
      results.size() - cleared_total, found.c_str(), options.pilot.scale);
  if (windy) text += wind_limits_text(description, results);
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  // A calm flight gets no wind wording here, unlike in the report, because there are no other
  // groups to tell it from.
  std::string wind = r.setup.wind_speed != 0 ? ", " + wind_text(r.setup) : "";
  std::string text =
      printf_text("Transcript: runway %s, arriving from %d degrees%s\n",
                  runway_title(description, r.setup).c_str(), r.setup.from, wind.c_str());
  text += "    min:s  line       message or clip\n";
  for (const TranscriptLine& t : r.transcript) {
    // The note appears only when heading and course differ by more than one degree, so 90 and 91
    // add nothing while 90 and 92 do. Using turn_between and not a plain subtraction keeps 359 and
    // 1 two degrees apart.
    std::string drift = std::fabs(turn_between(t.heading, t.course)) > 1
                            ? printf_text("   (heading %d, course %d)", t.heading, t.course)
                            : "";
    // Only messages can be marked as not understood; a clip is just reported as played.
    if (t.clip)
      text += printf_text("  %7s  line %4d  plays %s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), drift.c_str());
    else
      text += printf_text("  %7s  line %4d  %s%s%s\n", clock_text(t.time).c_str(), t.line,
                          t.text.c_str(), t.understood ? "" : "   (not understood)", drift.c_str());
  }
  text += r.cleared ? printf_text("  cleared to land runway %d after %s\n", r.cleared_runway,
                                  duration_text(r.clearance_time).c_str())
                    : printf_text("  NOT cleared: %s\n", r.why.c_str());
  return text;
}
