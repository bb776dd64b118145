#include "fly/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, BringsADirectionIntoACircle) {
  const struct {
    double degrees, normal;
  } cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-10, 350}, {-360, 0}, {-725, 355}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(normal360(c.degrees), c.normal) << c.degrees;
}

TEST(GeometryTest, TurnsTheShortWayRound) {
  const struct {
    double from, to, turn;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {90, 90, 0}, {0, 180, 180},
               {0, 181, -179}, {-90, 450, 180}, {720, 45, 45}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(turn_between(c.from, c.to), c.turn) << c.from << " to " << c.to;
}

}  // namespace
