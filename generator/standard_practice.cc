#include "generator/standard_practice.h"

#include <cmath>
#include <string>
#include <vector>

#include "generator/run_constants.h"
#include "generator/section_labels.h"
#include "generator/turnvoc_call.h"

namespace norvane {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

// A direction brought into 0 to 359.
int32_t normal_degrees(int32_t degrees) { return ((degrees % 360) + 360) % 360; }

// How many degrees either side of the final's course, seen from the
// airport, the aircraft counts as on it.
constexpr int kOnCourseDegrees = 3;

// A range of directions from `from` clockwise to `to`, as the language's
// `radial` and `heading` tests take it: one range, or, where it passes
// through north, two split there, as the historic sectors are.
struct DirectionRange {
  int32_t from;
  int32_t to;
};
std::vector<DirectionRange> ranges_through_north(int32_t from, int32_t to) {
  if (from < to) return {{from, to}};
  return {{from, 360}, {0, to}};
}

std::string blanks(int indent) { return std::string(static_cast<size_t>(indent), ' '); }

// The clearance's words after the altitude, and the phrase code and clip
// that speak them around the runway number.
struct Clearance {
  const char* until;  // "until established on the localizer"
  const char* kind;   // "ILS"
  int phrase;         // turnvoc code of "cleared KIND runway"
  const char* clip;   // played before the phrase: the "until" words
};

Clearance clearance_of(ApproachType type) {
  switch (type) {
    case kIls: return {"the localizer", "ILS", kClearedIlsPhrase, "estloc"};
    case kLoc: return {"the localizer", "localizer", kClearedLocalizerPhrase, "estloc"};
    case kVor: return {"the final approach course", "VOR", kClearedVorPhrase, "estfac"};
    default: return {"the final approach course", "NDB", kClearedNdbPhrase, "estfac"};
  }
}

// The turn to the intercept heading, already in a, and the approach
// clearance, for a turn the way `right` says.
void write_cleared_turn(DosText& out, const AirportDescription& d, const RunwayEntry& runway,
                        int16_t heading, bool right, bool speech_on) {
  const Clearance c = clearance_of(runway.type);
  out.print(
      "    if vartest(s,%d,%d)\n"
      "      print \"Flight Simulator turn %s heading %d, maintain %d until established on %s, "
      "cleared %s runway %d approach\"\n",
      right ? 0 : 181, right ? 180 : 360, right ? "right" : "left", heading,
      d.altitudes[1].altitude, c.until, c.kind, runway.number);
  if (speech_on) {
    write_turnvoc_phrase(out, right ? kTurnRightPhrase : kTurnLeftPhrase, 6);
    out.print("      play \"appvoc\\%s.voc\"\n", c.clip);
    write_turnvoc_call(out, runway.number, c.phrase, 6);
    out.append("      play \"appvoc\\approach.voc\"\n");
  }
  out.append("    endif\n");
}

}  // namespace

int intercept_angle(double join_miles) { return join_miles - kStandardGateMiles < 2 ? 20 : 30; }

FixTable standard_fix_table(const FixTable& table) {
  const double offset = kInterceptFixOffsetMiles * kGridUnitsPerMile;
  const double along =
      kJoinMiles * kGridUnitsPerMile + offset / std::tan(intercept_angle(kJoinMiles) * kDegrees);
  FixTable standard = table;
  // Single precision, as the table holds its fixes.
  const float distance = static_cast<float>(std::hypot(along, offset));
  const float bearing = static_cast<float>(std::atan2(offset, along) / kDegrees);
  standard.distance[0] = standard.distance[kFixCount - 1] = distance;
  standard.bearing[0] = bearing;
  standard.bearing[kFixCount - 1] = -bearing;
  return standard;
}

int16_t standard_intercept_heading(int16_t true_heading, int m) {
  // Fix 1 lies clockwise of the reciprocal, left of the final as it is
  // flown: its turn meets the final from the left, at the course plus the
  // angle.
  const int angle = intercept_angle(kJoinMiles);
  const int32_t heading = normal_degrees(true_heading + (m == 1 ? angle : -angle));
  return wrap16(heading == 0 ? 360 : heading);
}

void write_standard_assignment(DosText& out, const AirportDescription& d, int j, int indent) {
  const std::string in = blanks(indent);
  const char* in_c = in.c_str();
  out.print(
      "%sif vartest(f,%d,%d)\n"
      "%s  if com(%.2lf)\n"
      "%s    print \"Flight Simulator descend and maintain %d\"\n"
      "%s    wait(5)\n"
      "%s  endif\n"
      "%s  setvar(f,%d)\n"
      "%sendif\n",
      in_c, j - 1, j - 1, in_c, d.approach_frequency, in_c, d.altitudes[j - 1].altitude, in_c, in_c,
      in_c, j, in_c);
}

void write_standard_intercept(DosText& out, const AirportDescription& d, int k, int m,
                              bool speech_on) {
  const RunwayEntry& runway = d.runways[k];
  // No arrival reaches the final without both assignments.
  for (int j = 1; j <= 2; ++j) write_standard_assignment(out, d, j, 4);
  const int16_t heading = standard_intercept_heading(runway.true_heading, m);
  // Which way to turn is known only once the aircraft is here.
  out.print(
      "    if heading(0,0)\n"
      "    endif\n"
      "    setvar(a,%d)\n"
      "    s:= a - result\n"
      "    if vartest(s,-360,0)\n"
      "      s:= s + " NORVANE_HALF_CIRCLE " + " NORVANE_HALF_CIRCLE
      "\n"
      "    endif\n",
      heading);
  write_cleared_turn(out, d, runway, heading, true, speech_on);
  write_cleared_turn(out, d, runway, heading, false, speech_on);
  out.append("    wait(5)\n");
  if (d.has_tower != 0) {
    if (speech_on) out.append("    play \"appvoc\\tower.voc\"\n");
    out.print("    print \"Flight Simulator contact %s tower %.2lf\"\n", d.airport_name.c_str(),
              d.tower_frequency);
  } else {
    if (speech_on) out.append("    play \"appvoc\\advisory.voc\"\n");
    out.print("    print \"Flight Simulator change to advisory frequency approved, %.2lf\"\n",
              d.tower_frequency);
  }
  out.print("    goto " NORVANE_FINAL_LABEL "\n", runway.number);
}

void write_standard_final_block(DosText& out, const AirportDescription& d, int k, bool speech_on) {
  const RunwayEntry& runway = d.runways[k];
  // Seen from the airport, an aircraft on the final lies on its reciprocal.
  const int16_t course = runway.true_heading;
  const int32_t reciprocal = course + 180;
  const int angle = intercept_angle(kJoinMiles);
  out.print("\n" NORVANE_FINAL_LABEL
            ":\n"
            "  if com(%.2lf)\n",
            runway.number, d.tower_frequency);
  for (const DirectionRange& on_course :
       ranges_through_north(normal_degrees(reciprocal - kOnCourseDegrees),
                            normal_degrees(reciprocal + kOnCourseDegrees))) {
    out.print("    if radial(%u,%u,%ld,%ld)\n", d.north, d.east, on_course.from, on_course.to);
    for (const DirectionRange& along : ranges_through_north(normal_degrees(course - (angle - 1)),
                                                            normal_degrees(course + (angle - 1)))) {
      out.print("      if heading(%ld,%ld)\n", along.from, along.to);
      // At a unicom nobody clears a landing: the pilot was told to go over
      // to the advisory frequency, and the flight ends on the final.
      if (d.has_tower != 0) {
        out.print("        print \"Flight Simulator runway %d, cleared to land\"\n", runway.number);
        if (speech_on) {
          write_turnvoc_call(out, runway.number, kRunwayPhrase, 8);
          out.append("        play \"appvoc\\cleared.voc\"\n");
        }
      }
      out.append("        goto " NORVANE_STOP_LABEL
                 "\n"
                 "      endif\n");
    }
    out.append("    endif\n");
  }
  out.print(
      "  endif\n"
      "  goto " NORVANE_FINAL_LABEL "\n",
      runway.number);
}

}  // namespace norvane
