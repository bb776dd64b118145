#include "fly/json_report.h"

#include <nlohmann/json.hpp>

#include "fly/groups.h"

namespace norvane {

namespace {

using nlohmann::json;

const char* ending_name(Ending e) {
  switch (e) {
    case Ending::kCleared: return "cleared";
    case Ending::kHeld: return "held";
    case Ending::kNeverJoined: return "never_joined";
    case Ending::kPassedAirport: return "passed_airport";
    case Ending::kWrongRunway: return "wrong_runway";
    case Ending::kNoRunway: return "no_runway";
    case Ending::kStopped: return "stopped";
    case Ending::kReachedEnd: return "reached_end";
  }
  return "";
}

const char* hold_name(Hold h) {
  switch (h) {
    case Hold::kCircle: return "circle";
    case Hold::kFrequency: return "frequency";
    case Hold::kTimeOut: return "time_out";
  }
  return "";
}

const char* owner_name(FrequencyOwner o) {
  switch (o) {
    case FrequencyOwner::kTower: return "tower";
    case FrequencyOwner::kUnicom: return "unicom";
    case FrequencyOwner::kApproach: return "approach";
    case FrequencyOwner::kNone: break;
  }
  return nullptr;
}

json outcome_json(const FlightResult& r) {
  const Outcome& o = r.outcome;
  json j = {{"ending", ending_name(o.ending)}};
  if (!o.label.empty()) j["label"] = o.label;
  if (o.fix >= 0) j["fix"] = o.fix;
  if (o.ending == Ending::kHeld) {
    j["hold"] = hold_name(o.hold);
    if (o.line > 0) j["line"] = o.line;
    if (o.hold == Hold::kCircle)
      j["circle"] = {{"north", o.north}, {"east", o.east}, {"radius", o.radius}};
    if (o.hold == Hold::kFrequency) {
      j["frequency"] = frequency_text(o.frequency);
      if (const char* owner = owner_name(o.owner)) j["owner"] = owner;
    }
  }
  if (o.ending == Ending::kWrongRunway) j["expected_runway"] = o.expected_runway;
  if (o.ending == Ending::kStopped) {
    j["line"] = o.line;
    j["error"] = o.error;
  }
  if (o.ending != Ending::kCleared) j["text"] = outcome_text(r);
  return j;
}

json flight_json(const AirportDescription& d, const FlightResult& r) {
  json j = {{"runway", d.runways[static_cast<size_t>(r.setup.runway)].number},
            {"wind_direction", r.setup.wind},
            {"wind_speed", r.setup.wind_speed},
            {"from", r.setup.from},
            {"cleared", r.cleared},
            {"outcome", outcome_json(r)},
            {"altitudes", r.altitudes},
            {"more_altitudes", r.more_altitudes},
            {"not_understood", r.not_understood}};
  j["clearance"] = nullptr;
  if (r.heard_clearance)
    j["clearance"] = {{"runway", r.cleared_runway},
                      {"seconds", r.clearance_time},
                      {"distance", r.clearance_distance},
                      {"offset", r.clearance_offset},
                      {"on_final", r.on_final_at_clearance}};
  j["joined_at"] = nullptr;
  if (r.joined_at >= 0) j["joined_at"] = r.joined_at;
  return j;
}

json group_json(const AirportDescription& d, const std::vector<FlightResult>& results,
                const FlightGroup& g) {
  json speeds = json::array();
  for (const SpeedGroup& s : g.speeds)
    speeds.push_back(
        {{"wind_speed", s.wind_speed}, {"flights", s.flights.size()}, {"cleared", s.cleared}});
  const WindLimit limit = wind_limit(g);
  json wind_limit = {
      {"holds", nullptr}, {"first_failed", nullptr}, {"text", wind_limit_text(results, g)}};
  if (limit.holds) wind_limit["holds"] = *limit.holds;
  if (limit.first_failed) wind_limit["first_failed"] = g.speeds[*limit.first_failed].wind_speed;
  return {{"runway", d.runways[static_cast<size_t>(g.runway)].number},
          {"wind_direction", g.wind},
          {"flights", g.flights.size()},
          {"cleared", g.cleared},
          {"speeds", speeds},
          {"wind_limit", wind_limit}};
}

json diagnostics_json(const std::vector<Diagnostic>& list) {
  json j = json::array();
  for (const Diagnostic& d : list) j.push_back({{"line", d.line}, {"text", d.what}});
  return j;
}

}  // namespace

bool is_results_json(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  return j.is_object() && j.contains("version") && j.contains("flights");
}

std::string json_report(const JsonInput& in) {
  static const std::vector<FlightResult> kNone;
  const std::vector<FlightResult>& results = in.results != nullptr ? *in.results : kNone;
  json j = {{"version", kJsonVersion},
            {"adventure", in.adventure_name},
            {"description", in.description_name}};
  json flights = json::array(), groups = json::array(), causes = json::array(),
       anomalies = json::array(), observed = json::array();
  size_t anomaly_count = 0;
  if (in.description != nullptr && in.program != nullptr) {
    const AirportDescription& d = *in.description;
    j["airport"] = d.airport_name;
    for (const FlightResult& r : results) flights.push_back(flight_json(d, r));
    const std::vector<FlightGroup> grouped = group_flights(results);
    for (const FlightGroup& g : grouped) groups.push_back(group_json(d, results, g));
    for (const Cause& c : failure_causes(d, results, grouped))
      causes.push_back({{"text", c.text}, {"flights", c.flights}});
    const std::vector<std::string> found =
        anomalies_text(in.adventure_name, in.description_name, *in.program, d, results);
    anomaly_count = found.size();
    anomalies = found;
    observed = observations(*in.program, d, results);
  }
  j["flights"] = flights;
  j["groups"] = groups;
  j["causes"] = causes;
  j["anomalies"] = anomalies;
  j["observations"] = observed;
  j["warnings"] = diagnostics_json(in.warnings);
  j["errors"] = diagnostics_json(in.errors);
  j["verdict"] = {{"exit_status", in.exit_status},
                  {"text", in.errors.empty() ? verdict_text(results, in.settings, anomaly_count)
                                             : "Verdict: the text does not parse"}};
  // Text from the adventure that is not UTF-8 is written as it can be.
  return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace norvane
