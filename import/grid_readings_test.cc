/*
 * Runs plan_grid on small hand-made plans and checks the turn, the unit, the distances and the way
 * it fails. The helpers build readings, and fitted supplies the plan fields that earlier import
 * steps would have filled, then returns the outcome together with the plan.
 */
#include "import/grid_readings.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

// Takes north before east, as the readings are given. The latitude and longitude stay unset
// because plan_grid takes the plan's own for this place.
GridReading at_airport(double north, double east) {
  GridReading reading;
  reading.place = GridReading::Place::kAirport;
  reading.north = north;
  reading.east = east;
  reading.text = "airport";
  return reading;
}

GridReading at_end(RunwayName runway, double north, double east) {
  GridReading reading = at_airport(north, east);
  reading.place = GridReading::Place::kRunwayEnd;
  reading.runway = runway;
  reading.text = runway_text(runway);
  return reading;
}

struct Fitted {
  RunEnd end;
  ImportPlan plan;
};

// Without ends, a reading at a runway end is refused as an unknown runway, so tests that use
// at_end must pass their own.
Fitted fitted(const std::vector<GridReading>& readings, std::optional<double> turn,
              const RunwayEnds& ends = RunwayEnds()) {
  Fitted f;
  f.plan.airport.ident = "EFPR";
  f.plan.latitude = 60.48;
  f.plan.longitude = 26.59;
  f.plan.variation_exact = 10.4;
  ImportChoices choices;
  choices.grid = readings;
  choices.turn = turn;
  f.end = plan_grid(ends, choices, &f.plan);
  return f;
}

// The simulator's grid has no variation: one point puts grid north at
// magnetic north, unless --turn says otherwise.
TEST(GridReadings, OnePointLiesAtMagneticNorth) {
  Fitted one = fitted({at_airport(30000, 30000)}, std::nullopt);
  ASSERT_TRUE(went_on(one.end));
  EXPECT_TRUE(one.plan.turn_from_variation());
  EXPECT_DOUBLE_EQ(one.plan.fit.turn, 10.4);
  EXPECT_DOUBLE_EQ(one.plan.fit.unit, 256);
  // The same reading with a turn of 3 must ignore the variation of 10.4.
  Fitted turned = fitted({at_airport(30000, 30000)}, 3.0);
  ASSERT_TRUE(went_on(turned.end));
  EXPECT_FALSE(turned.plan.turn_from_variation());
  EXPECT_NEAR(turned.plan.fit.turn, 3.0, 1e-9);
}

TEST(GridReadings, PointsThatFixNoGrid) {
  // Two readings of one place.
  Fitted same = fitted({at_airport(30000, 30000), at_airport(30010, 30000)}, std::nullopt);
  // Status 2 is a usage error: the same place was given twice. The coinciding thresholds below end
  // with 1, since there the data is at fault.
  EXPECT_EQ(same.end.exit_status, 2);
  EXPECT_EQ(same.end.problem.reason(), "the points given with --grid lie at one place");
  // Two thresholds the data places at one point: its row is at fault.
  RunwayEnds ends;
  // Row 31 is what the message must name, and the last field marks the thresholds as coinciding.
  const Threshold one_point{60.48, 26.59, 31, true};
  ends.thresholds[RunwayName{1, 0}] = one_point;
  ends.thresholds[RunwayName{19, 0}] = one_point;
  // place_of refuses the first reading before any fit, hence runway 1 in the message and not 19.
  Fitted coinciding =
      fitted({at_end({1, 0}, 30000, 30000), at_end({19, 0}, 30010, 30000)}, std::nullopt, ends);
  EXPECT_EQ(coinciding.end.exit_status, 1);
  EXPECT_EQ(coinciding.end.problem.reason(),
            "runways.csv row 31 places both thresholds of EFPR's runway 1 at one point, so a "
            "reading there fixes no direction; read the grid at airport or at a LAT,LON instead");
  // One reading there is a place all the same.
  EXPECT_TRUE(went_on(fitted({at_end({1, 0}, 30000, 30000)}, std::nullopt, ends).end));
}

TEST(GridReadings, EachPointsDistanceFromTheReferencePoint) {
  GridReading far = at_airport(30000, 30100);
  far.place = GridReading::Place::kPosition;
  far.latitude = 60.48;
  far.longitude = 27.0;
  Fitted f = fitted({at_airport(30000, 30000), far}, std::nullopt);
  // A far reading does not stop the step: the distance is only recorded, in the order of the
  // readings.
  ASSERT_TRUE(went_on(f.end));
  ASSERT_EQ(f.plan.reading_distances.size(), 2u);
  EXPECT_NEAR(f.plan.reading_distances[0], 0, 1e-6);
  // 0.41 degrees of longitude at 60.48 north: about 22.5 km.
  EXPECT_NEAR(f.plan.reading_distances[1], 22540, 100);
  EXPECT_GT(f.plan.reading_distances[1], kFarReadingMetres);
}

}  // namespace

}  // namespace norvane
