#include "fly/wind.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {

namespace {

// A true airspeed of 120 heading 090 in a wind of 30.
TEST(WindTest, TheWindTriangle) {
  struct Case {
    const char* name;
    double from;
    double course;
    double speed;
  };
  const double drift = std::atan2(30.0, 120.0) * 180 / 3.14159265358979323846;  // 14.04
  const Case cases[] = {
      {"on the nose", 90, 90, 90},
      {"on the tail", 270, 90, 150},
      {"from the left", 0, 90 + drift, std::hypot(120.0, 30.0)},
      {"from the right", 180, 90 - drift, std::hypot(120.0, 30.0)},
  };
  for (const Case& c : cases) {
    OverGround g = over_ground(90, 120, {c.from, 30});
    EXPECT_NEAR(g.course, c.course, 1e-9) << c.name;
    EXPECT_NEAR(g.speed, c.speed, 1e-9) << c.name;
  }
}

TEST(WindTest, CalmLeavesTheHeadingExactly) {
  OverGround g = over_ground(123.456789, 120, {270, 0});
  EXPECT_EQ(g.course, 123.456789);
  EXPECT_EQ(g.speed, 120);
  EXPECT_EQ(heading_for_course(359.999, 120, {10, 0}), 359.999);
}

TEST(WindTest, HeadingForACourseTurnsIntoTheWind) {
  struct Case {
    double course;
    double from;
    double speed;
    double heading;
  };
  const double drift = std::asin(30.0 / 120.0) * 180 / 3.14159265358979323846;  // 14.48
  const Case cases[] = {
      {90, 90, 30, 90},                 // on the nose: nothing to correct
      {90, 0, 30, 90 - drift},          // from the left: turn left into it
      {90, 180, 30, 90 + drift},        // from the right: turn right
      {10, 280, 30, 360 + 10 - drift},  // across north
      {90, 180, 200, 180},              // stronger than the airspeed: straight into its side
  };
  for (const Case& c : cases) {
    double heading = heading_for_course(c.course, 120, {c.from, c.speed});
    EXPECT_NEAR(heading, c.heading, 1e-9) << c.course << " " << c.from;
    // What it makes good is the course asked for, where that can be done.
    if (c.speed < 120) {
      EXPECT_NEAR(over_ground(heading, 120, {c.from, c.speed}).course, c.course, 1e-9);
    }
  }
}

}  // namespace

}  // namespace norvane
