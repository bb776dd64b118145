#include "fly/report.h"

#include <cmath>
#include <map>
#include <set>

#include "fly/anomalies.h"
#include "fly/printf_text.h"

namespace {

// "1 flight", "2 flights".
std::string counted(size_t n, const char* one, const char* many) {
  return printf_text("%zu %s", n, n == 1 ? one : many);
}

std::string runway_title(const AirportDescription& d, const FlightSetup& s) {
  const RunwayEntry& r = d.runways[static_cast<size_t>(s.runway)];
  return printf_text("%d (true heading %d), wind direction %d degrees (w0dir %d)", r.number,
                     r.heading, s.wind, direction_units(s.wind));
}

std::string altitudes_text(const FlightResult& r) {
  if (r.altitudes.empty()) return "heard no altitude assignment";
  std::string text = "heard descend to";
  for (size_t k = 0; k < r.altitudes.size(); ++k)
    text += printf_text("%s %d ft", k == 0 ? "" : ", then", r.altitudes[k]);
  if (r.more_altitudes) text += ", then more";
  return text;
}

// One flight: its line, then a note for each of its anomalies.
std::string flight_text(const AirportDescription& d, const FlightResult& r,
                        const std::vector<FlightAnomaly>& anomalies) {
  std::string text = printf_text("  from %3d degrees: ", r.setup.from);
  if (r.cleared)
    text += printf_text("cleared to land runway %d after %s, %.1f distance units from the "
                        "airport and %.1f off the centreline; %s\n",
                        r.cleared_runway, duration_text(r.clearance_time).c_str(),
                        r.clearance_distance, r.clearance_offset, altitudes_text(r).c_str());
  else
    text += printf_text("NOT cleared: %s; %s\n", r.why.c_str(), altitudes_text(r).c_str());
  for (FlightAnomaly anomaly : anomalies) text += "      note: " + anomaly_note(d, anomaly) + "\n";
  return text;
}

}  // namespace

std::string clock_text(double seconds) {
  long whole = std::lround(seconds);
  return printf_text("%ld:%02ld", whole / 60, whole % 60);
}

std::string assumptions_text(const FlightOptions& o) {
  std::string text;
  text += printf_text("  scale: %g grid units per distance unit\n", o.pilot.scale);
  text += "  wind direction: the simulator's variable w0dir, which picks the runway: each "
          "runway owns a sector of wind directions around its true heading, and the "
          "adventure's approach section sends the aircraft to the first runway whose sector "
          "holds w0dir\n";
  text += printf_text("  arrivals: %g distance units out at %g feet, heading for the airport, "
                      "radio tuned to nothing\n",
                      o.start_distance, o.start_altitude);
  text += printf_text("  speed: %g distance units an hour; no wind, the course is the heading\n",
                      o.pilot.speed);
  text += printf_text("  turns: %g degrees a second, the shorter way unless told right or left, "
                      "and right to the exact reciprocal; descent: %g feet a minute\n",
                      o.pilot.turn_rate, o.pilot.descent_rate);
  text += printf_text("  reaction delay: %g s before every order is acted on\n", o.pilot.reaction);
  text += printf_text("  time: wait(n) takes n s, a goto %g s; time limit %s\n", o.frame,
                      duration_text(o.time_limit).c_str());
  text += "  directions as whole degrees, rounded; radio frequencies to the hundredth\n";
  text += "  a turn to the heading the indicator already shows (in whole degrees) is held, "
          "whichever way it was to go\n";
  text += "  the pilot joins a final once cleared for the approach and settled on the "
          "heading given, where it crosses the extended centreline in front of the airport, "
          "then follows it, aiming one distance unit ahead\n";
  text += "  cleared: the first landing clearance names the runway the pilot was told to "
          "expect, and the aircraft joins that runway's final before it reaches the airport\n";
  return text;
}

std::string report_text(const std::string& adventure_name, const Program& program,
                        const AirportDescription& description, const FlightOptions& options,
                        const std::vector<FlightResult>& results) {
  std::string text = "Assumptions:\n" + assumptions_text(options);
  size_t cleared_total = 0, with_anomalies = 0;
  size_t anomalies[kFlightAnomalyKinds] = {};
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
    for (size_t k = start; k < end; ++k) {
      std::vector<FlightAnomaly> found = flight_anomalies(description, results[k]);
      text += flight_text(description, results[k], found);
      for (FlightAnomaly a : found) ++anomalies[static_cast<int>(a)];
      with_anomalies += found.empty() ? 0 : 1;
    }
    cleared_total += cleared;
    start = end;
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
      text += printf_text("  %s:%d: \"%s\"\n", adventure_name.c_str(), line,
                          messages[line].c_str());
  }

  std::vector<Diagnostic> in_text = text_anomalies(program, description);
  if (with_anomalies > 0 || !in_text.empty()) {
    text += "\nAnomalies:\n";
    for (int k = 0; k < kFlightAnomalyKinds; ++k) {
      if (anomalies[k] == 0) continue;
      FlightAnomaly a = static_cast<FlightAnomaly>(k);
      text += "  " + anomaly_count(description, a, anomalies[k],
                                   a == FlightAnomaly::kClearedBeforeFinal ? results.size()
                                                                           : cleared_total) +
              "\n";
    }
    for (const Diagnostic& d : in_text) text += "  " + diagnostic_text(adventure_name, d) + "\n";
  }

  std::string found = "no anomalies";
  if (with_anomalies > 0 || !in_text.empty()) {
    found = "anomalies in ";
    if (with_anomalies > 0) found += counted(with_anomalies, "flight", "flights");
    if (with_anomalies > 0 && !in_text.empty()) found += " and ";
    if (!in_text.empty()) found += printf_text("%zu %s of the text", in_text.size(),
                                               in_text.size() == 1 ? "line" : "lines");
  }
  text += printf_text("\nSummary: %s, %zu cleared to land, %zu not; %s (scale %g grid units "
                      "per distance unit)\n",
                      counted(results.size(), "flight", "flights").c_str(), cleared_total,
                      results.size() - cleared_total, found.c_str(), options.pilot.scale);
  return text;
}

std::string transcript_text(const AirportDescription& description, const FlightResult& r) {
  std::string text = printf_text("Transcript: runway %s, arriving from %d degrees\n",
                                 runway_title(description, r.setup).c_str(), r.setup.from);
  text += "    min:s  line       message or clip\n";
  for (const TranscriptLine& t : r.transcript) {
    if (t.clip)
      text += printf_text("  %7s  line %4d  plays %s\n", clock_text(t.time).c_str(), t.line,
                     t.text.c_str());
    else
      text += printf_text("  %7s  line %4d  %s%s\n", clock_text(t.time).c_str(), t.line,
                     t.text.c_str(), t.understood ? "" : "   (not understood)");
  }
  text += r.cleared ? printf_text("  cleared to land runway %d after %s\n", r.cleared_runway,
                                  duration_text(r.clearance_time).c_str())
                    : printf_text("  NOT cleared: %s\n", r.why.c_str());
  return text;
}
