#include "import/grid_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace norvane {

namespace {

// The grid the points are read on: 240 m a unit, grid north 3 degrees
// east of true north, the airport at north 20000, east 30000.
GridFit true_grid() {
  GridFit grid;
  grid.unit = 240;
  grid.turn = 3;
  grid.north = 20000;
  grid.east = 30000;
  return grid;
}

GridPoint read_at(double east, double north, double resolution = 0.001) {
  GridPoint point;
  point.east = east;
  point.north = north;
  true_grid().place(east, north, &point.grid_north, &point.grid_east);
  point.resolution = resolution;
  return point;
}

TEST(GridFit, PlaceTurnsTrueDirectionsOntoTheGrid) {
  // A place due true north lies 3 degrees west of grid north.
  double north = 0, east = 0;
  true_grid().place(0, 2400, &north, &east);
  EXPECT_NEAR(north - 20000, 10 * std::cos(3 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(east - 30000, -10 * std::sin(3 * std::numbers::pi / 180), 1e-9);
}

TEST(GridFit, RecoversTheGridFromTwoAndThreePoints) {
  for (const std::vector<GridPoint>& points :
       {std::vector<GridPoint>{read_at(-1700, 10), read_at(1700, 12)},
        std::vector<GridPoint>{read_at(-1700, 10), read_at(1700, 12), read_at(300, -5000)}}) {
    GridFit fit;
    ASSERT_TRUE(fit_grid(points, std::nullopt, &fit).ok());
    EXPECT_NEAR(fit.unit, 240, 1e-6);
    EXPECT_NEAR(fit.turn, 3, 1e-6);
    EXPECT_NEAR(fit.north, 20000, 1e-6);
    EXPECT_NEAR(fit.east, 30000, 1e-6);
    EXPECT_EQ(fit.residuals.size(), points.size() >= 3 ? points.size() : 0);
    for (double residual : fit.residuals) EXPECT_NEAR(residual, 0, 1e-6);
  }
}

TEST(GridFit, OnePointTakesTheDocumentedUnitAndTrueNorth) {
  GridFit fit;
  ASSERT_TRUE(fit_grid({read_at(2560, 0)}, std::nullopt, &fit).ok());
  EXPECT_EQ(fit.unit, 256);
  EXPECT_EQ(fit.turn, 0);
  // 2560 m east is 10 units east of the airport on that grid.
  GridPoint point = read_at(2560, 0);
  EXPECT_NEAR(fit.east, point.grid_east - 10, 1e-9);
  EXPECT_NEAR(fit.north, point.grid_north, 1e-9);
  EXPECT_EQ(fit.turn_uncertainty, 0);
}

TEST(GridFit, AHeldTurnFitsTheRest) {
  GridFit fit;
  ASSERT_TRUE(fit_grid({read_at(-1700, 10), read_at(1700, 12)}, 3.0, &fit).ok());
  EXPECT_NEAR(fit.unit, 240, 1e-6);
  EXPECT_NEAR(fit.turn, 3, 1e-9);
  EXPECT_EQ(fit.turn_uncertainty, 0);
  ASSERT_TRUE(fit_grid({read_at(-1700, 10), read_at(1700, 12)}, 0.0, &fit).ok());
  EXPECT_NEAR(fit.turn, 0, 1e-9);
  EXPECT_NEAR(fit.unit, 240 / std::cos(3 * std::numbers::pi / 180), 1e-6);
}

TEST(GridFit, APerturbedPointShowsInItsResidual) {
  std::vector<GridPoint> points = {read_at(-1700, 10),  read_at(1700, 12),    read_at(300, -5000),
                                   read_at(4000, 3000), read_at(-4000, 3000), read_at(0, 6000)};
  points[2].grid_east += 6;
  GridFit fit;
  ASSERT_TRUE(fit_grid(points, std::nullopt, &fit).ok());
  ASSERT_EQ(fit.residuals.size(), 6u);
  EXPECT_GT(fit.residuals[2], 2);
  for (size_t k : {0u, 1u, 3u, 4u, 5u}) EXPECT_LT(fit.residuals[k], 2) << k;
}

TEST(GridFit, SaysHowWellWholeReadingsFixTheTurn) {
  // Two thresholds about 12 units apart, read to whole units.
  GridFit fit;
  ASSERT_TRUE(fit_grid({read_at(-1440, 0, 1), read_at(1440, 0, 1)}, std::nullopt, &fit).ok());
  EXPECT_NEAR(fit.turn_uncertainty, 3.9, 0.1);
  EXPECT_GT(fit.point_distance_for_a_degree, 30);
  // A third point that far off fixes the turn to a degree.
  const double far = fit.point_distance_for_a_degree * fit.unit;
  GridFit better;
  ASSERT_TRUE(fit_grid({read_at(-1440, 0, 1), read_at(1440, 0, 1), read_at(0, far, 1)},
                       std::nullopt, &better)
                  .ok());
  EXPECT_NEAR(better.turn_uncertainty, 1, 0.05);
}

TEST(GridFit, ResidualsWidenTheStatedPrecision) {
  // Three points some 60 units apart, read to whole units, the third one
  // misread: the precision stated covers what the misreading does to the
  // fit, where the rounding's alone would not. A misreading within the
  // rounding leaves the rounding's.
  struct Case {
    double north, east;  // added to the third point's reading
    bool widened;
  };
  for (const Case& c :
       {Case{0, 6, true}, Case{-5, 0, true}, Case{4, -5, true}, Case{0.3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.north << "," << c.east);
    std::vector<GridPoint> points = {read_at(-7000, 0, 1), read_at(7000, 0, 1),
                                     read_at(0, 12000, 1)};
    GridFit rounding;
    ASSERT_TRUE(fit_grid(points, std::nullopt, &rounding).ok());
    points[2].grid_north += c.north;
    points[2].grid_east += c.east;
    GridFit fit;
    ASSERT_TRUE(fit_grid(points, std::nullopt, &fit).ok());
    EXPECT_LE(std::abs(fit.turn - 3), fit.turn_uncertainty);
    EXPECT_LE(std::abs(fit.unit / 240 - 1), fit.scale_uncertainty);
    if (c.widened) {
      EXPECT_GT(fit.turn_uncertainty, 2 * rounding.turn_uncertainty);
      EXPECT_GT(fit.scale_uncertainty, 2 * rounding.scale_uncertainty);
    } else {
      EXPECT_NEAR(fit.turn_uncertainty, rounding.turn_uncertainty, 0.01);
    }
  }
}

TEST(GridFit, RefusesPointsThatFixNothing) {
  GridFit fit;
  EXPECT_FALSE(fit_grid({read_at(10, 10), read_at(10, 10)}, std::nullopt, &fit).ok());
  GridPoint moved = read_at(10, 10);
  moved.east = 5000;
  EXPECT_FALSE(fit_grid({read_at(10, 10), moved}, std::nullopt, &fit).ok());
}

TEST(AirportProjection, KeepsDistancesAndDirectionsNearTheAirport) {
  AirportProjection projection(41.98, -87.9);
  double east = 0, north = 0;
  projection.forward(41.98, -87.9, &east, &north);
  EXPECT_NEAR(east, 0, 1e-6);
  EXPECT_NEAR(north, 0, 1e-6);
  // A minute of latitude north is about 1851 m on the meridian there.
  projection.forward(41.98 + 1.0 / 60, -87.9, &east, &north);
  EXPECT_NEAR(east, 0, 1e-6);
  EXPECT_NEAR(north, 1851.2, 1);
}

}  // namespace

}  // namespace norvane
