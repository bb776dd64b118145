/*
 * Checks the altitudes made from a range of field elevations, and the names made from an airport's
 * row or given by choice. Default ImportChoices stand for a run with nothing given.
 */
#include "import/names_and_altitudes.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(PlanAltitudes, AtLeastTheFloorsAndAboveTheFieldRoundedUp) {
  struct Case {
    int16_t field;
    int first, second;
  };
  // At 672 ft the floors win, since 2672 is below 3000. At 1001 ft the sum is 3001, so one foot
  // over already rounds up to 3100. Below sea level the floors hold.
  const Case cases[] = {
      {0, 3000, 2000},    {672, 3000, 2000},  {1050, 3100, 2100},
      {1001, 3100, 2100}, {5432, 7500, 6500}, {-1300, 3000, 2000},
  };
  for (const Case& c : cases) {
    ImportPlan plan;
    plan.elevation_ft = c.field;
    plan_altitudes(ImportChoices(), &plan);
    EXPECT_EQ(plan.description.altitudes[0].altitude, c.first) << c.field;
    EXPECT_EQ(plan.description.altitudes[1].altitude, c.second) << c.field;
    EXPECT_EQ(plan.description.altitudes[0].ring, kStandardRings[0]);
  }
}

TEST(PlanNames, MadeFromTheRowOrGiven) {
  ImportPlan plan;
  plan.airport.ident = "KORD";
  plan.airport.name = "Chicago O'Hare International Airport";
  plan.airport.municipality = "Chicago";
  ASSERT_TRUE(went_on(plan_names(ImportChoices(), &plan)));
  EXPECT_EQ(plan.description.approach_name, "Chicago");
  EXPECT_EQ(plan.description.airport_name, "O'Hare");
  ImportPlan nameless;
  nameless.airport.ident = "XNON";
  nameless.airport.name = "Nowhere Field";
  EXPECT_EQ(plan_names(ImportChoices(), &nameless).problem.reason(),
            "airports.csv gives no municipality for XNON to name its approach after; give a name "
            "with --approach-name NAME");
  // The same plan goes on once an approach name is given, though the row still has no
  // municipality; its airport name is still made from the row.
  ImportChoices given;
  given.approach_name = "Norcal";
  EXPECT_TRUE(went_on(plan_names(given, &nameless)));
  EXPECT_EQ(nameless.description.approach_name, "Norcal");
}

}  // namespace

}  // namespace norvane
