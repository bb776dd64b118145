/*
 * Turns each --grid reading into a pair of positions, metres from the airport and grid units, and
 * hands the pairs to fit_grid. place_of finds the point on the ground, and unwrapped_near brings
 * the grid numbers onto one continuous stretch. The fitted airport position is then rounded,
 * checked against the grid's range and stored in the description. plan_grid needs the plan's
 * latitude, longitude, ident and exact variation filled beforehand.
 */
#include "import/grid_readings.h"

#include <cmath>

#include "import/flyable_check.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// The grid wraps at 65536 units, as the description's coordinates do.
double unwrapped_near(double value, double reference) {
  // fmod leaves a difference strictly between -65536 and 65536, so one correction brings it within
  // half the grid. A value of 10 near 65530 gives -65520, then 16, and returns 65546; the result
  // may thus lie beyond 65535.
  double difference = std::fmod(value - reference, 65536.0);
  if (difference > 32768) difference -= 65536;
  if (difference < -32768) difference += 65536;
  return reference + difference;
}

// The runway ends an airport has, for an error: "its runway ends: 03, 21",
// or their number when there are too many to read in one line.
std::string ends_text(const std::vector<std::string>& idents) {
  constexpr size_t kNamedAtMost = 12;
  if (idents.size() > kNamedAtMost)
    return printf_text("%s lists %zu runway ends for it", kRunwaysFile, idents.size());
  std::string text = "its runway ends: ";
  for (size_t k = 0; k < idents.size(); ++k) text += (k == 0 ? "" : ", ") + idents[k];
  return text;
}

// Where a reading's point lies on the ground.
RunEnd place_of(const GridReading& reading, const RunwayEnds& ends, size_t readings,
                const ImportPlan& plan, double* latitude, double* longitude) {
  *latitude = plan.latitude;
  *longitude = plan.longitude;
  // The reference point set above stands for an airport reading; a position replaces it.
  if (reading.place == GridReading::Place::kPosition) {
    *latitude = reading.latitude;
    *longitude = reading.longitude;
  }
  if (reading.place != GridReading::Place::kRunwayEnd) return {};
  const std::string runway = runway_text(reading.runway);
  const char* ident = plan.airport.ident.c_str();
  auto threshold = ends.thresholds.find(reading.runway);
  if (threshold == ends.thresholds.end())
    return usage_end(
        printf_text("--grid names runway %s, which %s does not have (%s); give one "
                    "of its runway ends, airport or LAT,LON",
                    runway.c_str(), ident, ends_text(ends.idents).c_str()));
  if (!threshold->second)
    return usage_end(
        printf_text("--grid names runway %s, whose threshold %s does not place for "
                    "%s; give the point as LAT,LON instead",
                    runway.c_str(), kRunwaysFile, ident));
  // A single reading needs no direction from the ground, so a coinciding threshold still serves as
  // a place. With more readings this ends with stopped, as the data row is at fault, not the
  // option.
  if (threshold->second->coincides && readings > 1)
    return stopped(printf_text(
        "%s row %zu places both thresholds of %s's runway %s at one point, so a reading there "
        "fixes no direction; read the grid at airport or at a LAT,LON instead",
        kRunwaysFile, threshold->second->row, ident, runway.c_str()));
  *latitude = threshold->second->latitude;
  *longitude = threshold->second->longitude;
  return {};
}

}  // namespace

RunEnd plan_grid(const RunwayEnds& ends, const ImportChoices& choices, ImportPlan* plan) {
  AirportProjection projection(plan->latitude, plan->longitude);
  std::vector<GridPoint> points;
  // All readings are unwrapped towards the first, so points on both sides of the wrap stay
  // neighbours in the fit. With no readings the loop is skipped and fit_grid fails, as no points
  // have no spread.
  const double first_north = choices.grid.empty() ? 0 : choices.grid[0].north;
  const double first_east = choices.grid.empty() ? 0 : choices.grid[0].east;
  for (const GridReading& reading : choices.grid) {
    double latitude = 0, longitude = 0;
    RunEnd placed = place_of(reading, ends, choices.grid.size(), *plan, &latitude, &longitude);
    if (!went_on(placed)) return placed;
    GridPoint point;
    projection.forward(latitude, longitude, &point.east, &point.north);
    point.grid_north = unwrapped_near(reading.north, first_north);
    point.grid_east = unwrapped_near(reading.east, first_east);
    point.resolution = reading.resolution;
    points.push_back(point);
    plan->reading_distances.push_back(std::hypot(point.east, point.north));
  }
  // turn_from_variation takes no arguments and answers from the plan, so the readings and
  // turn_given are stored before it is asked.
  plan->grid = choices.grid;
  plan->turn_given = choices.turn.has_value();
  const std::optional<double> turn =
      plan->turn_from_variation() ? std::optional<double>(plan->variation_exact) : choices.turn;
  Status fitted = fit_grid(points, turn, &plan->fit);
  if (!fitted.ok()) return usage_end(fitted.reason());
  // Rounding comes before the check so that the number tested is the one stored: 65535.6 would
  // round to 65536. Converting a double outside the range of uint16_t is undefined, so the casts
  // must stay below the check.
  const double north = std::round(plan->fit.north), east = std::round(plan->fit.east);
  if (off_grid(north, east))
    return usage_end(
        printf_text("the grid points place %s at north %.0f, east %.0f, off the "
                    "grid's 0 to 65535; check the --grid readings",
                    plan->airport.ident.c_str(), north, east));
  plan->description.north = static_cast<uint16_t>(north);
  plan->description.east = static_cast<uint16_t>(east);
  return {};
}

}  // namespace norvane
