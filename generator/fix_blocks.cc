#include "generator/fix_blocks.h"

#include <cmath>

#include "generator/run_constants.h"
#include "generator/runway_fixes.h"
#include "generator/section_labels.h"
#include "generator/standard_practice.h"
#include "generator/turnvoc_call.h"

namespace norvane {

namespace {

// The fix's coordinate: the airport's coordinate plus the component, the
// sum taken exactly, truncated toward zero, and only its low 16 bits kept,
// so a sum below 0 or from 65536 up wraps. The truncation of the exact sum
// c + x is c plus the floor of x when the sum is not negative, and c plus
// the ceiling of x when it is.
uint16_t offset_coordinate(uint16_t coordinate, float component) {
  if (!std::isfinite(component)) return coordinate;  // no position to take
  double whole =
      component >= -static_cast<double>(coordinate) ? std::floor(component) : std::ceil(component);
  // A float this far out is a whole number; only its low 16 bits matter.
  double low = std::fmod(whole, 65536.0);
  int32_t sum = static_cast<int32_t>(coordinate) + static_cast<int32_t>(low);
  return static_cast<uint16_t>(sum);
}

// Rounding to tens in 16 bits, the quotient truncated toward zero.
int16_t to_tens(int16_t degrees) { return wrap16(wrap16(degrees / 10) * 10); }

}  // namespace

int16_t fix_reciprocal(int16_t true_heading) {
  // A true heading of 180 places the fixes from 360, not from 0.
  int16_t reciprocal = wrap16(true_heading + 180);
  if (reciprocal > 360) reciprocal = wrap16(reciprocal - 360);
  return reciprocal;
}

GridPoint fix_position(const AirportDescription& d, const FixTable& table, int16_t true_heading,
                       int m) {
  int16_t reciprocal = fix_reciprocal(true_heading);

  float distance = table.distance[m - 1];
  float bearing = table.bearing[m - 1];
  // The angle is formed in extended precision with the double nearest
  // 3.1416 standing for pi, and only the quotient is rounded to double.
  const double kPi = 3.1416;
  long double sum = static_cast<long double>(bearing) + reciprocal;
  long double product = sum * static_cast<long double>(kPi);
  double angle = static_cast<double>(product / 180);
  // Each component is the product of the single-precision distance and the
  // double cosine or sine, formed in extended precision like the angle and
  // rounded once to single precision before it is added.
  float north_component = static_cast<float>(static_cast<long double>(distance) * std::cos(angle));
  float east_component = static_cast<float>(static_cast<long double>(distance) * std::sin(angle));
  return {offset_coordinate(d.north, north_component), offset_coordinate(d.east, east_component)};
}

int16_t fix1_intercept_heading(int16_t n) {
  int16_t heading = to_tens(wrap16(wrap16(n * 10) + 45));
  if (heading > 360) heading = wrap16(heading - 360);
  return heading;
}

int16_t fix6_intercept_heading(int16_t n) {
  int16_t heading = to_tens(wrap16(wrap16(n * 10) - 45));
  if (heading < 1) heading = wrap16(heading + 360);
  return heading;
}

namespace {

// The document practice's turn onto the final at fix m, 1 or 6: a heading from the
// runway's number, the clearance, the hand-off and the jump to the final.
void write_intercept(DosText& out, const AirportDescription& d, const RunwayEntry& runway, int m,
                     bool speech_on) {
  // ILS and LOC share the localizer wording; the clearance of a VOR or NDB
  // approach names the kind.
  bool localizer = runway.type == kIls || runway.type == kLoc;
  const char* approach_name = approach_word(runway.type);
  int16_t intercept =
      m == 1 ? fix1_intercept_heading(runway.number) : fix6_intercept_heading(runway.number);
  out.print("    print \"Flight Simulator turn to heading %d", intercept);
  if (localizer) {
    out.append(
        " until intercepting localizer.\"\n"
        "    wait(5)\n");
    if (speech_on) out.append("    play \"appvoc\\ils.voc\"\n");
  } else {
    out.print(
        ".  Cleared for %s approach.\"\n"
        "    wait(5)\n",
        approach_name);
    if (speech_on) out.print("    play \"appvoc\\%s.voc\"\n", approach_name);
  }
  if (d.has_tower != 0) {
    if (speech_on) out.append("    play \"appvoc\\tower.voc\"\n");
    out.print("    print \"Contact %s tower on %.2lf\"\n", d.airport_name, d.tower_frequency);
  } else {
    out.print("    print \"Contact %s unicom on %.2lf\"\n", d.airport_name, d.tower_frequency);
  }
  out.print("    goto " NORVANE_FINAL_LABEL "\n", runway.number);
}

}  // namespace

void write_fix_blocks(DosText& out, const AirportDescription& d, int k, bool speech_on,
                      Practice practice) {
  const RunwayEntry& runway = d.runways[k];
  const bool standard = practice == Practice::kStandard;
  const FixTable table = standard ? standard_fix_table(d.fix_table) : d.fix_table;

  for (int m = 1; m <= kFixCount; ++m) {
    int16_t fix = fix_number(k, m);
    GridPoint point = fix_position(d, table, runway.true_heading, m);
    int radius = is_abeam_fix(m) ? 3 : 2;
    out.print("\n" NORVANE_FIX_LABEL
              ":\n"
              "  if cylinder(%u,%u,0,%d)\n",
              fix, point.north, point.east, radius);
    if (m == 1 || m == kFixCount) {
      if (standard)
        write_standard_intercept(out, d, k, m, speech_on);
      else
        write_intercept(out, d, runway, m, speech_on);
    } else {
      // Fixes 2 and 3 hand on towards fix 1, fixes 4 and 5 towards fix 6.
      int16_t next = wrap16(m <= 3 ? fix - 1 : fix + 1);
      out.print("    goto " NORVANE_FIX_LABEL "\n", next);
    }
    out.print(
        "  endif\n"
        "  gosub " NORVANE_ERROR_LABEL
        "\n"
        "  if radial(%u,%u,0,0)\n"
        "  endif\n"
        "  d:= result\n"
        "  e:= d - r\n"
        "  if vartest(e,-10,10)\n"
        "    goto " NORVANE_FIX_LABEL
        "\n"
        "  endif\n"
        "  a:= d / " NORVANE_TEN " * " NORVANE_TEN
        "\n"
        "  gosub " NORVANE_HEADING_LABEL
        "\n"
        "  goto " NORVANE_FIX_LABEL "\n",
        point.north, point.east, fix, fix);
  }
}

void write_final_block(DosText& out, const AirportDescription& d, int k, bool speech_on,
                       Practice practice) {
  if (practice == Practice::kStandard) return write_standard_final_block(out, d, k, speech_on);
  const RunwayEntry& runway = d.runways[k];
  out.print("\n" NORVANE_FINAL_LABEL
            ":\n"
            "  if com(%.2lf)\n"
            "    wait(5)\n"
            "    print \"Flight Simulator cleared to land runway %d\"\n",
            runway.number, d.tower_frequency, runway.number);
  if (speech_on) write_turnvoc_call(out, runway.number, kClearedToLandPhrase);
  out.print("    goto " NORVANE_STOP_LABEL
            "\n"
            "  endif\n"
            "  goto " NORVANE_FINAL_LABEL "\n",
            runway.number);
}

}  // namespace norvane
