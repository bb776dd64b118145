/*
 * Sets a parsed adventure against its airport description and its flights' results, and returns
 * what it finds as data for the caller to word or print. The text checks walk the program's
 * instructions, reading print messages as orders and comparing frequencies as whole hundredths.
 * The begin and radio sections are checked first, because the later pass over all messages skips
 * lines already reported and then sorts the whole list. The flight checks read only the results
 * and the description, while the runway practice joins both sources: the angles come from the
 * text, the clearances and joins from the flights.
 */
#include "fly/anomalies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "fly/geometry.h"
#include "fly/messages.h"
#include "generator/runway_fixes.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Matches by altitude alone, not by which assignment gave it, so when both assignments name the
// same altitude, hearing it once counts for both.
bool heard(const FlightResult& r, int32_t altitude) {
  return std::find(r.altitudes.begin(), r.altitudes.end(), altitude) != r.altitudes.end();
}

// "70", "70 and 158", "70, 158 and 246".
std::string lines_text(const std::vector<int32_t>& lines) {
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) text += k + 1 == lines.size() ? " and " : ", ";
    text += printf_text("%d", lines[k]);
  }
  return text;
}

// Every message that tells the pilot to contact a frequency the description
// gives nobody: one diagnostic for each such frequency, at its first line,
// saying whose frequency the message names where its words tell. Lines
// already in `found` are not said again.
void message_frequencies(const Program& program, const AirportDescription& d,
                         std::vector<Diagnostic>& found) {
  // Rounded, not cut off: 128.20 is held as 128.19999..., and truncating its product with 100
  // could give 12819, which would disagree with the 12820 read from a message.
  const int32_t approach = static_cast<int32_t>(std::lround(d.approach_frequency * 100));
  const int32_t tower = static_cast<int32_t>(std::lround(d.tower_frequency * 100));
  const char* tower_name = d.has_tower != 0 ? "tower" : "unicom";
  struct Named {
    std::vector<int32_t> lines;
    std::string whose;  // "tower", "unicom", "approach" or empty
  };
  // Keyed by frequency in hundredths, so every message that names the same unknown frequency adds
  // to one entry.
  std::map<int32_t, Named> named;
  // The map is sorted by frequency; this list keeps the order in which the program first names
  // them.
  std::vector<int32_t> order;
  for (const Instruction& in : program.code) {
    if (in.op != Op::kPrint) continue;
    const std::string& message = program.texts[static_cast<size_t>(in.text)];
    for (const Order& o : read_message(message)) {
      // Either known frequency passes whatever the words around it say: a message that says tower
      // but gives the approach frequency is not reported here.
      if (o.kind != Order::Kind::kTune || o.value == approach || o.value == tower) continue;
      // In this loop `found` holds only what the caller put there, since new diagnostics are added
      // in the second loop. A message with two unknown frequencies therefore gets a diagnostic for
      // each.
      if (std::any_of(found.begin(), found.end(),
                      [&](const Diagnostic& f) { return f.line == in.line; }))
        continue;
      Named& n = named[o.value];
      if (n.lines.empty()) order.push_back(o.value);
      // A message that names one frequency twice must list its line once; its orders come one
      // after the other, so comparing with the last line is enough.
      if (n.lines.empty() || n.lines.back() != in.line) n.lines.push_back(in.line);
      const std::string words = lower_case(message);
      // The first word in this list that the message holds wins, and later messages cannot change
      // it: a message with both "tower" and "approach" counts as tower's.
      for (const char* whose : {"tower", "unicom", "approach"})
        if (n.whose.empty() && words.find(whose) != std::string::npos) n.whose = whose;
    }
  }
  for (int32_t frequency : order) {
    const Named& n = named[frequency];
    const std::string where =
        n.lines.size() == 1 ? "the message" : "the messages at lines " + lines_text(n.lines);
    // A message that says "tower" at an airport without one is set against the unicom frequency,
    // since both words stand for the description's one tower_frequency.
    const std::string given =
        n.whose == "approach"
            ? "the approach frequency " + frequency_text(approach)
            : printf_text("the %s frequency %s", tower_name, frequency_text(tower).c_str());
    std::string what;
    if (n.whose.empty())
      what = printf_text(
          "%s %s the pilot to contact %s, a frequency the description does not give (approach "
          "%s, %s %s)",
          where.c_str(), n.lines.size() == 1 ? "tells" : "tell", frequency_text(frequency).c_str(),
          frequency_text(approach).c_str(), tower_name, frequency_text(tower).c_str());
    else
      what = printf_text("%s %s the pilot to contact %s on %s, but the description gives %s",
                         where.c_str(), n.lines.size() == 1 ? "tells" : "tell",
                         n.whose == "approach" ? "approach" : ("the " + n.whose).c_str(),
                         frequency_text(frequency).c_str(), given.c_str());
    found.push_back({n.lines.front(), what});
  }
  // Sorts the caller's diagnostics in with the new ones, so the list is by line whichever check
  // found each.
  sort_by_line(found);
}

}  // namespace

std::vector<Diagnostic> text_anomalies(const Program& program, const AirportDescription& d) {
  std::vector<Diagnostic> found;
  const int32_t approach = static_cast<int32_t>(std::lround(d.approach_frequency * 100));
  const std::string approach_text = frequency_text(approach);
  // Only the first cylinder test and the first message with a frequency are judged; later ones in
  // the begin section may rightly name other points or stations.
  bool point_seen = false, message_seen = false;
  for (const Instruction* in : section_code(program, kBeginLabel)) {
    if (!point_seen && in->op == Op::kIf && in->test == Test::kCylinder) {
      point_seen = true;
      // The cast keeps the low 16 bits, the same range as the description's coordinates, so the
      // comparison is made on the grid.
      const uint16_t north = static_cast<uint16_t>(in->arg[0]);
      const uint16_t east = static_cast<uint16_t>(in->arg[1]);
      if (north != d.north || east != d.east)
        found.push_back(
            {in->line,
             printf_text("the begin section waits for the aircraft near grid north "
                         "%u, east %u, but the description puts the airport at north "
                         "%u, east %u",
                         unsigned{north}, unsigned{east}, unsigned{d.north}, unsigned{d.east})});
    }
    if (!message_seen && in->op == Op::kPrint) {
      for (const Order& order : read_message(program.texts[static_cast<size_t>(in->text)])) {
        if (order.kind != Order::Kind::kTune) continue;
        // Set only at an order to tune, so messages without a frequency are passed over. The loop
        // goes on, and a second frequency in this same message is compared too.
        message_seen = true;
        if (order.value != approach)
          found.push_back(
              {in->line, printf_text("the begin section tells the pilot to contact approach "
                                     "on %s, but the description gives the approach "
                                     "frequency %s",
                                     frequency_text(order.value).c_str(), approach_text.c_str())});
      }
    }
  }
  for (const Instruction* in : section_code(program, kRadioLabel)) {
    if (in->op != Op::kIf || in->test != Test::kCom) continue;
    if (in->arg[0] != approach)
      found.push_back(
          {in->line, printf_text("the radio section waits for the radio on %s, but the "
                                 "description gives the approach frequency %s",
                                 frequency_text(in->arg[0]).c_str(), approach_text.c_str())});
    // Leaves after the first COM test, whether it agreed or not; later tests in the section are
    // not compared.
    break;
  }
  // Must come last: it relies on `found` to leave out the lines reported above.
  message_frequencies(program, d, found);
  return found;
}

std::vector<Diagnostic> grid_edge_warnings(const Program& program, uint16_t north, uint16_t east) {
  std::vector<Diagnostic> warnings;
  std::set<int32_t> warned;
  // Whether a coordinate, taken the short way from the airport's, leaves
  // the grid's 0 to 65535.
  auto across = [](uint16_t airport, int32_t coordinate) {
    // With the airport at 50, coordinate 65503 is 83 back the short way, which gives -33 and is
    // across; 120 is 70 ahead and stays at 120. The sum is kept in 32 bits because 16 would wrap
    // and hide the crossing.
    int32_t there = airport + grid_offset(coordinate, airport);
    return there < 0 || there > 65535;
  };
  for (size_t k = 0; k < program.code.size(); ++k) {
    const Instruction& in = program.code[k];
    int32_t section = program.section[k];
    // A negative section has to be passed over before it is used as an index into section_names.
    if (in.op != Op::kIf || in.test != Test::kCylinder || section < 0 || warned.count(section))
      continue;
    const std::string& label = program.section_names[static_cast<size_t>(section)];
    std::string key = lower_case(label);
    if (!key.ends_with(kFixLabelEnd)) continue;
    if (!across(north, in.arg[0]) && !across(east, in.arg[1])) continue;
    // Marked only when a warning is due, so a fix whose first test lies on the airport's side can
    // still be warned of at a later one.
    warned.insert(section);
    // Cut from the label as written, so its letter case is kept. A label that is nothing but the
    // ending leaves an empty name, and the whole label is shown instead.
    std::string name = label.substr(0, label.size() - kFixLabelEnd.size());
    warnings.push_back(
        {in.line,
         printf_text("fix %s at %u,%u lies across the grid's edge from the airport at "
                     "%u,%u; its distance is taken the short way round, over the edge",
                     name.empty() ? label.c_str() : name.c_str(), static_cast<unsigned>(in.arg[0]),
                     static_cast<unsigned>(in.arg[1]), unsigned{north}, unsigned{east})});
  }
  return warnings;
}

std::vector<std::string> description_anomalies(const AirportDescription& d) {
  std::vector<std::string> found;
  const AltitudeAssignment& first = d.altitudes[0];
  const AltitudeAssignment& second = d.altitudes[1];
  // Equal altitudes pass, as the aircraft then merely holds its height.
  if (second.altitude > first.altitude)
    found.push_back(printf_text(
        "the second altitude assignment, %d ft within %d distance units, is above the first, "
        "%d ft within %d: arrivals are told to climb on their way in; give the second a lower "
        "altitude",
        second.altitude, second.ring, first.altitude, first.ring));
  const std::pair<const char*, double> frequencies[] = {
      {"approach", d.approach_frequency},
      {d.has_tower != 0 ? "tower" : "unicom", d.tower_frequency}};
  for (const auto& [whose, frequency] : frequencies) {
    // Rounded before the comparison so that a limit held slightly below its hundredths still
    // counts as inside; both limits are allowed.
    const long hundredths = std::lround(frequency * 100);
    if (hundredths < kLowestCom || hundredths > kHighestCom)
      found.push_back(printf_text(
          "the %s frequency %.2f is outside %s to %s, the frequencies a COM radio tunes; no "
          "aircraft can be tuned to it",
          whose, frequency, frequency_text(kLowestCom).c_str(),
          frequency_text(kHighestCom).c_str()));
  }
  return found;
}

std::vector<FlightAnomaly> flight_anomalies(const AirportDescription& d, const FlightResult& r) {
  std::vector<FlightAnomaly> found;
  // A flight that was not cleared yields nothing, even if it missed both altitudes.
  if (r.cleared()) {
    if (!heard(r, d.altitudes[0].altitude)) found.push_back(FlightAnomaly::kMissedFirstAltitude);
    if (!heard(r, d.altitudes[1].altitude)) found.push_back(FlightAnomaly::kMissedSecondAltitude);
  }
  return found;
}

std::optional<int> number_disagreement(const RunwayEntry& runway) {
  return number_gap(runway.number, runway.true_heading);
}

std::vector<RunwayPractice> runway_practice(const Program& program, const AirportDescription& d,
                                            const std::vector<FlightResult>& results) {
  std::vector<RunwayPractice> found;
  // A set, so each runway is reported once and in list order, however the flights are ordered.
  std::set<int> flown;
  for (const FlightResult& r : results) flown.insert(r.setup.runway);
  for (int k : flown) {
    const RunwayEntry& runway = d.runways[static_cast<size_t>(k)];
    RunwayPractice p;
    p.runway = k;
    p.localizer = runway.type == kIls || runway.type == kLoc;
    // The turns onto the final are given at fixes 1 and 6.
    for (int m : {1, kFixCount}) {
      // Takes the first message at this fix that both turns the aircraft and joins it to the
      // final, so a runway gets at most two angles, one for each fix.
      for (const Instruction* in : section_code(program, fix_label(fix_number(k, m)))) {
        if (in->op != Op::kPrint) continue;
        const std::string& message = program.texts[static_cast<size_t>(in->text)];
        std::vector<Order> orders = read_message(message);
        auto turn = std::find_if(orders.begin(), orders.end(),
                                 [](const Order& o) { return o.kind == Order::Kind::kTurn; });
        bool joins = std::any_of(orders.begin(), orders.end(), [](const Order& o) {
          return o.kind == Order::Kind::kIntercept || o.kind == Order::Kind::kApproachClearance;
        });
        if (turn == orders.end() || !joins) continue;
        // The sign is dropped because the side does not matter: for a final of 90, turns to 60 and
        // to 120 both give 30.
        p.intercept_angles.push_back(static_cast<int>(
            std::lround(std::fabs(turn_between(runway.true_heading, turn->value)))));
        if (std::any_of(orders.begin(), orders.end(),
                        [](const Order& o) { return o.kind == Order::Kind::kApproachClearance; }))
          p.approach_clearance = true;
        break;
      }
    }
    for (const FlightResult& r : results) {
      if (r.setup.runway != k) continue;
      if (r.heard_clearance) {
        ++p.clearances;
        if (!r.on_final_at_clearance) ++p.cleared_before_final;
      }
      // A negative distance means the final was never joined; counting it would spoil both
      // extremes, which stay at -1 when no flight joined.
      if (r.joined_at < 0) continue;
      // The nearest needs the test for -1 to accept its first value; the farthest does not, as any
      // distance is above -1. Joins at 900 and 700 give 700 and 900.
      if (p.nearest_join < 0 || r.joined_at < p.nearest_join) p.nearest_join = r.joined_at;
      if (r.joined_at > p.farthest_join) p.farthest_join = r.joined_at;
    }
    found.push_back(std::move(p));
  }
  return found;
}

}  // namespace norvane
