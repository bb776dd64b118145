#include "fly/wind.h"

#include <algorithm>
#include <cmath>

#include "fly/geometry.h"

namespace norvane {

OverGround over_ground(double heading, double airspeed, const Wind& wind) {
  if (wind.speed == 0) return {heading, airspeed};
  // The wind blows toward the reciprocal of where it comes from.
  double north =
      airspeed * std::cos(heading * kRadians) - wind.speed * std::cos(wind.from * kRadians);
  double east =
      airspeed * std::sin(heading * kRadians) - wind.speed * std::sin(wind.from * kRadians);
  double speed = std::hypot(north, east);
  if (speed == 0) return {heading, 0};
  return {normal360(std::atan2(east, north) / kRadians), speed};
}

double heading_for_course(double course, double airspeed, const Wind& wind) {
  if (wind.speed == 0) return course;
  // The crosswind from the right over the airspeed is the sine of the
  // drift angle to turn right into it; beyond 1 it is held at 1.
  double cross = wind.speed * std::sin((wind.from - course) * kRadians) / airspeed;
  return normal360(course + std::asin(std::clamp(cross, -1.0, 1.0)) / kRadians);
}

}  // namespace norvane
