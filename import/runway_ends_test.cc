/*
 * Checks how rows of runways.csv become candidate approaches, points to read, or a stop with a
 * message. The cases start from one valid runway and change a few of its fields, so that a
 * different result comes from those fields. A helper runs the step on a fresh plan and fresh ends
 * and hands back both, with how the step ended. The tests go through where a heading comes from,
 * which rows give no approach, and what is said of a value out of range.
 */
#include "import/runway_ends.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

// KSMO's runway 03/21, whose thresholds' geodesic is 44.6 and 224.6.
RunwayRow ksmo() {
  RunwayRow row;
  row.row = 7;
  row.length_ft = "3500";
  row.surface = "ASP";
  row.closed = "0";
  // The three sources give this end three different headings, 45 from the data, 44.6 from the
  // thresholds and 30 from the number 03, so a result shows which one was used.
  row.le = {"03", "34.012371", "-118.455409", "45"};
  row.he = {"21", "34.019252", "-118.447272", "225"};
  return row;
}

struct Found {
  RunEnd end;
  ImportPlan plan;
  RunwayEnds ends;
};

Found found(const std::vector<RunwayRow>& rows) {
  Found f;
  f.plan.airport.ident = "KSMO";
  f.end = runway_ends(rows, ImportChoices(), &f.plan, &f.ends);
  return f;
}

TEST(RunwayEnds, EachEndsTrueHeadingAndWhereItCameFrom) {
  struct Case {
    const char* what;
    RunwayRow row;
    double heading;  // of the low end
    HeadingSource source;
    bool refused;  // the data's heading yielded to the thresholds
  };
  RunwayRow no_headings = ksmo();
  no_headings.le.heading_degt = no_headings.he.heading_degt = "";
  RunwayRow wrong = ksmo();
  wrong.le.heading_degt = "218";
  RunwayRow near = ksmo();
  near.le.heading_degt = "49";
  RunwayRow one_placed = ksmo();
  one_placed.le.heading_degt = one_placed.he.heading_degt = "";
  one_placed.he.latitude = one_placed.he.longitude = "";
  // Copied from the row without headings, since the number is used only when the data gives no
  // heading either.
  RunwayRow coinciding = no_headings;
  coinciding.he.latitude = coinciding.le.latitude;
  coinciding.he.longitude = coinciding.le.longitude;
  RunwayRow far_north = ksmo();
  far_north.le.ident = "17T";
  far_north.he.ident = "35T";
  // Within 5 degrees of the thresholds' geodesic, about 166.6, so it stands; the number 17 would
  // give 170.
  far_north.le.heading_degt = "167";
  far_north.he.heading_degt = "347";
  far_north.le.latitude = "74.7255";
  far_north.le.longitude = "-94.9771";
  far_north.he.latitude = "74.7083";
  far_north.he.longitude = "-94.9616";
  const Case cases[] = {
      {"as the data says", ksmo(), 45, HeadingSource::kData, false},
      {"from the thresholds", no_headings, 44.6, HeadingSource::kThresholds, false},
      {"a data heading 173 degrees off", wrong, 44.6, HeadingSource::kThresholds, true},
      {"a data heading within 5 degrees", near, 49, HeadingSource::kData, false},
      // One threshold gives no direction: the number's, warned of.
      {"one threshold placed", one_placed, 30, HeadingSource::kNumber, false},
      {"thresholds at one point", coinciding, 30, HeadingSource::kNumber, false},
      {"T ends", far_north, 167, HeadingSource::kData, false},
  };
  for (const Case& c : cases) {
    Found f = found({c.row});
    ASSERT_TRUE(went_on(f.end)) << c.what << f.end.problem.reason();
    // Ends the test here if an end is missing, before the indexing below; the low end comes first.
    ASSERT_EQ(f.ends.candidates.size(), 2u) << c.what;
    const PlannedApproach& low = f.ends.candidates[0].approach;
    // The tolerance must stay below 0.4, the gap between the data's 45 and the geodesic's 44.6.
    EXPECT_NEAR(low.true_heading, c.heading, 0.05) << c.what;
    EXPECT_EQ(low.heading_source, c.source) << c.what;
    EXPECT_EQ(low.data_heading_refused.has_value(), c.refused) << c.what;
  }
  Found f = found({far_north});
  // The T is not part of the runway's name, but the ident keeps it.
  EXPECT_EQ(f.ends.candidates[0].approach.runway, (RunwayName{17, 0}));
  EXPECT_EQ(f.ends.candidates[1].approach.ident, "35T");
  EXPECT_TRUE(found({coinciding}).ends.thresholds.at(RunwayName{3, 0})->coincides);
}

TEST(RunwayEnds, WhatIsNoApproach) {
  RunwayRow water = ksmo();
  water.surface = "WATER";  // with no W idents
  RunwayRow closed = ksmo();
  closed.closed = "1";
  closed.le.ident = "18";
  closed.he.ident = "36";
  RunwayRow helipad = ksmo();
  helipad.le.ident = helipad.he.ident = "H1";
  // The water row comes first and shares 03 and 21 with the last one: had its ends been recorded,
  // they would stand before 18 in the idents.
  Found f = found({water, closed, helipad, ksmo()});
  ASSERT_TRUE(went_on(f.end));
  ASSERT_EQ(f.plan.left_out.size(), 3u);
  EXPECT_EQ(f.plan.left_out[0].reason, LeftOutReason::kWater);
  EXPECT_EQ(f.plan.left_out[1].reason, LeftOutReason::kClosed);
  EXPECT_EQ(f.plan.left_out[2].reason, LeftOutReason::kHelipad);
  EXPECT_EQ(f.ends.candidates.size(), 2u);
  // A closed runway's thresholds are points to read; a water runway's not.
  EXPECT_TRUE(f.ends.thresholds.count(RunwayName{18, 0}));
  EXPECT_EQ(f.ends.idents, (std::vector<std::string>{"18", "36", "03", "21"}));
}

TEST(RunwayEnds, AValueOutOfRangeStopsNamingTheRowAndColumn) {
  RunwayRow row = ksmo();
  // Too large for a 64-bit integer, and still quoted in the message as it was written.
  row.he.heading_degt = "99999999999999999999";
  Found f = found({row});
  EXPECT_EQ(f.end.exit_status, 1);
  EXPECT_EQ(f.end.problem.reason(),
            "runways.csv row 7: he_heading_degT \"99999999999999999999\" is no number from 0 to "
            "360; mend the row, or leave the field empty where the data does not know it");
  row = ksmo();
  row.le.latitude = "-91";
  // Searching backwards from position 0 matches only at the start of the message.
  EXPECT_EQ(found({row}).end.problem.reason().rfind("runways.csv row 7: le_latitude_deg", 0), 0u);
}

}  // namespace

}  // namespace norvane
