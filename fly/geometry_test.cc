/*
 * Checks the geometry functions against tables of worked values, chiefly where a result wraps: at
 * north, at the half turn and at the grid's edge.
 */
#include "fly/geometry.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(GeometryTest, BringsADirectionIntoACircle) {
  const struct {
    double degrees, normal;
  } cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-10, 350}, {-360, 0}, {-725, 355}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(normal360(c.degrees), c.normal) << c.degrees;
}

TEST(GeometryTest, TurnsTheShortWayRound) {
  const struct {
    // An exact half turn comes out as 180, not -180: from -90 to 450 is 540, which normal360
    // brings to 180.
    double from, to, turn;
  } cases[] = {{350, 10, 20},  {10, 350, -20},  {90, 90, 0},  {0, 180, 180},
               {0, 181, -179}, {-90, 450, 180}, {720, 45, 45}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(turn_between(c.from, c.to), c.turn) << c.from << " to " << c.to;
}

TEST(GeometryTest, RoundsToWholeDegrees) {
  const struct {
    // Halves round away from zero, so 0.5 gives 1; -0.6 rounds to -1, which wraps to 359.
    double degrees;
    int whole;
  } cases[] = {{0, 0},    {0.49, 0},   {0.5, 1},   {359.4, 359}, {359.5, 0},
               {-0.4, 0}, {-0.6, 359}, {-90, 270}, {725, 5}};
  for (const auto& c : cases) EXPECT_EQ(whole_degrees(c.degrees), c.whole) << c.degrees;
}

TEST(GeometryTest, GoesTheShortWayRoundTheGrid) {
  EXPECT_DOUBLE_EQ(grid_difference(100, 40), 60);
  EXPECT_DOUBLE_EQ(grid_difference(10, 65530), 16);    // over the edge upwards
  EXPECT_DOUBLE_EQ(grid_difference(65530, 10), -16);   // and downwards
  EXPECT_DOUBLE_EQ(grid_difference(32768, 0), 32768);  // half way: the way on the grid
  EXPECT_DOUBLE_EQ(direction_from(1000, 1000, 1000, 1010), 90);
  EXPECT_DOUBLE_EQ(direction_from(1000, 1000, 990, 1000), 180);
  EXPECT_DOUBLE_EQ(direction_from(1000, 1000, 1000, 990), 270);
  EXPECT_DOUBLE_EQ(direction_from(65530, 100, 4, 100), 0);  // north, over the edge
  // Both ways cross the edge, 3 units north and 4 east, so the distance is 5.
  EXPECT_DOUBLE_EQ(distance_between(65534, 65533, 1, 1), 5);
}

}  // namespace

}  // namespace norvane
