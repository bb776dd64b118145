// The wind the aircraft flies in, and the wind triangle: the course and
// ground speed that a heading and true airspeed make in a steady wind, and
// the heading that makes good a course.
#ifndef NORVANE_FLY_WIND_H_
#define NORVANE_FLY_WIND_H_

namespace norvane {

// The wind a check flies in besides still air, in distance units an hour:
// a moderate breeze that a light aircraft meets on most days.
constexpr double kDefaultWindSpeed = 15;

// A steady wind, blowing from `from` (degrees clockwise from north, the way
// w0dir gives it) at `speed` distance units an hour; 0 is calm.
struct Wind {
  double from = 0;
  double speed = 0;
};

// The aircraft's motion over the ground: its course, 0 to below 360, and
// its ground speed, in distance units an hour.
struct OverGround {
  double course = 0;
  double speed = 0;
};

// Heading and true airspeed added to the wind as vectors. In calm the
// course is the heading exactly; an aircraft standing still over the ground
// keeps its heading as its course.
OverGround over_ground(double heading, double airspeed, const Wind& wind);

// The heading, 0 to below 360, that makes good `course` over the ground:
// the course turned into the wind by the drift angle. In calm, the course
// exactly. A crosswind stronger than the airspeed cannot be made good; the
// heading then points straight across it, into the wind's side.
double heading_for_course(double course, double airspeed, const Wind& wind);

}  // namespace norvane

#endif  // NORVANE_FLY_WIND_H_
