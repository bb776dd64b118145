/*
 * Judges whether a plan can be flown, and says in words what to mend when it cannot. check_fit
 * looks at the fit alone, its unit and then its turn off magnetic north; check_flyable places the
 * runways' fixes on the grid and then holds each runway's heading against its number. A check
 * hands back an empty RunEnd to go on or a stopped one, and leaves the plan as it was.
 */
#include "import/flyable_check.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "text/text_format.h"

namespace norvane {

namespace {

// The angle from `from` to `to`, -180 to 180 degrees.
double turn_between(double from, double to) {
  // fmod keeps the sign of the difference, so a negative rest is lifted first: from -4 to -170
  // gives -166, then 194, then -166 again. Exactly half a turn comes out as 180, not -180.
  double d = std::fmod(to - from, 360.0);
  if (d < 0) d += 360;
  return d > 180 ? d - 360 : d;
}

std::string readings_text(const ImportPlan& plan) {
  std::string text;
  for (const GridReading& reading : plan.grid)
    text += (text.empty() ? "--grid " : ", --grid ") + reading.text;
  return text;
}

std::string side_text(double degrees) { return degrees < 0 ? "west" : "east"; }

// Why a runway's heading on the grid belies its number: the turn the
// user gave, the readings, or else the data.
std::string likely_cause(const ImportPlan& plan, const PlannedApproach& a) {
  // The order of the tests ranks the causes: a turn the user gave comes first, and the readings
  // are blamed only when there are two or more and they lie more than 3 degrees off magnetic
  // north. The data is what remains.
  const double off = turn_from_magnetic(plan);
  const std::string turned = printf_text(
      "grid north %.1f degrees %s of magnetic north, where the "
      "simulator's grid lies",
      std::abs(off), side_text(off).c_str());
  if (plan.turn_given) return "check --turn: it puts " + turned;
  if (plan.grid.size() >= 2 && std::abs(off) > 3)
    return "check the --grid readings: they put " + turned;
  if (plan.variation_given)
    return printf_text(
        "check --variation %d: one point lays the grid at the magnetic north it "
        "gives",
        plan.description.variation);
  // back() needs a character to be there, and toupper must not be given a negative char, hence the
  // test for empty and the cast.
  if (!a.ident.empty() && std::toupper(static_cast<unsigned char>(a.ident.back())) == 'T')
    return "the data: " + a.ident +
           " is numbered from its true heading, as runways are in the far north, and the "
           "simulator's grid lies at magnetic north";
  return printf_text(
      "the data: its true heading %.1f, from %s, is no runway %d's at the "
      "variation here",
      a.true_heading,
      a.heading_source == HeadingSource::kData ? "runways.csv's heading column" : "its thresholds",
      a.runway.number);
}

RunEnd check_numbers(const ImportPlan& plan) {
  // The runways are gathered before the stop, so that one run names each of them with its own
  // cause.
  std::string runways;
  for (const PlannedApproach& a : plan.approaches) {
    const int heading = a.loaded_heading(plan.description.variation);
    if (std::optional<int> gap = number_gap(a.runway.number, heading))
      runways += printf_text(
          "\n  runway %s lies at %d degrees on the grid, %d off its number's "
          "%d: %s",
          a.ident.c_str(), heading, *gap, a.runway.number * 10, likely_cause(plan, a).c_str());
  }
  if (runways.empty()) return {};
  return stopped(printf_text(
      "%s: a runway whose heading on the grid lies more than %d degrees off its number times "
      "ten is overshot on its final, so nothing is written:%s\n"
      "mend the cause, or give --renumber to write each under the number of its heading on the "
      "grid",
      plan.airport.ident.c_str(), kLargestNumberGap, runways.c_str()));
}

RunEnd check_fixes_on_grid(const ImportPlan& plan) {
  const AirportDescription& d = plan.description;
  const double north = d.north, east = d.east;
  for (const PlannedApproach& approach : plan.approaches) {
    const double heading = approach.magnetic + d.variation;
    for (int k = 0; k < kFixCount; ++k) {
      // Adding 180 points back along the final, and a sum past 360 does no harm to cos and sin.
      // With heading 360 and a table bearing of 0, cos is -1 and the fix lies due south of the
      // airport.
      const double bearing = (heading + 180 + d.fix_table.bearing[k]) * std::numbers::pi / 180;
      const double fix_north = north + d.fix_table.distance[k] * std::cos(bearing);
      const double fix_east = east + d.fix_table.distance[k] * std::sin(bearing);
      if (off_grid(fix_north, fix_east))
        return stopped(printf_text(
            "fix %d of runway %s lies at north %.0f, east %.0f, off the grid's 0 to 65535; the "
            "airport is too near the grid's edge for its fixes",
            k + 1, approach.ident.c_str(), fix_north, fix_east));
    }
  }
  return {};
}

}  // namespace

bool off_grid(double north, double east) {
  return north < 0 || north > 65535 || east < 0 || east > 65535;
}

double turn_from_magnetic(const ImportPlan& plan) {
  return turn_between(plan.variation_exact, plan.fit.turn);
}

RunEnd check_fit(const ImportPlan& plan) {
  const std::string check = "check each reading, NORTH before EAST, and its POINT (" +
                            readings_text(plan) + "); nothing is written";
  // Written as a negation so that a unit that is not a number, which fails both comparisons, is
  // refused too; 128 and 512 themselves pass.
  if (!(plan.fit.unit >= kSmallestGridUnit && plan.fit.unit <= kLargestGridUnit))
    return stopped(printf_text(
        "the --grid readings give one grid unit of %.0f m, outside %.0f to %.0f m (the "
        "simulator's is %.0f m): %s",
        plan.fit.unit, kSmallestGridUnit, kLargestGridUnit, kDocumentedGridUnit, check.c_str()));
  // A turn of -48 against a variation of -4 is 44 degrees west and passes; 41.2 is 45.2 east and
  // stops.
  const double off = turn_from_magnetic(plan);
  if (std::abs(off) > kLargestGridTurn)
    return stopped(
        printf_text("the %s put grid north %.1f degrees %s of magnetic north, more than %.0f (the "
                    "simulator's grid lies at magnetic north): %s",
                    plan.turn_given ? "--turn and --grid readings" : "--grid readings",
                    std::abs(off), side_text(off).c_str(), kLargestGridTurn,
                    plan.turn_given ? ("check --turn, and " + check).c_str() : check.c_str()));
  return {};
}

RunEnd check_flyable(const ImportPlan& plan) {
  if (RunEnd end = check_fixes_on_grid(plan); !went_on(end)) return end;
  return check_numbers(plan);
}

}  // namespace norvane
