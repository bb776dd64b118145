/*
 * Compares an adventure with its airport description in two ways. Before any flight, the parsed
 * program's begin and radio sections are searched for the airport position and approach frequency
 * they use, and differences become diagnostics at the instruction's line. After a flight, its
 * recorded result is turned into a list of anomaly kinds, which the last two functions word for a
 * single flight or for a count over many. Frequencies are compared as whole hundredths, so no
 * floating-point equality is involved.
 */
#include "fly/anomalies.h"

#include <algorithm>
#include <cmath>

#include "fly/messages.h"
#include "generator/section_labels.h"
#include "text/text_format.h"

namespace {

// Matches by altitude alone: if both assignments have the same altitude, hearing it once counts
// for both.
bool heard(const FlightResult& r, int32_t altitude) {
  return std::find(r.altitudes.begin(), r.altitudes.end(), altitude) != r.altitudes.end();
}

const char* const kOrdinal[] = {"first", "second"};

}  // namespace

std::vector<Diagnostic> text_anomalies(const Program& program, const AirportDescription& d) {
  std::vector<Diagnostic> found;
  // Rounding matters because a decimal such as 124.35 has no exact binary form: a product just
  // below 12435 would be cut to 12434 by a plain conversion and reported as a difference.
  const int32_t approach = static_cast<int32_t>(std::lround(d.approach_frequency * 100));
  const std::string approach_text = frequency_text(approach);
  // Only the first cylinder test and the first message with a tuning order are judged; later ones
  // may rightly name other places or frequencies. A message without such an order leaves the
  // search open.
  bool point_seen = false, message_seen = false;
  for (const Instruction* in : section_code(program, kBeginLabel)) {
    if (!point_seen && in->op == Op::kIf && in->test == Test::kCylinder) {
      point_seen = true;
      // Coordinates count modulo 65536, so a script that writes east as -25536 agrees with a
      // description that has 40000.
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
    // Only the section's first radio test is compared.
    break;
  }
  return found;
}

// The kinds are added in enum order, each at most once, and one flight can have all three.
// Altitudes are judged only for a cleared flight.
std::vector<FlightAnomaly> flight_anomalies(const AirportDescription& d, const FlightResult& r) {
  std::vector<FlightAnomaly> found;
  if (r.heard_clearance && !r.on_final_at_clearance)
    found.push_back(FlightAnomaly::kClearedBeforeFinal);
  if (r.cleared) {
    if (!heard(r, d.altitudes[0].altitude)) found.push_back(FlightAnomaly::kMissedFirstAltitude);
    if (!heard(r, d.altitudes[1].altitude)) found.push_back(FlightAnomaly::kMissedSecondAltitude);
  }
  return found;
}

namespace {

// j is 0 or 1 and indexes both the assignments and the ordinal words.
std::string missed_altitude(const AirportDescription& d, int j) {
  const AltitudeAssignment& a = d.altitudes[static_cast<size_t>(j)];
  return printf_text("never heard the %s altitude assignment, %d ft within %d distance units",
                     kOrdinal[j], a.altitude, a.ring);
}

}  // namespace

std::string anomaly_note(const AirportDescription& d, FlightAnomaly anomaly) {
  switch (anomaly) {
    case FlightAnomaly::kClearedBeforeFinal:
      return "cleared to land before it had joined the final";
    case FlightAnomaly::kMissedFirstAltitude: return missed_altitude(d, 0);
    case FlightAnomaly::kMissedSecondAltitude: return missed_altitude(d, 1);
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// Singular or plural follows the total, not the count: 1 of 1 gives "flight was", 1 of 72 gives
// "flights were". Any kind that is neither the clearance nor the first altitude is worded as the
// second altitude, so a new kind needs its own branch here.
std::string anomaly_count(const AirportDescription& d, FlightAnomaly anomaly, size_t count,
                          size_t of) {
  if (anomaly == FlightAnomaly::kClearedBeforeFinal)
    return printf_text("%zu of %zu %s cleared to land before %s had joined the final", count, of,
                       of == 1 ? "flight was" : "flights were", of == 1 ? "it" : "they");
  return printf_text(
      "%zu of %zu cleared %s %s", count, of, of == 1 ? "flight" : "flights",
      missed_altitude(d, anomaly == FlightAnomaly::kMissedFirstAltitude ? 0 : 1).c_str());
}
