/*
 * Checks which positions and elevations plan_place accepts, the exact words of its refusals, and
 * where the variation comes from. The two helpers build an airport row and a set of choices
 * holding just a date, so that a case shows no more than what it varies.
 */
#include "import/plan_place.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

AirportRow row_at(const char* latitude, const char* longitude, const char* elevation) {
  AirportRow row;
  row.ident = "KORD";
  // The row number turns up in the expected messages as "row 5".
  row.row = 5;
  row.latitude = latitude;
  row.longitude = longitude;
  row.elevation_ft = elevation;
  return row;
}

ImportChoices on(int year, unsigned month, unsigned day) {
  ImportChoices choices;
  choices.year = year;
  choices.month = month;
  choices.day = day;
  return choices;
}

// A value beyond what the Earth has is a problem of the data's row.
TEST(PlanPlace, ValuesOutsideTheEarthStop) {
  struct Case {
    AirportRow row;
    const char* reason;  // "" when the place is taken
  };
  // An empty elevation passes and an empty latitude does not, since a field can be taken at sea
  // level but not without a place. Longitude 360 is refused rather than wrapped to 0. The 1e308
  // cases are valid doubles, so it is the range that stops them.
  const Case cases[] = {
      {row_at("41.97", "-87.9", "672"), ""},
      {row_at("41.97", "-87.9", ""), ""},
      {row_at("91", "-87.9", "672"),
       "airports.csv row 5: latitude_deg \"91\" is no number from -90 to 90; mend the row, or "
       "leave the field empty where the data does not know it"},
      {row_at("41.97", "360", "672"),
       "airports.csv row 5: longitude_deg \"360\" is no number from -180 to 180; mend the row, "
       "or leave the field empty where the data does not know it"},
      {row_at("1e308", "0", "0"),
       "airports.csv row 5: latitude_deg \"1e308\" is no number from -90 to 90; mend the row, or "
       "leave the field empty where the data does not know it"},
      {row_at("41.97", "-87.9", "1e308"),
       "airports.csv row 5: elevation_ft \"1e308\" is no number from -1500 to 29100; mend the "
       "row, or leave the field empty where the data does not know it"},
      {row_at("", "-87.9", "672"),
       "airports.csv has no position for KORD (latitude_deg \"\", longitude_deg \"-87.9\"); "
       "mend its row 5"},
  };
  for (const Case& c : cases) {
    ImportPlan plan;
    // The date lies within the model's span, so an accepted row also gets its variation and ends
    // with status 0.
    const RunEnd end = plan_place(c.row, on(2026, 12, 21), &plan);
    EXPECT_EQ(end.problem.reason(), c.reason);
    EXPECT_EQ(end.exit_status, *c.reason ? 1 : 0);
  }
}

TEST(PlanPlace, TheVariationGivenOrFromTheModel) {
  ImportPlan plan;
  ASSERT_TRUE(went_on(plan_place(row_at("41.9786", "-87.9048", "672"), on(2026, 12, 21), &plan)));
  EXPECT_EQ(plan.field_elevation(), 672);
  // The model's value, within 0.05 of -4.0, is rounded to the whole degree.
  EXPECT_EQ(plan.description.variation, -4);
  EXPECT_NEAR(plan.variation_exact, -4.0, 0.05);
  // 2031 is past the model's span, so this succeeds only because the variation is given; the last
  // check repeats the date without it and expects exit status 1.
  ImportChoices given = on(2031, 1, 1);
  given.variation = 16;
  ImportPlan beyond;
  ASSERT_TRUE(went_on(plan_place(row_at("41.9786", "-87.9048", "672"), given, &beyond)));
  EXPECT_EQ(beyond.description.variation, 16);
  EXPECT_EQ(beyond.variation_exact, 16);
  EXPECT_EQ(plan_place(row_at("41.9786", "-87.9048", "672"), on(2031, 1, 1), &beyond).exit_status,
            1);
}

}  // namespace

}  // namespace norvane
