#include "import/magnetic_model.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

// The model's published test point (WMM2025 report: 2025.0, height 0,
// 80 N 0 E) and a documented result of another implementation of the
// model (1000 m over Natick, Massachusetts, on 2028-07-04).
TEST(MagneticModel, GivesThePublishedTestValues) {
  std::optional<MagneticField> north = wmm2025_field(80, 0, 0, 2025.0);
  ASSERT_TRUE(north);
  EXPECT_NEAR(north->declination(), 1.28, 0.005);
  EXPECT_NEAR(north->total(), 55178.5, 1);

  std::optional<MagneticField> natick =
      wmm2025_field(42.283, -71.35, 1000, decimal_year(2028, 7, 4));
  ASSERT_TRUE(natick);
  EXPECT_NEAR(natick->declination(), -13.6891, 0.001);
  EXPECT_NEAR(natick->north, 20139, 1);
  EXPECT_NEAR(natick->east, -4905, 1);
  EXPECT_NEAR(-natick->up, 46532, 1);
  EXPECT_NEAR(natick->horizontal(), 20727, 1);
}

TEST(MagneticModel, CoversItsFiveYearsOnly) {
  EXPECT_FALSE(wmm2025_field(0, 0, 0, 2024.999));
  EXPECT_TRUE(wmm2025_field(0, 0, 0, 2029.999));
  EXPECT_FALSE(wmm2025_field(0, 0, 0, 2030.0));
}

TEST(MagneticModel, DecimalYearCountsTheDaysBefore) {
  EXPECT_DOUBLE_EQ(decimal_year(2025, 1, 1), 2025.0);
  EXPECT_DOUBLE_EQ(decimal_year(2025, 7, 2), 2025.0 + 182.0 / 365);
  EXPECT_DOUBLE_EQ(decimal_year(2028, 12, 31), 2028.0 + 365.0 / 366);
}

}  // namespace

}  // namespace norvane
