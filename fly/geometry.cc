/*
 * Rounds directions to whole degrees and measures directions and distances through
 * grid_difference, so both cross the grid's edge.
 */
#include "fly/geometry.h"

namespace norvane {

int16_t whole_degrees(double degrees) {
  // Rounded before the wrap: 359.5 becomes 360, then 0.
  long whole = std::lround(degrees);
  whole %= 360;
  if (whole < 0) whole += 360;
  return static_cast<int16_t>(whole);
}

double direction_from(double from_north, double from_east, double north, double east) {
  // East goes first, so angles run clockwise from north.
  double d = std::atan2(grid_difference(east, from_east), grid_difference(north, from_north)) *
             180.0 / kPi;
  return d < 0 ? d + 360.0 : d;
}

double distance_between(double north1, double east1, double north2, double east2) {
  return std::hypot(grid_difference(north1, north2), grid_difference(east1, east2));
}

}  // namespace norvane
