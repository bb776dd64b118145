// The angles of the flights and the picture: pi, directions brought into 0
// to 360 degrees, and the turn from one direction to another. The pilot
// works these out at every step of a flight, so they are defined here,
// where the compiler can put them in line.
#ifndef NORVANE_FLY_GEOMETRY_H_
#define NORVANE_FLY_GEOMETRY_H_

#include <cmath>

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

#endif  // NORVANE_FLY_GEOMETRY_H_
