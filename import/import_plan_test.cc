/*
 * Pins down how two text readers behave at the edges of what they accept: runway names by number
 * and side letter, and numeric data fields by range, finiteness and the words of the message that
 * reports a bad one.
 */
#include "import/import_plan.h"

#include <gtest/gtest.h>

namespace norvane {

namespace {

TEST(ParseRunwayName, TakesRunwayNumbersOnly) {
  EXPECT_EQ(parse_runway_name("04R"), (RunwayName{4, 'R'}));
  EXPECT_EQ(parse_runway_name("4r"), (RunwayName{4, 'R'}));
  EXPECT_EQ(parse_runway_name("9"), (RunwayName{9, 0}));
  EXPECT_EQ(parse_runway_name("36C"), (RunwayName{36, 'C'}));
  // An end numbered from its true heading, in the far north.
  EXPECT_EQ(parse_runway_name("17T"), (RunwayName{17, 0}));
  EXPECT_EQ(parse_runway_name("35t"), (RunwayName{35, 0}));
  // The refusals take in numbers outside 1 to 36, a letter that is no side, and more than one
  // letter after the number.
  for (const char* bad :
       {"H1", "N", "04W", "37", "0", "00", "123", "13LC", "", "lower", "17TT", "T", "17LT"})
    EXPECT_FALSE(parse_runway_name(bad)) << bad;
}

TEST(ValueFrom, TakesAnEmptyFieldAsUnknownAndNamesWhereABadValueStands) {
  struct Case {
    const char* text;
    std::optional<double> value;
    bool stops;
  };
  const Case cases[] = {
      {"", std::nullopt, false},       {"45.5", 45.5, false},         {"-90", -90, false},
      {"90.0001", std::nullopt, true}, {"1e308", std::nullopt, true}, {"nan", std::nullopt, true},
      {"inf", std::nullopt, true},     {"12ft", std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Starting from 7 shows that an empty or refused field clears the value instead of leaving
    // what was there.
    std::optional<double> value = 7;
    const RunEnd end = value_from({"airports.csv", 12, "latitude_deg"}, c.text, -90, 90, &value);
    EXPECT_EQ(!went_on(end), c.stops) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(end.exit_status, c.stops ? 1 : 0);
  }
  std::optional<double> value;
  EXPECT_EQ(
      value_from({"runways.csv", 4021, "le_heading_degT"}, "99999999999999999999", 0, 360, &value)
          .problem.reason(),
      "runways.csv row 4021: le_heading_degT \"99999999999999999999\" is no number from 0 "
      "to 360; mend the row, or leave the field empty where the data does not know it");
}

}  // namespace

}  // namespace norvane
