#include "fly/pilot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {

namespace {

using K = Order::Kind;

Aircraft heading_north(double heading = 0) {
  Aircraft a;
  a.north = 1000;
  a.east = 1000;
  a.altitude = 5000;
  a.heading = heading;
  return a;
}

PilotOptions no_delay() {
  PilotOptions o;
  o.reaction = 0;
  return o;
}

TEST(PilotTest, TurnsEachWayAtTheTurnRate) {
  struct Case {
    Order order;
    double after;  // seconds
    double heading;
    double start = 0;
  };
  const Case cases[] = {
      {{K::kTurn, 90, 1}, 15, 45},    // right, half way at 3 a second
      {{K::kTurn, 90, 1}, 60, 90},    // and holds it
      {{K::kTurn, 90, -1}, 30, 270},  // left: the long way round
      {{K::kTurn, 90, -1}, 120, 90},
      {{K::kTurn, 300, 0}, 10, 330},  // the shorter way is left
      {{K::kTurn, 60, 0}, 10, 30},    // and here right
      {{K::kTurn, 360, 1}, 5, 0},     // 360 is north, already held
      {{K::kTurn, 180, 0}, 10, 30},   // the exact reciprocal: right
      {{K::kTurn, 90, 0}, 10, 300, 270},
      // 89.6 shows as 90: held, not a full circle to the left.
      {{K::kTurn, 90, -1}, 30, 90, 89.6},
      {{K::kTurn, 90, 1}, 30, 90, 90.4},
  };
  for (const Case& c : cases) {
    Pilot pilot(no_delay(), {}, heading_north(c.start));
    pilot.hear({c.order});
    pilot.fly(c.after);
    EXPECT_NEAR(pilot.aircraft().heading, c.heading, 1e-6)
        << c.order.value << " " << c.order.turn << " after " << c.after;
  }
}

TEST(PilotTest, ActsAfterTheReactionDelay) {
  PilotOptions o;
  o.reaction = 3;
  Pilot pilot(o, {}, heading_north());
  pilot.hear({{K::kTune, 12075}});
  pilot.fly(2.9);
  EXPECT_EQ(pilot.aircraft().frequency, 0);
  pilot.fly(0.1);
  EXPECT_EQ(pilot.aircraft().frequency, 12075);
}

// A COM radio tunes 118.00 to 136.99: told to contact a frequency beyond,
// the pilot leaves the radio where it was.
TEST(PilotTest, TunesOnlyWhatAComRadioCan) {
  const std::pair<int32_t, int32_t> cases[] = {{11800, 11800}, {13699, 13699}, {11799, 12075},
                                               {13700, 12075}, {99999, 12075}, {-500, 12075}};
  for (const auto& [told, tuned] : cases) {
    Pilot pilot(no_delay(), {}, heading_north());
    pilot.hear({{K::kTune, 12075}});
    pilot.fly(0.5);
    pilot.hear({{K::kTune, told}});
    pilot.fly(0.5);
    EXPECT_EQ(pilot.aircraft().frequency, tuned) << told;
  }
}

TEST(PilotTest, FliesAtItsSpeedAndDescendsAtItsRate) {
  Pilot pilot(no_delay(), {}, heading_north());
  pilot.hear({{K::kDescend, 3000}});
  pilot.fly(60);
  // 120 distance units an hour at 6 grid units each: 12 grid units a minute.
  EXPECT_NEAR(pilot.aircraft().north, 1012, 1e-9);
  EXPECT_NEAR(pilot.aircraft().east, 1000, 1e-9);
  EXPECT_NEAR(pilot.aircraft().altitude, 4500, 1e-9);
  pilot.fly(300);
  EXPECT_NEAR(pilot.aircraft().altitude, 3000, 1e-9);
}

// Runway 9 at (1000, 1060), true heading 90: its final runs in from the
// west along north 1000. The aircraft starts 20 grid units south of it.
TEST(PilotTest, JoinsTheFinalWhereItCrossesTheCentrelineOnceOnHeading) {
  std::vector<Final> finals = {{9, 1000, 1060, 90}, {27, 1000, 1060, 270}};
  Aircraft start = heading_north(30);
  start.north = 980;
  Pilot pilot(no_delay(), finals, start);
  pilot.hear({{K::kExpectRunway, 9}, {K::kTurn, 30, 0}, {K::kIntercept}});
  EXPECT_EQ(pilot.expected_final(), nullptr);  // heard, not yet acted on
  pilot.fly(60);  // 20 units to cross at 30 degrees off north: about 115 s
  ASSERT_NE(pilot.expected_final(), nullptr);
  EXPECT_EQ(pilot.expected_final()->runway, 9);
  EXPECT_FALSE(pilot.established());
  pilot.fly(160);
  EXPECT_TRUE(pilot.established());
  pilot.fly(120);
  FinalOffset o = offset_from(finals[0], pilot.aircraft().north, pilot.aircraft().east);
  EXPECT_LT(std::fabs(o.across), 0.5);
  EXPECT_NEAR(pilot.aircraft().heading, 90, 3);
}

TEST(PilotTest, DoesNotJoinWhileStillTurningNorBeyondTheAirport) {
  std::vector<Final> finals = {{9, 1000, 1060, 90}};
  // Crosses the centreline 1 unit ahead while still turning from north to
  // 180: no join, and it flies on south.
  Aircraft near = heading_north(0);
  near.north = 999;
  Pilot turning(no_delay(), finals, near);
  turning.hear({{K::kExpectRunway, 9}, {K::kTurn, 180, 1}, {K::kIntercept}});
  turning.fly(120);
  EXPECT_FALSE(turning.established());

  // Crosses the centreline while still turning from north to 090 and ends
  // its turn north of it: it flies on beside the final, never crossing it
  // on heading, so it never joins.
  Aircraft across = heading_north(0);
  across.north = 999;
  Pilot beside(no_delay(), finals, across);
  beside.hear({{K::kExpectRunway, 9}, {K::kTurn, 90, 1}, {K::kIntercept}});
  beside.fly(120);
  // North of the final, across it as it comes in from the west.
  EXPECT_LT(offset_from(finals[0], beside.aircraft().north, beside.aircraft().east).across, -1);
  EXPECT_FALSE(beside.established());

  // Crosses on heading, but east of the airport.
  Aircraft beyond = heading_north(0);
  beyond.north = 990;
  beyond.east = 1100;
  Pilot late(no_delay(), finals, beyond);
  late.hear({{K::kExpectRunway, 9}, {K::kIntercept}});
  late.fly(120);
  EXPECT_FALSE(late.established());
}

// Heading north at 120 with the wind from the west at 30: the course lies
// right of the heading by the drift angle, and the aircraft moves 12 grid
// units north and 3 east a minute.
TEST(PilotTest, DriftsWithTheWindOnTheHeadingGiven) {
  Pilot pilot(no_delay(), {}, heading_north(), {270, 30});
  EXPECT_NEAR(pilot.aircraft().course, 14.04, 0.005);
  pilot.fly(60);
  EXPECT_EQ(pilot.aircraft().heading, 0);
  EXPECT_NEAR(pilot.aircraft().course, 14.04, 0.005);
  EXPECT_NEAR(pilot.aircraft().north, 1012, 1e-9);
  EXPECT_NEAR(pilot.aircraft().east, 1003, 1e-9);
  // A new heading: the course follows it through the turn, the drift
  // angle changing with the wind's side.
  pilot.hear({{K::kTurn, 270, -1}});
  pilot.fly(120);
  EXPECT_EQ(pilot.aircraft().heading, 270);
  EXPECT_NEAR(pilot.aircraft().course, 270, 1e-9);  // into the wind: slower, no drift
}

// Runway 9's final along north 1000 with the wind from the north at 30.
// The aircraft comes from 20 grid units south on heading 30; the wind sets
// it south, its course is 39.1, and it joins where that track crosses the
// centreline: 16.2 east of its start, not the 11.5 of still air. On the
// final it then heads into the wind by 14.5 degrees to track it.
TEST(PilotTest, JoinsWhereTheDriftingTrackCrossesAndTracksTheFinal) {
  std::vector<Final> finals = {{9, 1000, 1060, 90}};
  Aircraft start = heading_north(30);
  start.north = 980;
  Pilot pilot(no_delay(), finals, start, {0, 30});
  pilot.hear({{K::kExpectRunway, 9}, {K::kIntercept}});
  EXPECT_NEAR(pilot.aircraft().course, 39.1, 0.05);
  while (!pilot.established() && pilot.clock() < 600) pilot.fly(0.5);
  ASSERT_TRUE(pilot.established());
  EXPECT_NEAR(pilot.aircraft().east, 1016.2, 0.2);
  pilot.fly(180);
  FinalOffset o = offset_from(finals[0], pilot.aircraft().north, pilot.aircraft().east);
  EXPECT_LT(std::fabs(o.across), 0.2);
  EXPECT_NEAR(pilot.aircraft().heading, 90 - 14.5, 0.5);
  EXPECT_NEAR(pilot.aircraft().course, 90, 0.5);
}

TEST(PilotTest, OffsetsFromAFinal) {
  Final f{9, 1000, 1000, 90};
  FinalOffset before = offset_from(f, 1010, 900);  // 100 short, 10 north
  EXPECT_NEAR(before.along, -100, 1e-9);
  EXPECT_NEAR(before.across, -10, 1e-9);  // left of an eastbound course
}

}  // namespace

}  // namespace norvane
