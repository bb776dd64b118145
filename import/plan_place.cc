/*
 * Reads the airport's position and elevation into the plan, then settles the magnetic variation.
 * The order matters, because the model is evaluated at the position and elevation just stored. A
 * problem in the row or a date outside the model ends the step with the reason.
 */
#include "import/plan_place.h"

#include <cmath>

#include "import/magnetic_model.h"
#include "text/text_format.h"

namespace norvane {

namespace {

// Each value is read only if the one before went on, so the first bad field is the one reported.
// An empty field is no problem to value_from and leaves its optional empty.
RunEnd reference_point(const AirportRow& airport, ImportPlan* plan) {
  std::optional<double> latitude, longitude, elevation;
  RunEnd end = value_from({kAirportsFile, airport.row, "latitude_deg"}, airport.latitude, -90, 90,
                          &latitude);
  if (went_on(end))
    end = value_from({kAirportsFile, airport.row, "longitude_deg"}, airport.longitude, -180, 180,
                     &longitude);
  if (went_on(end))
    end = value_from({kAirportsFile, airport.row, "elevation_ft"}, airport.elevation_ft,
                     kLowestElevationFt, kHighestElevationFt, &elevation);
  if (!went_on(end)) return end;
  if (!latitude || !longitude)
    return stopped(printf_text(
        "%s has no position for %s (latitude_deg \"%s\", longitude_deg \"%s\"); mend its row %zu",
        kAirportsFile, airport.ident.c_str(), airport.latitude.c_str(), airport.longitude.c_str(),
        airport.row));
  plan->latitude = *latitude;
  plan->longitude = *longitude;
  // A field the data gives no elevation is taken at sea level.
  plan->elevation_ft = elevation.value_or(0);
  return {};
}

}  // namespace

RunEnd plan_place(const AirportRow& airport, const ImportChoices& choices, ImportPlan* plan) {
  if (RunEnd end = reference_point(airport, plan); !went_on(end)) return end;
  AirportDescription& d = plan->description;
  // A given variation returns before the date is looked at, so it also serves for dates the model
  // does not cover.
  if (choices.variation) {
    d.variation = static_cast<int16_t>(*choices.variation);
    plan->variation_exact = *choices.variation;
    plan->variation_given = true;
    return {};
  }
  const double year = decimal_year(choices.year, choices.month, choices.day);
  std::optional<MagneticField> field =
      wmm2025_field(plan->latitude, plan->longitude, plan->elevation_ft * kFeetToMetres, year);
  if (!field)
    return stopped(
        printf_text("the magnetic model WMM2025 covers 2025 to 2029, not %04d-%02u-%02u; "
                    "give the magnetic variation with --variation N (degrees, east positive)",
                    choices.year, choices.month, choices.day));
  plan->variation_exact = field->declination();
  // The description holds whole degrees, rounded to the nearest: -3.6 becomes -4. The plan keeps
  // the unrounded value beside it.
  d.variation = static_cast<int16_t>(std::lround(plan->variation_exact));
  return {};
}

}  // namespace norvane
