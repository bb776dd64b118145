/*
 * Checks the rounding of headings and runway numbers, the choice between clashing ends, and
 * renumbering. The later tests build ends by hand, run choose_approaches on a fresh plan and read
 * back the approaches, the runways and what was left out.
 */
#include "import/approach_choice.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(ApproachChoice, HeadingsAndNumbers) {
  // A runway pointing north is written 360, never 0.
  EXPECT_EQ(magnetic_of(0.2, 0), 360);
  EXPECT_EQ(magnetic_of(359.6, 0), 360);
  // Subtracting a variation of -4 adds 4: 89.3 rounds to 89.
  EXPECT_EQ(magnetic_of(85.3, -4), 89);
  EXPECT_EQ(magnetic_of(10, 15), 355);
  EXPECT_EQ(number_of_heading(4), 36);
  EXPECT_EQ(number_of_heading(360), 36);
  EXPECT_EQ(number_of_heading(297), 30);
  EXPECT_EQ(number_of_heading(184), 18);
  // 0.5 rounds away from zero to 1, while the 0.4 of heading 4 rounds to 0 and so becomes 36.
  EXPECT_EQ(number_of_heading(5), 1);
}

Candidate end_of(const char* ident, RunwayName runway, double true_heading, double length,
                 HeadingSource source, size_t row, int end) {
  Candidate c;
  c.approach.ident = ident;
  c.approach.runway = runway;
  c.approach.true_heading = true_heading;
  c.approach.heading_source = source;
  c.approach.length_ft = length;
  c.row = row;
  c.end = end;
  return c;
}

// Lengths are equal within each pair, so the choice falls to the source of the heading. The ends
// without a known heading come first, so keeping the data's order would fail here.
TEST(ApproachChoice, OfTwoThatTieTheOneWhoseHeadingIsKnown) {
  // The data lists runway 10/28 twice, once without heading or thresholds.
  const std::vector<Candidate> candidates = {
      end_of("10", {10, 0}, 100, 5000, HeadingSource::kNumber, 0, 0),
      end_of("28", {28, 0}, 280, 5000, HeadingSource::kNumber, 0, 1),
      end_of("10", {10, 0}, 104, 5000, HeadingSource::kData, 1, 0),
      end_of("28", {28, 0}, 284, 5000, HeadingSource::kData, 1, 1),
  };
  ImportPlan plan;
  choose_approaches(candidates, ImportChoices(), &plan);
  ASSERT_EQ(plan.approaches.size(), 2u);
  EXPECT_EQ(plan.approaches[0].heading_source, HeadingSource::kData);
  EXPECT_EQ(plan.approaches[1].heading_source, HeadingSource::kData);
  EXPECT_EQ(plan.left_out.size(), 2u);
  // Row 0 holds the ends whose heading came from their number, so this shows which of the two rows
  // lost.
  EXPECT_EQ(plan.left_out[0].row, 0u);
}

TEST(ApproachChoice, RenumberGivesTheNumberOfTheGridHeading) {
  const std::vector<Candidate> candidates = {
      end_of("10R", {10, 'R'}, 117, 9000, HeadingSource::kData, 0, 0),
      end_of("28L", {28, 'L'}, 297, 9000, HeadingSource::kData, 0, 1),
  };
  ImportChoices choices;
  // The kind is given under 28L, the name in the data, and has to reach the runway even when its
  // number becomes 30.
  choices.kinds[RunwayName{28, 'L'}] = kVor;
  ImportPlan as_is;
  choose_approaches(candidates, choices, &as_is);
  EXPECT_EQ(as_is.description.runways[0].number, 10);
  EXPECT_FALSE(as_is.approaches[0].number_in_data);
  choices.renumber = true;
  ImportPlan renumbered;
  choose_approaches(candidates, choices, &renumbered);
  ASSERT_EQ(renumbered.approaches.size(), 2u);
  // 117 / 10 = 11.7 rounds to 12, and 29.7 to 30.
  EXPECT_EQ(renumbered.description.runways[0].number, 12);
  EXPECT_EQ(renumbered.description.runways[1].number, 30);
  EXPECT_EQ(renumbered.approaches[1].number_in_data, 28);
  // --approach names the runway as the data does.
  EXPECT_EQ(renumbered.description.runways[1].type, kVor);
  EXPECT_TRUE(renumbered.unused_kinds.empty());
}

}  // namespace

}  // namespace norvane
