/*
 * Gathers flights by runway and wind, then by wind speed, and reads a group's wind limit off its
 * speeds. wind_limit walks them in the rising order that group_flights keeps.
 */
#include "fly/groups.h"

#include <algorithm>

namespace norvane {

std::vector<FlightGroup> group_flights(const std::vector<FlightResult>& results,
                                       const std::vector<bool>& passed) {
  std::vector<FlightGroup> groups;
  for (size_t k = 0; k < results.size(); ++k) {
    const FlightSetup& s = results[k].setup;
    // `passed` needs an entry for each result, as it is read by the same position.
    const bool cleared = passed[k];
    auto group = std::find_if(groups.begin(), groups.end(), [&](const FlightGroup& g) {
      return g.runway == s.runway && g.wind == s.wind;
    });
    if (group == groups.end()) group = groups.insert(groups.end(), {s.runway, s.wind, {}, 0, {}});
    group->flights.push_back(k);
    group->cleared += cleared ? 1 : 0;
    std::vector<SpeedGroup>& speeds = group->speeds;
    // Finds the speed's place in the sorted list, so inserting there keeps it calmest first.
    auto speed = std::lower_bound(
        speeds.begin(), speeds.end(), s.wind_speed,
        [](const SpeedGroup& g, double wind_speed) { return g.wind_speed < wind_speed; });
    if (speed == speeds.end() || speed->wind_speed != s.wind_speed)
      speed = speeds.insert(speed, {s.wind_speed, {}, 0});
    speed->flights.push_back(k);
    speed->cleared += cleared ? 1 : 0;
  }
  return groups;
}

WindLimit wind_limit(const FlightGroup& group) {
  WindLimit limit;
  for (size_t k = 0; k < group.speeds.size(); ++k) {
    const SpeedGroup& speed = group.speeds[k];
    // One failed flight ends the walk: with 10 cleared, 20 failed and 30 cleared, holds is 10 and
    // first_failed 20.
    if (speed.cleared < speed.flights.size()) {
      limit.first_failed = speed.wind_speed;
      limit.failed_group = k;
      break;
    }
    limit.holds = speed.wind_speed;
  }
  return limit;
}

}  // namespace norvane
