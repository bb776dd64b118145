#include "fly/report.h"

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

std::string flight_line(const FlightResult& r) {
  if (r.cleared)
    return printf_text("  from %3d: cleared at %s, %.1f from the airport, %.1f off the "
                  "centreline; %s\n",
                  r.setup.from, clock_text(r.clearance_time).c_str(), r.clearance_distance,
                  r.clearance_offset, altitudes_text(r).c_str());
  std::string at = r.went_round_at.empty() ? "" : printf_text("at %s: ", r.went_round_at.c_str());
  return printf_text("  from %3d: NOT cleared, went round %s%s; %s\n", r.setup.from, at.c_str(),
                r.why.c_str(), altitudes_text(r).c_str());
}

}  // namespace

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
  text += printf_text("  speed: %g distance units an hour; no wind, the course is the heading\n",
                 o.pilot.speed);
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
  for (size_t start = 0; start < results.size();) {
    size_t end = start;
    size_t cleared = 0;
    while (end < results.size() && results[end].setup.runway == results[start].setup.runway &&
           results[end].setup.wind == results[start].setup.wind) {
      cleared += results[end].cleared ? 1 : 0;
      ++end;
    }
    text += printf_text("\nRunway %s: %zu of %zu cleared, %zu not\n",
                   runway_title(description, results[start].setup).c_str(), cleared,
                   end - start, end - start - cleared);
    for (size_t k = start; k < end; ++k) text += flight_line(results[k]);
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
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  std::string text = printf_text("Transcript: runway %s, arriving from %d degrees\n",
                            runway_title(description, r.setup).c_str(), r.setup.from);
  for (const TranscriptLine& t : r.transcript) {
    if (t.clip)
      text += printf_text("  %7s  line %4d  plays %s\n", clock_text(t.time).c_str(), t.line,
                     t.text.c_str());
    else
      text += printf_text("  %7s  line %4d  %s%s\n", clock_text(t.time).c_str(), t.line,
                     t.text.c_str(), t.understood ? "" : "   (not understood)");
  }
  text += r.cleared ? printf_text("  cleared to land runway %d\n", r.cleared_runway)
                    : printf_text("  NOT cleared: %s%s%s\n", r.went_round_at.c_str(),
                             r.went_round_at.empty() ? "" : ": ", r.why.c_str());
  return text;
}
