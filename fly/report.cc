#include "fly/report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "fly/printf_text.h"

namespace {

std::string runway_title(const AirportDescription& d, const FlightSetup& s) {
  const RunwayEntry& r = d.runways[static_cast<size_t>(s.runway)];
  return printf_text("%d (true heading %d), w0dir %d (%d degrees)", r.number, r.heading,
                direction_units(s.wind), s.wind);
}

std::string altitudes_text(const FlightResult& r) {
  if (r.altitudes.empty()) return "no altitude assignment heard";
  std::string text = "altitudes";
  for (size_t k = 0; k < r.altitudes.size(); ++k)
    text += printf_text("%s %d", k == 0 ? "" : ",", r.altitudes[k]);
  return text;
}

// `wind`: the flight's wind figure, or empty where every flight was calm.
std::string flight_line(const FlightResult& r, const std::string& wind) {
  if (r.cleared)
    return printf_text("  from %3d%s: cleared at %s, %.1f from the airport, %.1f off the "
                  "centreline; %s\n",
                  r.setup.from, wind.c_str(), clock_text(r.clearance_time).c_str(),
                  r.clearance_distance, r.clearance_offset, altitudes_text(r).c_str());
  std::string at = r.went_round_at.empty() ? "" : printf_text("at %s: ", r.went_round_at.c_str());
  return printf_text("  from %3d%s: NOT cleared, went round %s%s; %s\n", r.setup.from,
                wind.c_str(), at.c_str(), r.why.c_str(), altitudes_text(r).c_str());
}

bool any_wind(const std::vector<FlightResult>& results) {
  return std::any_of(results.begin(), results.end(),
                     [](const FlightResult& r) { return r.setup.wind_speed != 0; });
}

// The wind speeds of a check: "calm, 15 and 25".
std::string speeds_text(const std::vector<double>& speeds) {
  std::string text;
  for (size_t k = 0; k < speeds.size(); ++k) {
    if (k > 0) text += k + 1 == speeds.size() ? " and " : ", ";
    text += speeds[k] == 0 ? std::string("calm") : printf_text("%g", speeds[k]);
  }
  return text;
}

// What became of a flight that was not cleared, as the wind limit says it.
std::string miss_text(const FlightResult& r) {
  const std::string& at = r.went_round_at;
  std::string word = at.size() > 3 ? at.substr(at.size() - 3) : "";
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A fix section is left only through its fix's circle.
  if (word == "fix" && std::isdigit(static_cast<unsigned char>(at[0])))
    return "miss fix " + at.substr(0, at.size() - 3);
  if (!at.empty()) return "go round at " + at;
  return "are not cleared";
}

// The arrivals of one runway at one wind speed that were not cleared, in
// runs of neighbouring directions, one clause for each way they failed:
// "arrivals from 050 to 130 miss fix 12".
std::string misses_text(std::vector<const FlightResult*> flights) {
  std::sort(flights.begin(), flights.end(), [](const FlightResult* a, const FlightResult* b) {
    return a->setup.from < b->setup.from;
  });
  const size_t n = flights.size();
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
    if (std::all_of(what.begin(), what.end(), [&](const std::string& w) { return w == way; })) {
      text += n > 1 ? "arrivals from every direction " + way
                    : printf_text("arrivals from %03d ", flights[0]->setup.from) + way;
      continue;
    }
    // The directions lie round a circle: a run can pass through north.
    std::string runs;
    for (size_t k = 0; k < n; ++k) {
      if (what[k] != way || what[(k + n - 1) % n] == way) continue;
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
  std::vector<std::pair<int, int16_t>> runways;
  for (const FlightResult& r : results)
    if (std::find(runways.begin(), runways.end(), std::pair{r.setup.runway, r.setup.wind}) ==
        runways.end())
      runways.push_back({r.setup.runway, r.setup.wind});
  for (const auto& [runway, wind] : runways) {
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
        missed = printf_text("from %g on, ", speed) + misses_text(flights);
        break;
      }
      cleared = speed == 0 ? std::string("every flight cleared in calm")
                           : printf_text("every flight cleared up to %g", speed);
    }
    text += printf_text("runway %d: ", description.runways[static_cast<size_t>(runway)].number) +
            cleared + (!cleared.empty() && !missed.empty() ? "; " : "") + missed + "\n";
  }
  return text;
}

std::string clock_text(double seconds) {
  long whole = std::lround(seconds);
  return printf_text("%ld:%02ld", whole / 60, whole % 60);
}

std::string assumptions_text(const FlightOptions& o) {
  std::string text;
  text += printf_text("  scale: %g grid units per distance unit\n", o.pilot.scale);
  text += printf_text("  arrivals: %g distance units out at %g feet, heading for the airport, "
                 "radio tuned to nothing\n",
                 o.start_distance, o.start_altitude);
  if (o.wind_speeds.empty() || o.wind_speeds == std::vector<double>{0}) {
    text += printf_text("  speed: %g distance units an hour; no wind, the course is the heading\n",
                   o.pilot.speed);
  } else {
    text += printf_text("  speed: %g distance units an hour\n", o.pilot.speed);
    text += "  wind: " + speeds_text(o.wind_speeds) +
            " distance units an hour, every flight flown in each, blowing from the direction "
            "w0dir holds; the course over the ground is the heading and speed added to the "
            "wind; arrivals set out on the heading that makes good their course to the "
            "airport, headings given are flown as they are, drifting, and a final is tracked "
            "heading into the wind\n";
  }
  text += printf_text("  turns: %g degrees a second; descent: %g feet a minute\n", o.pilot.turn_rate,
                 o.pilot.descent_rate);
  text += printf_text("  reaction delay: %g s before every order is acted on\n", o.pilot.reaction);
  text += printf_text("  time: wait(n) takes n s, a goto %g s; time limit %s\n", o.frame,
                 clock_text(o.time_limit).c_str());
  text += "  directions as whole degrees, rounded; radio frequencies to the hundredth\n";
  text += "  a turn to the heading the indicator already shows (in whole degrees) is held, "
          "whichever way it was to go\n";
  text += "  the pilot joins a final once cleared for the approach and settled on the "
          "heading given, where it crosses the extended centreline in front of the airport, "
          "then follows it, aiming one distance unit ahead\n";
  text += "  cleared: the landing clearance names the runway the pilot was told to expect, "
          "and the aircraft joins that runway's final before it reaches the airport\n";
  return text;
}

std::string report_text(const std::string& adventure_name, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results) {
  std::string text = "Assumptions:\n" + assumptions_text(options);
  size_t cleared_total = 0;
  const bool windy = any_wind(results);
  for (size_t start = 0; start < results.size();) {
    size_t end = start;
    size_t cleared = 0;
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
    for (size_t k = start; k < end; ++k)
      text += flight_line(results[k], windy ? ", " + wind_text(results[k].setup) : "");
    cleared_total += cleared;
    start = end;
  }

  std::set<int32_t> lines;
  for (const FlightResult& r : results)
    lines.insert(r.not_understood.begin(), r.not_understood.end());
  if (!lines.empty()) {
    text += "\nMessages the pilot could not understand:\n";
    for (int32_t line : lines) {
      std::string message;
      for (const Instruction& in : program.code)
        if (in.line == line && in.text >= 0) message = program.texts[static_cast<size_t>(in.text)];
      text += printf_text("  %s:%d: \"%s\"\n", adventure_name.c_str(), line, message.c_str());
    }
  }
  text += printf_text("\nSummary: %zu flights, %zu cleared to land, %zu not (scale %g grid units "
                 "per distance unit)\n",
                 results.size(), cleared_total, results.size() - cleared_total,
                 options.pilot.scale);
  if (windy) text += wind_limits_text(description, results);
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  std::string wind = r.setup.wind_speed != 0 ? ", " + wind_text(r.setup) : "";
  std::string text = printf_text("Transcript: runway %s, arriving from %d degrees%s\n",
                            runway_title(description, r.setup).c_str(), r.setup.from,
                            wind.c_str());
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
  text += r.cleared ? printf_text("  cleared to land runway %d\n", r.cleared_runway)
                    : printf_text("  NOT cleared: %s%s%s\n", r.went_round_at.c_str(),
                             r.went_round_at.empty() ? "" : ": ", r.why.c_str());
  return text;
}
