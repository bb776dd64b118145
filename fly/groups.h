// The flights of a check in groups, made once by the judgement for every
// reader: by runway and wind direction (one map of the picture, one line of
// the report), and within each by wind speed (the wind limits); and each
// group's wind limit, the strongest wind at which every flight of it was
// cleared.
#ifndef NORVANE_FLY_GROUPS_H_
#define NORVANE_FLY_GROUPS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fly/flight.h"

namespace norvane {

// The flights of one group flown in one wind speed.
struct SpeedGroup {
  double wind_speed = 0;        // distance units an hour; 0 is calm
  std::vector<size_t> flights;  // positions in the results, in their order
  size_t cleared = 0;
};

// The flights flown with one runway and wind direction.
struct FlightGroup {
  int runway = 0;  // list position
  int16_t wind = 0;
  std::vector<size_t> flights;  // every speed's, in the order of the results
  size_t cleared = 0;
  std::vector<SpeedGroup> speeds;  // calmest first
};

// The groups in the order their first flights stand in the results;
// `passed` says, one a flight, which count as cleared.
std::vector<FlightGroup> group_flights(const std::vector<FlightResult>& results,
                                       const std::vector<bool>& passed);

// A group's wind limit: the strongest speed up to which every flight of
// every speed was cleared (none when the calmest already failed), and the
// first speed at which some were not (none when all were cleared).
struct WindLimit {
  std::optional<double> holds;         // wind speed
  std::optional<double> first_failed;  // wind speed
  std::optional<size_t> failed_group;  // its position in FlightGroup::speeds
};
WindLimit wind_limit(const FlightGroup& group);

}  // namespace norvane

#endif  // NORVANE_FLY_GROUPS_H_
