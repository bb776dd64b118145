/*
 * Settles the names and the altitude assignments of the description in the plan. A value given in
 * the choices is taken as it stands; otherwise it is made from the airport's row or the field
 * elevation. The plan also records which were given.
 */
#include "import/names_and_altitudes.h"

#include <algorithm>

#include "text/text_format.h"

namespace norvane {

RunEnd plan_names(const ImportChoices& choices, ImportPlan* plan) {
  const AirportRow& airport = plan->airport;
  if (choices.approach_name) {
    plan->approach_name.name = *choices.approach_name;
    plan->approach_name_given = true;
  } else {
    plan->approach_name = approach_name_from(airport.municipality);
    // Just a made name is tested for being empty. Stopping here leaves the description's names
    // untouched, as they are filled after both names are settled.
    if (plan->approach_name.empty)
      return stopped(printf_text(
          "%s gives no municipality for %s to name its approach after; give a name with "
          "--approach-name NAME",
          kAirportsFile, airport.ident.c_str()));
  }
  if (choices.airport_name) {
    plan->airport_name.name = *choices.airport_name;
    plan->airport_name_given = true;
  } else {
    plan->airport_name = airport_name_from(airport.name, airport.municipality);
    if (plan->airport_name.empty)
      return stopped(printf_text("%s gives no name for %s; give one with --airport-name NAME",
                                 kAirportsFile, airport.ident.c_str()));
  }
  plan->description.approach_name = plan->approach_name.name;
  plan->description.airport_name = plan->airport_name.name;
  return {};
}

void plan_altitudes(const ImportChoices& choices, ImportPlan* plan) {
  AirportDescription& d = plan->description;
  if (choices.altitudes) {
    plan->altitudes_given = true;
    for (int k = 0; k < 2; ++k) d.altitudes[k].altitude = (*choices.altitudes)[k];
  } else {
    const std::array<int, 2> floor = {3000, 2000}, above = {2000, 1000};
    for (int k = 0; k < 2; ++k) {
      // A field at 1050 ft needs 3050, more than the floor of 3000; (3050 + 99) / 100 * 100 then
      // gives 3100.
      int altitude = std::max(floor[k], plan->field_elevation() + above[k]);
      // Up to the next hundred feet: a field at 5432 ft gets 7500 and 6500.
      altitude = (altitude + 99) / 100 * 100;
      // The highest elevation plan_place accepts, 29100 ft, gives 31100, which still fits int16_t.
      d.altitudes[k].altitude = static_cast<int16_t>(altitude);
    }
  }
  for (int k = 0; k < 2; ++k) d.altitudes[k].ring = kStandardRings[k];
  d.fix_table = standard_fix_table();
}

}  // namespace norvane
