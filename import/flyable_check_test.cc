/*
 * Tries number_gap, check_fit and check_flyable on plans built in memory. plan_with gives a fit
 * and two readings, enough for check_fit; with_runway starts from that plan and adds an airport
 * position and a single runway for check_flyable. A plan that passes check_fit has exit status 0
 * and an empty reason, and one that is stopped has 1.
 */
#include "import/flyable_check.h"

#include <gtest/gtest.h>

#include "import/approach_choice.h"

namespace norvane {

namespace {

// norvane-fly's rule: more than 10 degrees, rounded, between the heading
// on the grid and the number times ten.
TEST(FlyableCheck, TheNumberGapAsNorvaneFlyJudgesIt) {
  // The gap is taken the short way round: runway 1 stands for 10 degrees, so 355 is 15 off it and
  // 359 is 11, while 0 is just 10 off and gives none.
  const std::tuple<int, int, std::optional<int>> cases[] = {
      {28, 290, std::nullopt},
      {28, 291, 11},
      {28, 270, std::nullopt},
      {28, 269, 11},
      {36, 5, std::nullopt},
      {36, 355, std::nullopt},
      {1, 355, 15},
      {1, 359, 11},
      {1, 0, std::nullopt},
      {18, 218, 38},
      {35, 218, 132},
      {36, 190, 170},
  };
  for (const auto& [number, heading, gap] : cases)
    EXPECT_EQ(number_gap(number, heading), gap) << number << " " << heading;
}

ImportPlan plan_with(double unit, double turn, double variation) {
  ImportPlan plan;
  plan.airport.ident = "KORD";
  plan.fit.unit = unit;
  plan.fit.turn = turn;
  plan.variation_exact = variation;
  GridReading a, b;
  a.text = "09C=17000,16000";
  b.text = "27C=16012,17001";
  plan.grid = {a, b};
  return plan;
}

TEST(FlyableCheck, AFitTheSimulatorsGridCannotGive) {
  const std::string check =
      "check each reading, NORTH before EAST, and its POINT (--grid 09C=17000,16000, --grid "
      "27C=16012,17001); nothing is written";
  struct Case {
    double unit, turn;
    std::string reason;
  };
  // Against the variation of -4 used below, turns of 40 and -48 both lie 44 degrees off, just
  // inside the limit. The 2.4 case has such a turn too, so its unit alone stops it.
  const Case cases[] = {
      {256, -4, ""},
      {128, 40, ""},
      {512, -48, ""},
      {2.4, 40,
       "the --grid readings give one grid unit of 2 m, outside 128 to 512 m (the "
       "simulator's is 256 m): " +
           check},
      {513, 0,
       "the --grid readings give one grid unit of 513 m, outside 128 to 512 m (the "
       "simulator's is 256 m): " +
           check},
      {285, 41.2,
       "the --grid readings put grid north 45.2 degrees east of magnetic north, more "
       "than 45 (the simulator's grid lies at magnetic north): " +
           check},
      {285, -170,
       "the --grid readings put grid north 166.0 degrees west of magnetic north, more "
       "than 45 (the simulator's grid lies at magnetic north): " +
           check},
  };
  for (const Case& c : cases) {
    const RunEnd end = check_fit(plan_with(c.unit, c.turn, -4));
    EXPECT_EQ(end.problem.reason(), c.reason);
    EXPECT_EQ(end.exit_status, c.reason.empty() ? 0 : 1);
  }
}

ImportPlan with_runway(double north, double east, int number, double grid_heading) {
  ImportPlan plan = plan_with(256, 10, 10);
  // With one reading left, and a turn equal to the variation, likely_cause passes over the --grid
  // readings and comes to the data.
  plan.grid.resize(1);
  plan.description.variation = 10;
  plan.description.fix_table = standard_fix_table();
  plan.description.north = static_cast<uint16_t>(north);
  plan.description.east = static_cast<uint16_t>(east);
  PlannedApproach a;
  a.ident = std::to_string(number) + "R";
  a.runway = {number, 'R'};
  a.true_heading = grid_heading + 10;
  a.grid_heading = grid_heading;
  // check_fixes_on_grid adds the variation to this again, which brings back the heading on the
  // grid.
  a.magnetic = magnetic_of(grid_heading, 10);
  plan.approaches = {a};
  return plan;
}

TEST(FlyableCheck, ARunwayItsGridHeadingBeliesStopsNamingTheCause) {
  EXPECT_TRUE(went_on(check_flyable(with_runway(30000, 30000, 28, 285))));
  // 297 is 17 off 280, past the limit of 10, where the 285 above was 5 off. The airport stands in
  // mid-grid so that the fixes, which are checked first, do not stop the plan.
  const RunEnd end = check_flyable(with_runway(30000, 30000, 28, 297));
  EXPECT_EQ(end.exit_status, 1);
  EXPECT_EQ(end.problem.reason(),
            "KORD: a runway whose heading on the grid lies more than 10 degrees off its number "
            "times ten is overshot on its final, so nothing is written:\n"
            "  runway 28R lies at 297 degrees on the grid, 17 off its number's 280: the data: its "
            "true heading 307.0, from runways.csv's heading column, is no runway 28's at the "
            "variation here\n"
            "mend the cause, or give --renumber to write each under the number of its heading on "
            "the grid");
}

TEST(FlyableCheck, EveryFixOnTheGrid) {
  // The fixes lie around the airport, south of it too.
  EXPECT_TRUE(went_on(check_flyable(with_runway(200, 30000, 36, 360))));
  // A runway 36 at 360 degrees has no number gap, so only a fix can stop this plan: at north 20
  // one falls below 0, while at 200 they all stay on the grid.
  const RunEnd south = check_flyable(with_runway(20, 30000, 36, 360));
  EXPECT_EQ(south.exit_status, 1);
  EXPECT_TRUE(south.problem.reason().starts_with("fix ")) << south.problem.reason();
  EXPECT_TRUE(south.problem.reason().ends_with(
      "off the grid's 0 to 65535; the airport is too near the grid's edge for its fixes"));
}

}  // namespace

}  // namespace norvane
