// The geometry of the flights and the picture: pi, directions brought into
// 0 to 360 degrees, the turn from one direction to another, and directions
// and distances on the grid, whose coordinates wrap at 65536. What the
// pilot works out at every step of a flight is defined here, where the
// compiler can put it in line.
#ifndef NORVANE_FLY_GEOMETRY_H_
#define NORVANE_FLY_GEOMETRY_H_

#include <cmath>
#include <cstdint>
#include <utility>

namespace norvane {

inline constexpr double kPi = 3.14159265358979323846;
// Radians to the degree.
inline constexpr double kRadians = kPi / 180.0;

// The direction in degrees brought into 0 to 360 (360 itself excluded).
inline double normal360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// The angle from `from` to `to`, -180 to 180, positive clockwise.
inline double turn_between(double from, double to) {
  double d = normal360(to - from);
  return d > 180.0 ? d - 360.0 : d;
}

// Whole degrees 0 to 359 of a direction, rounded to the nearest degree.
int16_t whole_degrees(double degrees);

// A heading as a person reads it: whole degrees 1 to 360, north 360.
inline int16_t shown_heading(double degrees) {
  const int16_t whole = whole_degrees(degrees);
  return whole == 0 ? int16_t{360} : whole;
}

// The point `distance` grid units from (north, east) along `heading`,
// degrees clockwise from north: north, then east.
inline std::pair<double, double> point_toward(double north, double east, double heading,
                                              double distance) {
  return {north + distance * std::cos(heading * kRadians),
          east + distance * std::sin(heading * kRadians)};
}

// The grid's coordinates wrap at 65536: `to` - `from` the short way round,
// -32768 to 32768. Inline: the pilot and the tests take it at every step.
inline double grid_difference(double to, double from) {
  constexpr double kGrid = 65536;
  double d = to - from;
  return std::fabs(d) <= kGrid / 2 ? d : std::remainder(d, kGrid);
}

// A grid coordinate of the adventure against another's (the airport's),
// the short way round the grid: -32768 to 32767.
inline int32_t grid_offset(int32_t coordinate, uint16_t from) {
  return static_cast<int16_t>(static_cast<uint16_t>(coordinate - from));
}

// The direction of (north, east) as seen from the grid point, in degrees
// 0 to below 360, and the distance between them in grid units, both the
// short way round the grid.
double direction_from(double from_north, double from_east, double north, double east);
double distance_between(double north1, double east1, double north2, double east2);

}  // namespace norvane

#endif  // NORVANE_FLY_GEOMETRY_H_
