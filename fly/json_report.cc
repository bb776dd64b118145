/*
 * Renders the flights and judgement of one run as a JSON document, and recognises such a document
 * when it is read back. json_report starts from the version, the names and a verdict for unusable
 * text, and replaces or fills in the rest once description, results and judgement are all present.
 * The helpers look up a flight's pass and cause in the judgement by its position in the results,
 * so both must come from the same run. A flight's missing values are written as null, while
 * details of an outcome that do not apply are left out.
 */
#include "fly/json_report.h"

#include <nlohmann/json.hpp>

#include "fly/judgement.h"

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

// Null for kNone, so that the caller can test the pointer and leave the owner out instead of
// writing an empty name.
const char* owner_name(FrequencyOwner o) {
  switch (o) {
    case FrequencyOwner::kTower: return "tower";
    case FrequencyOwner::kUnicom: return "unicom";
    case FrequencyOwner::kApproach: return "approach";
    case FrequencyOwner::kNone: break;
  }
  return nullptr;
}

// Takes the whole result rather than its outcome because outcome_text needs it. A reader has to
// look at "ending", and at "hold" for a held flight, before expecting the keys that depend on
// them.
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

json flight_json(const AirportDescription& d, const FlightResult& r, const Judgement& judgement,
                 size_t k) {
  // setup.runway is a position in d.runways, not the number painted on the runway: position 0 may
  // well be runway 9, and 9 is what goes out here.
  json j = {{"runway", d.runways[static_cast<size_t>(r.setup.runway)].number},
            {"wind_direction", r.setup.wind},
            {"wind_speed", r.setup.wind_speed},
            {"from", r.setup.from},
            {"cleared", judgement.passed[k]},
            {"cause", nullptr},
            {"outcome", outcome_json(r)},
            {"altitudes", r.altitudes.list()},
            {"more_altitudes", r.more_altitudes},
            {"not_understood", r.not_understood.list()}};
  // Set to null first so that the key is present even when no clearance was heard; the same
  // pattern serves the optional fields below.
  j["clearance"] = nullptr;
  if (r.heard_clearance)
    j["clearance"] = {{"runway", r.cleared_runway},
                      {"seconds", r.clearance_time},
                      {"distance", r.clearance_distance},
                      {"offset", r.clearance_offset},
                      {"on_final", r.on_final_at_clearance}};
  // The cause is a position in the document's "causes" array. A passed flight has -1 in cause_of
  // and keeps the null from above.
  if (judgement.cause_of[k] >= 0) j["cause"] = judgement.cause_of[k];
  j["joined_at"] = nullptr;
  if (r.joined_at >= 0) j["joined_at"] = r.joined_at;
  j["intercept_heading"] = nullptr;
  if (r.intercept_heading >= 0) j["intercept_heading"] = r.intercept_heading;
  j["approach_clearance"] = r.heard_approach_clearance;
  return j;
}

json group_json(const AirportDescription& d, const std::vector<FlightResult>& results,
                const Judgement& judgement, size_t k) {
  const FlightGroup& g = judgement.groups[k];
  json speeds = json::array();
  for (const SpeedGroup& s : g.speeds)
    speeds.push_back(
        {{"wind_speed", s.wind_speed}, {"flights", s.flights.size()}, {"cleared", s.cleared}});
  const WindLimit& limit = judgement.limits[k];
  json wind_limit = {{"holds", nullptr},
                     {"first_failed", nullptr},
                     {"text", wind_limit_text(judgement, results, k)}};
  // Null and a written value differ for a script: null says that the limit has no such speed to
  // give.
  if (limit.holds) wind_limit["holds"] = *limit.holds;
  if (limit.first_failed) wind_limit["first_failed"] = *limit.first_failed;
  return {{"runway", d.runways[static_cast<size_t>(g.runway)].number},
          {"wind_direction", g.wind},
          {"flights", g.flights.size()},
          {"cleared", g.cleared},
          {"speeds", speeds},
          {"wind_limit", wind_limit}};
}

json diagnostics_json(const std::vector<Diagnostic>& list) {
  // Begins as an explicit array, since a default json value is null and an empty list would then
  // print as null instead of [].
  json j = json::array();
  for (const Diagnostic& d : list) j.push_back({{"line", d.line}, {"text", d.what}});
  return j;
}

}  // namespace

bool is_results_json(const std::string& text) {
  // With exceptions turned off, text that does not parse yields a discarded value. That is not an
  // object, so the test below answers false for it.
  const json j = json::parse(text, nullptr, false);
  return j.is_object() && j.contains("version") && j.contains("flights");
}

std::string json_report(const JsonInput& in) {
  json j = {{"version", kJsonVersion},
            {"adventure", in.adventure_name},
            {"description", in.description_name}};
  json flights = json::array(), groups = json::array(), causes = json::array(),
       anomalies = json::array(), observed = json::array(), design = json::array();
  // Stands unless a judgement replaces it below, so a run that could not be judged still carries
  // an exit status and a text.
  json verdict = {{"exit_status", kUnusableText}, {"text", "Verdict: the text does not parse"}};
  if (in.description != nullptr && in.judgement != nullptr && in.results != nullptr) {
    const AirportDescription& d = *in.description;
    const Judgement& judged = *in.judgement;
    const std::vector<FlightResult>& results = *in.results;
    j["airport"] = d.airport_name;
    j["practice"] = practice_name(judged.practice);
    // Flights, groups and causes are pushed in the judgement's own order, without skipping any.
    // Reordering or filtering the causes here would make the "cause" numbers in the flights point
    // at the wrong entries.
    for (size_t k = 0; k < results.size(); ++k)
      flights.push_back(flight_json(d, results[k], judged, k));
    for (size_t k = 0; k < judged.groups.size(); ++k)
      groups.push_back(group_json(d, results, judged, k));
    for (const FailureCause& c : judged.causes)
      causes.push_back(
          {{"text", cause_text(d, judged, results, c)}, {"flights", c.flights.size()}});
    anomalies = anomalies_text(in.adventure_name, in.description_name, d, results, judged);
    observed = observations(d, judged);
    design = design_observations(d, judged);
    verdict = {{"exit_status", judged.verdict.exit_status}, {"text", verdict_text(judged.verdict)}};
  } else if (in.description != nullptr) {
    j["airport"] = in.description->airport_name;
  }
  // These arrays are written even when empty, so a script can loop over them without first
  // checking that they exist; is_results_json also relies on "flights" being there.
  j["flights"] = flights;
  j["groups"] = groups;
  j["causes"] = causes;
  j["anomalies"] = anomalies;
  j["design"] = design;
  j["observations"] = observed;
  j["warnings"] = diagnostics_json(in.warnings);
  j["errors"] = diagnostics_json(in.errors);
  j["verdict"] = verdict;
  // Text from the adventure that is not UTF-8 is written as it can be.
  return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace norvane
